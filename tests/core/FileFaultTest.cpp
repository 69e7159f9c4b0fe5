// A save, a patch export and a settings write that fail at any step report the reason and leave
// every file and the table in memory as they were.
#include "patch/PatchFile.h"
#include "settings/ProgramOptions.h"
#include "support/FailingFileSystem.h"
#include "support/FolderSnapshot.h"
#include "support/TableBuilder.h"
#include "support/TableSnapshot.h"
#include "support/TempFolder.h"
#include "talktable/TalkTableFile.h"

#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace tw {
namespace {

using testing::FailingFileSystem;
using testing::FileCall;
using testing::FolderContents;
using testing::folderContents;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

// One file operation over files that it lays out itself, and what it holds in memory.
class Scenario {
public:
    virtual ~Scenario() = default;
    virtual Result run(FileSystem& fileSystem) = 0;
    // What the operation may change in memory, as one text to compare.
    virtual std::string memory() const = 0;

    const TempFolder folder;
};

// WRITE: dialog.tlk becomes the table with an unsaved change, the previous one dialog.bak.
class Save final : public Scenario {
public:
    Save()
    {
        writeFile(folder / "dialog.tlk", testing::TableBuilder().add("zero").add("").add("two\r\nlines").fileBytes());
        writeFile(folder / "dialog.bak", "the backup of an earlier save");
        EXPECT_TRUE(readTalkTable(FileSystem::real(), folder / "dialog.tlk", *table_).ok());
        table_->ReplaceEntryText(1, "an unsaved change");
    }
    Result run(FileSystem& fileSystem) override
    {
        return writeTalkTable(fileSystem, *table_, folder / "dialog.tlk", folder / "dialog.bak");
    }
    std::string memory() const override { return testing::tableSnapshot(*table_); }

private:
    std::unique_ptr<TalkTable> table_ = std::make_unique<TalkTable>();
};

// Save PAT over an earlier patch file of the same name.
class Export final : public Scenario {
public:
    Export()
    {
        writeFile(folder / "changes.pat", "an earlier patch");
        table_->ReplaceEntryText(0, "first change");
        table_->ReplaceEntryText(2, "second change");
    }
    Result run(FileSystem& fileSystem) override { return exportPatch(fileSystem, *table_, folder / "changes.pat"); }
    std::string memory() const override { return testing::tableSnapshot(*table_); }

private:
    std::unique_ptr<TalkTable> table_ = testing::tableOf({"zero", "one", "two", "three"});
};

// The settings written at close into a settings file that holds a comment and two keys.
class Settings final : public Scenario {
public:
    Settings() { writeFile(folder / "talkwarden.INI", "; kept\r\n[ProgramOption]\r\nPath=/old/\r\nWidth=640\r\n"); }
    Result run(FileSystem& fileSystem) override
    {
        IniFile settings(fileSystem, folder / "talkwarden.INI");
        ProgramOptions options;
        options.TlkFolder = "/games/bg2/";
        options.Width = 800;
        return writeProgramOptions(settings, options);
    }
    std::string memory() const override { return ""; }
};

struct Observed {
    Result result;
    FolderContents filesBefore;
    FolderContents filesAfter;
    std::string memoryBefore;
    std::string memoryAfter;
};

template <typename Operation>
Observed observe(FileSystem& fileSystem)
{
    Operation operation;
    const FolderContents filesBefore = folderContents(operation.folder.path());
    const std::string memoryBefore = operation.memory();
    Result result = operation.run(fileSystem);
    return {result, filesBefore, folderContents(operation.folder.path()), memoryBefore, operation.memory()};
}

void expectFailedAndNothingChanged(const Observed& observed, std::string_view reasonPart)
{
    EXPECT_FALSE(observed.result.ok());
    EXPECT_NE(observed.result.reason().find(reasonPart), std::string::npos) << observed.result.reason();
    EXPECT_EQ(observed.filesAfter, observed.filesBefore) << "every file as it was, no temporary left";
    EXPECT_EQ(observed.memoryAfter, observed.memoryBefore);
}

using Arming = std::function<void(FailingFileSystem&)>;

Arming failing(FileCall call, int number, int error)
{
    return [=](FailingFileSystem& fileSystem) { fileSystem.fail(call, number, error); };
}

Arming diskFullAt(std::uint64_t byte)
{
    return [=](FailingFileSystem& fileSystem) { fileSystem.fillDiskAt(byte); };
}

struct FaultCase {
    const char* step;
    Arming arm;
    const char* reason; // a part of the reported reason
};

template <typename Operation>
void runFaultCases(const std::vector<FaultCase>& cases)
{
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.step);
        FailingFileSystem fileSystem;
        c.arm(fileSystem);
        expectFailedAndNothingChanged(observe<Operation>(fileSystem), c.reason);
    }
}

