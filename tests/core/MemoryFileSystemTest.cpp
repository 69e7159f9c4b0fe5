// The fuzz targets work on a file system in memory, which must keep files as the real one does.
#include "patch/PatchFile.h"
#include "settings/IniFile.h"
#include "support/MemoryFileSystem.h"
#include "support/TableBuilder.h"
#include "support/TempFolder.h"
#include "talktable/TalkTableFile.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace tw {
namespace {

using testing::TableBuilder;

struct Files {
    FileSystem& fileSystem;
    std::string folder;
    std::function<void(const std::string&, const std::string&)> put;
    std::function<std::string(const std::string&)> get;

    std::string operator/(const char* name) const { return folder + "/" + name; }
};

// Reads, edits and saves a table twice, exports and imports a patch, links and renames a file and
// writes a setting, and gives every outcome and the bytes of every file.
std::vector<std::string> workOn(const Files& files)
{
    std::vector<std::string> seen;
    files.put(files / "dialog.tlk", TableBuilder().add("zero").add("one").add("two").fileBytes());
    files.put(files / "talkwarden.INI", "[ProgramOption]\nPath=/old/\n");
    TalkTable table;
    TalkTable other;
    seen.push_back(readTalkTable(files.fileSystem, files / "missing.tlk", table).reason());
    seen.push_back(readTalkTable(files.fileSystem, files / "dialog.tlk", table).reason());
    for (const char* text : {"first", "second save"}) {
        table.ReplaceEntryText(1, text);
        seen.push_back(writeTalkTable(files.fileSystem, table, files / "dialog.tlk", files / "dialog.bak").reason());
    }
    seen.push_back(exportPatch(files.fileSystem, table, files / "changes.pat").reason());
    seen.push_back(readTalkTable(files.fileSystem, files / "dialog.bak", other).reason());
    PatchChanges changes;
    seen.push_back(readPatchFileChanges(files.fileSystem, files / "changes.pat", other.EntryCount(), changes).reason());
    seen.emplace_back(changes.records.at(0).TextBytes.data(), readLittleEndian32(changes.records.at(0).TextLength));
    // A second name of the backup: renaming one name of a file onto another does nothing.
    std::string linked;
    seen.push_back(std::to_string(files.fileSystem.linkBeside(files / "dialog.bak", linked)));
    seen.push_back(std::to_string(files.fileSystem.rename(linked, files / "dialog.bak")));
    FileStatus status;
    const int looked = files.fileSystem.statusOf(linked, status);
    seen.push_back(std::to_string(looked) + (status.exists ? " kept" : " gone"));
    seen.push_back(std::to_string(files.fileSystem.remove(linked)));
    IniFile settings(files.fileSystem, files / "talkwarden.INI");
    seen.push_back(settings.writeString("ProgramOption", "Width", "640").reason());
    seen.push_back(settings.readString("programoption", "PATH", ""));
    for (const char* name : {"dialog.tlk", "dialog.bak", "changes.pat", "talkwarden.INI"})
        seen.push_back(files.get(files / name));
    return seen;
}

TEST(MemoryFileSystem, KeepsFilesAsTheRealOneDoes)
{
    testing::TempFolder folder;
    testing::MemoryFileSystem memory;
    memory.putFolder("/work");
    const Files onDisk {FileSystem::real(), folder.path(), testing::writeFile, testing::readFile};
    const Files inMemory {memory, "/work", [&](const std::string& path, const std::string& bytes) { memory.putFile(path, bytes); },
                          [&](const std::string& path) { return memory.file(path) ? *memory.file(path) : "none"; }};

    std::vector<std::string> fromDisk = workOn(onDisk);
    for (std::string& seen : fromDisk) {
        for (std::size_t at; (at = seen.find(folder.path())) != std::string::npos;)
            seen.replace(at, folder.path().size(), "/work");
    }

    EXPECT_EQ(workOn(inMemory), fromDisk);
    EXPECT_EQ(fromDisk[1], "");
    EXPECT_EQ(fromDisk[7], "second save");
    EXPECT_EQ(fromDisk[9], "0");
    EXPECT_EQ(fromDisk[10], "0 kept");
}

// What a power cut keeps: the bytes of a file as of its last flush, and the names in a folder as of
// the folder's last flush (not a later one in it, not one in another folder).
TEST(MemoryFileSystem, APowerCutKeepsOnlyWhatWasFlushed)
{
    testing::MemoryFileSystem memory;
    memory.putFolder("/a");
    memory.putFolder("/b");
    memory.putFile("/a/removed", "removed");
    memory.putFile("/b/renamed", "renamed");
    auto create = [&](const char* bytes, bool flushed) {
        FileSystem::Handle file = -1;
        std::string path;
        std::size_t written = 0;
        EXPECT_EQ(memory.createBeside("/a/new", file, path), 0);
        EXPECT_EQ(memory.write(file, bytes, std::strlen(bytes), written), 0);
        if (flushed) {
            EXPECT_EQ(memory.flushToDisk(file), 0);
        }
        EXPECT_EQ(memory.close(file), 0);
        return path;
    };
    auto flushFolder = [&](const char* folder) {
        FileSystem::Handle handle = -1;
        ASSERT_EQ(memory.openForReading(folder, handle), 0);
        EXPECT_EQ(memory.flushToDisk(handle), 0);
        EXPECT_EQ(memory.close(handle), 0);
    };
    const std::string flushed = create("flushed", true);
    const std::string unflushed = create("unflushed", false);
    EXPECT_EQ(memory.remove("/a/removed"), 0);
    EXPECT_EQ(memory.rename("/b/renamed", "/b/moved"), 0);
    flushFolder("/a");
    const std::string late = create("named after the flush", true);

    memory.loseUnflushedData();

    for (const auto& [path, bytes] : std::vector<std::pair<std::string, const char*>> {
             {flushed, "flushed"}, {unflushed, ""}, {"/b/renamed", "renamed"}}) {
        ASSERT_NE(memory.file(path), nullptr) << path;
        EXPECT_EQ(*memory.file(path), bytes) << path;
    }
    for (const std::string& gone : {std::string("/a/removed"), late, std::string("/b/moved")})
        EXPECT_EQ(memory.file(gone), nullptr) << gone;
}

} // namespace
} // namespace tw