// The steps that every replacement of a file takes.
const std::vector<FaultCase> ReplacementFaults = {
    {"held by another program", failing(FileCall::Lock, 1, EWOULDBLOCK), "held open by another program"},
    {"the new file cannot be created", failing(FileCall::Create, 1, EACCES), "Cannot create a file in"},
    {"no space for its first byte", failing(FileCall::Write, 1, ENOSPC), "No space left on device"},
    {"short write at byte 1", diskFullAt(1), "No space left on device"},
    {"short write at byte 40", diskFullAt(40), "No space left on device"},
    {"the old file's permissions cannot be given", failing(FileCall::SetMode, 1, EPERM), "permissions"},
    {"flush to disk fails", failing(FileCall::Flush, 1, EIO), "Cannot flush"},
    {"close of the new file fails", failing(FileCall::Close, 1, EIO), "Cannot close"},
};

std::vector<FaultCase> with(std::vector<FaultCase> cases, const std::vector<FaultCase>& more)
{
    cases.insert(cases.end(), more.begin(), more.end());
    return cases;
}

TEST(FileFaults, SaveThatFailsAtAnyStepChangesNothing)
{
    runFaultCases<Save>(with(ReplacementFaults, {
        {"the old file's new name cannot be reserved", failing(FileCall::Create, 2, ENOSPC), "Cannot create a file in"},
        {"rename of the old file fails", failing(FileCall::Rename, 1, EACCES), "dialog.tlk"},
        {"rename of the new file fails, the old one is put back", failing(FileCall::Rename, 2, EIO), "Cannot rename"},
        {"rename of the old file to the backup fails, it is put back",
         failing(FileCall::Rename, 3, EIO), "dialog.bak\": Input/output error"},
    }));
}

TEST(FileFaults, PatchExportThatFailsAtAnyStepChangesNothing)
{
    runFaultCases<Export>(with(ReplacementFaults, {
        {"rename of the new file fails", failing(FileCall::Rename, 1, EIO), "changes.pat"},
    }));
}

TEST(FileFaults, SettingsWriteThatFailsAtAnyStepChangesNothing)
{
    runFaultCases<Settings>(with(ReplacementFaults, {
        {"the current settings cannot be opened", failing(FileCall::Open, 1, EACCES), "Permission denied"},
        {"the current settings cannot be read", failing(FileCall::Read, 1, EIO), "Cannot read"},
        {"rename of the new file fails", failing(FileCall::Rename, 1, EIO), "talkwarden.INI"},
    }));
}

// Every call of every kind, one at a time: the operation either reports a failure and changes
// nothing, or succeeds whole (a failure after the new file is in place, such as that of flushing
// the folder, cannot be undone and is not one).
template <typename Operation>
void failEveryCallInTurn()
{
    FailingFileSystem counting;
    const Observed clean = observe<Operation>(counting);
    ASSERT_TRUE(clean.result.ok()) << clean.result.reason();
    int failures = 0;
    for (std::size_t kind = 0; kind < testing::FileCallKinds; ++kind) {
        const auto call = static_cast<FileCall>(kind);
        for (int number = 1; number <= counting.count(call); ++number) {
            SCOPED_TRACE(std::string(testing::fileCallName(call)) + " number " + std::to_string(number));
            FailingFileSystem fileSystem;
            fileSystem.fail(call, number, EIO);
            const Observed observed = observe<Operation>(fileSystem);
            if (observed.result.ok()) {
                EXPECT_EQ(observed.filesAfter, clean.filesAfter);
                EXPECT_EQ(observed.memoryAfter, clean.memoryAfter);
                continue;
            }
            ++failures;
            expectFailedAndNothingChanged(observed, "Input/output error");
        }
    }
    EXPECT_GT(failures, 0);
}

// The disk filling up at every byte of the new file in turn, until the whole file fits.
template <typename Operation>
void fillTheDiskAtEveryByte()
{
    constexpr std::uint64_t Enough = 4096;
    std::uint64_t byte = 0;
    for (; byte < Enough; ++byte) {
        FailingFileSystem fileSystem;
        fileSystem.fillDiskAt(byte);
        const Observed observed = observe<Operation>(fileSystem);
        if (observed.result.ok())
            break;
        SCOPED_TRACE("disk full at byte " + std::to_string(byte));
        expectFailedAndNothingChanged(observed, "No space left on device");
    }
    EXPECT_GT(byte, 0u);
    EXPECT_LT(byte, Enough);
}

TEST(FileFaults, EveryCallOfEveryOperationFailsCleanly)
{
    {
        SCOPED_TRACE("save");
        failEveryCallInTurn<Save>();
        fillTheDiskAtEveryByte<Save>();
    }
    {
        SCOPED_TRACE("patch export");
        failEveryCallInTurn<Export>();
        fillTheDiskAtEveryByte<Export>();
    }
    {
        SCOPED_TRACE("settings write");
        failEveryCallInTurn<Settings>();
        fillTheDiskAtEveryByte<Settings>();
    }
}

TEST(FileFaults, WhenAStepCannotBeUndoneTheReasonSaysWhereEveryFileIs)
{
    {
        SCOPED_TRACE("the new file cannot take the old one's place, nor can the old one go back");
        FailingFileSystem fileSystem;
        fileSystem.fail(FileCall::Rename, 2, EIO).fail(FileCall::Rename, 3, EACCES);
        const Observed observed = observe<Save>(fileSystem);

        ASSERT_FALSE(observed.result.ok());
        const std::string& reason = observed.result.reason();
        EXPECT_NE(reason.find("could not be put back"), std::string::npos) << reason;
        // Nothing is lost: the previous table lies under the name the reason gives, the backup is untouched.
        FolderContents expected = observed.filesBefore;
        const std::string previous = expected.extract("dialog.tlk").mapped();
        ASSERT_EQ(observed.filesAfter.size(), expected.size() + 1);
        for (const auto& [name, bytes] : observed.filesAfter) {
            if (!expected.contains(name)) {
                EXPECT_NE(reason.find(name + "\"."), std::string::npos) << name << " is not named in: " << reason;
                EXPECT_EQ(bytes, previous);
            } else {
                EXPECT_EQ(bytes, expected.at(name)) << name;
            }
        }
        EXPECT_EQ(observed.memoryAfter, observed.memoryBefore);
    }
    {
        SCOPED_TRACE("the temporary file of a failed write cannot be removed");
        FailingFileSystem fileSystem;
        fileSystem.fail(FileCall::Write, 1, ENOSPC).fail(FileCall::Remove, 1, EACCES);
        const Observed observed = observe<Export>(fileSystem);

        ASSERT_FALSE(observed.result.ok());
        EXPECT_NE(observed.result.reason().find("could not be removed"), std::string::npos) << observed.result.reason();
        EXPECT_EQ(observed.filesAfter.at("changes.pat"), observed.filesBefore.at("changes.pat"));
        EXPECT_EQ(observed.memoryAfter, observed.memoryBefore);
    }
}

} // namespace
} // namespace tw
