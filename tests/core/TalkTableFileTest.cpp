/*
 * Drives readTalkTable and writeTalkTable through the real file system on files laid out by
 * TableBuilder in a temporary folder, then compares the bytes on disk. A load followed by a save
 * must rebuild the table exactly, with texts back to back in entry order whatever order or sharing
 * the loaded file used, and with bytes past the table dropped. A save keeps the replaced file's
 * bytes at the backup path, and leaves an older backup alone when there was no table to replace. A
 * refused load must leave the in-memory table as it was, and a failed save must leave the table
 * file, its backup and the folder unchanged.
 */
#include "support/GameTexts.h"
#include "support/TableBuilder.h"
#include "support/TableSnapshot.h"
#include "support/TempFolder.h"
#include "talktable/TalkTableFile.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tw {
namespace {

using testing::readFile;
using testing::tableSnapshot;
using testing::TableBuilder;
using testing::TempFolder;
using testing::textsTheGameReads;
using testing::writeFile;

// Texts that a real table holds: empty ones, both line breaks, a NUL inside, bytes 0x80-0xFF.
TableBuilder varied()
{
    TableBuilder builder;
    // The lengths are 0, 17, 17, 12, 128, 0 and 4, so the non-empty texts start at 0, 17, 34, 46
    // and 46 + 128 = 174.
    builder.add("").add("Line one\nLine two").add("Windows\r\nbreaks\r\n").add(std::string("before\0after", 12));
    std::string high;
    for (int b = 0x80; b <= 0xFF; ++b)
        high += char(b);
    builder.add(high).add("").add("last");
    // The texts lie back to back; an empty text is read from nowhere, so its offset can be anything.
    builder.textOffsets = {0xFFFFFFF0u, 0, 17, 34, 46, 12345, 174};
    return builder;
}

TEST(TalkTableFile, LoadThenSaveRewritesTheFileByteForByteWithoutTrailingBytes)
{
    TempFolder folder;
    // The table as a save should produce it; the trailing text is added only to the loaded file,
    // so the saved file must come out shorter.
    const std::string original = varied().fileBytes();
    writeFile(folder / "dialog.tlk", original + "trailing bytes are not part of the table");

    TalkTable table;
    ASSERT_TRUE(readTalkTable(FileSystem::real(), folder / "dialog.tlk", table).ok());
    EXPECT_EQ(table.EntryCount(), 7u);
    EXPECT_EQ(table.textBytes(3), std::string("before\0after", 12));
    // The far-off offset of the empty entry is kept as loaded, which lets the save reproduce the
    // original bytes.
    EXPECT_EQ(table.entry(0).textOffset(), 0xFFFFFFF0u);
    // Offsets that follow one another with no gap load as BackToBack; the next test covers the
    // other layout.
    EXPECT_EQ(table.layout(), TextLayout::BackToBack);

    ASSERT_TRUE(writeTalkTable(FileSystem::real(), table, folder / "dialog.tlk", folder / "dialog.bak").ok());
    EXPECT_EQ(readFile(folder / "dialog.tlk"), original);
    // The backup holds the file as it stood before the save, trailing bytes included, while the
    // new table ends at its last text.
    EXPECT_EQ(readFile(folder / "dialog.bak"), original + "trailing bytes are not part of the table");
}

TEST(TalkTableFile, TextsInAnotherOrderOrSharedAreReadAsTheGameReadsThemAndWrittenInEntryOrder)
{
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        std::string area;
        std::vector<std::uint32_t> offsets;
    };
    // In the first case the area holds third at 0, second at 5 and first at 11, so the offsets run
    // backwards, and the empty entry points at 77, past the 16-byte area. In the second, entries 0
    // and 2 both read the four bytes at offset 0.
    const Case cases[] = {
        {"another order", {"first", "second", "", "third"}, "thirdsecondfirst", {11, 5, 77, 0}},
        {"a shared text", {"same", "other", "same", ""}, "sameother", {0, 4, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        TableBuilder builder;
        builder.texts = c.texts;
        builder.textArea = c.area;
        builder.textOffsets = c.offsets;
        // Confirms that the hand-built file reads as the intended texts, so a failure further down
        // points at the table code, not at the fixture.
        ASSERT_EQ(textsTheGameReads(builder.fileBytes()), c.texts);
        writeFile(folder / "dialog.tlk", builder.fileBytes());

        TalkTable table;
        ASSERT_TRUE(readTalkTable(FileSystem::real(), folder / "dialog.tlk", table).ok());
        // Any arrangement other than back to back loads as ByOffsets, with each text read from its
        // own offset.
        EXPECT_EQ(table.layout(), TextLayout::ByOffsets);
        for (std::uint32_t i = 0; i < table.EntryCount(); ++i)
            EXPECT_EQ(table.textBytes(i), c.texts[i]) << "entry " << i;

        table.ReplaceEntryText(1, "changed");
        ASSERT_TRUE(writeTalkTable(FileSystem::real(), table, folder / "dialog.tlk", folder / "dialog.bak").ok());
        std::vector<std::string> expected = c.texts;
        expected[1] = "changed";
        const std::string written = readFile(folder / "dialog.tlk");
        EXPECT_EQ(textsTheGameReads(written), expected);
        // A builder given only texts lays them back to back in entry order. The written file must
        // match it exactly, so in the shared case the text same is written out twice.
        TableBuilder inEntryOrder;
        inEntryOrder.texts = expected;
        EXPECT_EQ(written, inEntryOrder.fileBytes()); // StringsOffset and every TextOffset recomputed
    }
}

TEST(TalkTableFile, EmptyTableIsItsHeaderAlone)
{
    TempFolder folder;
    // A builder with no texts gives the header alone, 18 bytes; the appended word lies past the
    // table and must not survive a save.
    const std::string header = TableBuilder().fileBytes();
    ASSERT_EQ(header.size(), 18u);
    writeFile(folder / "dialog.tlk", header + "ignored");

    TalkTable table;
    ASSERT_TRUE(readTalkTable(FileSystem::real(), folder / "dialog.tlk", table).ok());
    EXPECT_EQ(table.EntryCount(), 0u);
    ASSERT_TRUE(writeTalkTable(FileSystem::real(), table, folder / "dialog.tlk", folder / "dialog.bak").ok());
    EXPECT_EQ(readFile(folder / "dialog.tlk"), header);
}

TEST(TalkTableFile, FilesBeyondTheLimitsAreRefusedAndTheStoreStaysAsItWas)
{
    const std::string good = varied().fileBytes();
    // Counts that no file of these sizes can hold: nothing may be reserved for them.
    std::string beyondTheFormat = TableBuilder().fileBytes() + std::string(12, 'x');
    // The four bytes at offset 10 hold the entry count; this case and the next overwrite them.
    writeLittleEndian32(reinterpret_cast<std::uint8_t*>(beyondTheFormat.data()) + 10, 4000000000u);
    std::string beyondTheFile = good;
    // A million entries are claimed for a file that holds seven: the count is within the format
    // but beyond the file.
    writeLittleEndian32(reinterpret_cast<std::uint8_t*>(beyondTheFile.data()) + 10, 1000000u);
    std::string unholdable = TableBuilder().add("abc").fileBytes();
    // Offset 18 + 22 falls in the first record after the header, where this case and the next set
    // the length of abc to 2^32 - 1 and 2^32 - 16.
    writeLittleEndian32(reinterpret_cast<std::uint8_t*>(unholdable.data()) + 18 + 22, 0xFFFFFFFFu);
    std::string huge = TableBuilder().add("abc").fileBytes();
    writeLittleEndian32(reinterpret_cast<std::uint8_t*>(huge.data()) + 18 + 22, 0xFFFFFFF0u);
    TableBuilder pastTheEnd;
    pastTheEnd.add("abc").add("def");
    // The text area is abcdef, six bytes. Entry 1 starts at 4 and is 3 long, so it ends at 7, one
    // byte past the end.
    pastTheEnd.textOffsets = {0, 4};

    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty file", "", "header"},
        {"cut in the header", good.substr(0, 17), "header"},
        {"cut in the entry table", good.substr(0, 18 + 26 * 3), "entry table"},
        {"cut in the texts", good.substr(0, good.size() - 1), "shorter than its texts"},
        {"more entries than the format holds", beyondTheFormat, "at most 165191049"},
        {"more entries than the file holds", beyondTheFile, "entry table"},
        {"text length 2^32 - 1", unholdable, "4294967295"},
        {"text longer than the file", huge, "shorter than its texts"},
        {"text past the end by its offset", pastTheEnd.fileBytes(), "entry 1 of"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        TalkTable table;
        // The table is edited after loading, so the state that a failed load must keep includes a
        // patch mark, not only freshly loaded data.
        TableBuilder().add("kept").add("as it was").loadInto(table);
        table.ReplaceEntryText(1, "changed");
        const std::string before = tableSnapshot(table);
        writeFile(folder / "dialog.tlk", c.bytes);

        Result result = readTalkTable(FileSystem::real(), folder / "dialog.tlk", table);

        EXPECT_FALSE(result.ok());
        // Only a fragment of each reason is matched: the message may say more, but it must name
        // the part that failed.
        EXPECT_NE(result.reason().find(c.reason), std::string::npos) << result.reason();
        EXPECT_EQ(tableSnapshot(table), before);
    }
}

TEST(TalkTableFile, MissingFileIsReported)
{
    TempFolder folder;
    TalkTable table;
    // Nothing exists at the path. The reason must carry the missing-file error, and the table must
    // not report itself as loaded.
    Result result = readTalkTable(FileSystem::real(), folder / "dialog.tlk", table);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.reason().find("No such file"), std::string::npos) << result.reason();
    EXPECT_FALSE(table.hasBeenLoaded());
}

TEST(TalkTableFile, TwoSavesInARowLeaveTheFirstSaveAsBackup)
{
    TempFolder folder;
    writeFile(folder / "dialog.tlk", varied().fileBytes());
    TalkTable table;
    ASSERT_TRUE(readTalkTable(FileSystem::real(), folder / "dialog.tlk", table).ok());

    // The backup is taken from the file on disk at each save, so after the second save it holds
    // the first save and not the loaded file.
    table.ReplaceEntryText(0, "first save");
    ASSERT_TRUE(writeTalkTable(FileSystem::real(), table, folder / "dialog.tlk", folder / "dialog.bak").ok());
    const std::string firstSave = readFile(folder / "dialog.tlk");
    table.ReplaceEntryText(0, "second save");
    ASSERT_TRUE(writeTalkTable(FileSystem::real(), table, folder / "dialog.tlk", folder / "dialog.bak").ok());

    EXPECT_EQ(readFile(folder / "dialog.bak"), firstSave);
    EXPECT_NE(readFile(folder / "dialog.tlk").find("second save"), std::string::npos);
}

TEST(TalkTableFile, SaveIntoAFolderWithoutATableCreatesItAndKeepsAnOlderBackup)
{
    TempFolder source;
    TempFolder target;
    writeFile(source / "dialog.tlk", varied().fileBytes());
    writeFile(target / "dialog.bak", "an older backup");
    TalkTable table;
    ASSERT_TRUE(readTalkTable(FileSystem::real(), source / "dialog.tlk", table).ok());

    // The target holds no table, so nothing is backed up and the backup already there stays.
    ASSERT_TRUE(writeTalkTable(FileSystem::real(), table, target / "dialog.tlk", target / "dialog.bak").ok());

    EXPECT_EQ(readFile(target / "dialog.tlk"), varied().fileBytes());
    EXPECT_EQ(readFile(target / "dialog.bak"), "an older backup");
}

TEST(TalkTableFile, FailedSavesReportAndLeaveEveryFileAsItWas)
{
    TempFolder folder;
    writeFile(folder / "dialog.tlk", varied().fileBytes());
    writeFile(folder / "dialog.bak", "old backup");
    TalkTable table;
    ASSERT_TRUE(readTalkTable(FileSystem::real(), folder / "dialog.tlk", table).ok());
    table.ReplaceEntryText(0, "unsaved");

    // The target folder does not exist. The save must fail when it creates its file, and it must
    // not create the folder.
    Result noFolder = writeTalkTable(FileSystem::real(), table, folder / "missing/dialog.tlk", folder / "missing/dialog.bak");
    EXPECT_FALSE(noFolder.ok());
    EXPECT_NE(noFolder.reason().find("Cannot create"), std::string::npos) << noFolder.reason();

    // A table that was never loaded is refused even though the paths are usable, and dialog.tlk
    // must stay as it was loaded.
    Result neverLoaded = writeTalkTable(FileSystem::real(), TalkTable(), folder / "dialog.tlk", folder / "dialog.bak");
    EXPECT_FALSE(neverLoaded.ok());

    // A directory at the backup path makes the backup step fail, and the table file beside it must
    // be left as it was.
    std::filesystem::create_directory(folder / "blocked.bak");
    writeFile(folder / "blocked.tlk", "current");
    Result backupBlocked = writeTalkTable(FileSystem::real(), table, folder / "blocked.tlk", folder / "blocked.bak");
    EXPECT_FALSE(backupBlocked.ok());
    EXPECT_EQ(readFile(folder / "blocked.tlk"), "current");

    EXPECT_EQ(readFile(folder / "dialog.tlk"), varied().fileBytes());
    EXPECT_EQ(readFile(folder / "dialog.bak"), "old backup");
    // The folder holds dialog.tlk, dialog.bak, blocked.tlk and the blocked.bak directory, so a
    // fifth entry would be a temporary file left by one of the failed saves.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
        ++files;
    EXPECT_EQ(files, 4u) << "no temporary file is left behind";
}

// Holds an exclusive lock on a file from a child process, as another program would.
class LockingProcess {
public:
    // The child opens the file, takes an exclusive flock, writes one byte to the pipe and waits to
    // be killed. The parent blocks on that byte, so the lock is held before the constructor
    // returns. Without that wait, the test could load the file before the child has locked it.
    explicit LockingProcess(const std::string& path)
    {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        child_ = ::fork();
        if (child_ == 0) {
            int fd = ::open(path.c_str(), O_RDONLY);
            ::flock(fd, LOCK_EX);
            char c = 'x';
            (void)!::write(ready[1], &c, 1);
            ::pause();
            ::_exit(0);
        }
        char c;
        EXPECT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
    }
    // SIGKILL ends the pausing child, and waitpid reaps it so that no zombie outlives the test.
    ~LockingProcess()
    {
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
    }

private:
    // Process id of the child; only the destructor uses it.
    pid_t child_;
};

TEST(TalkTableFile, ATableHeldByAnotherProgramCanNeitherBeLoadedNorWritten)
{
    TempFolder folder;
    const std::string original = varied().fileBytes();
    writeFile(folder / "dialog.tlk", original);
    TalkTable table;
    TableBuilder().add("in memory").loadInto(table);
    // From here to the end of the test, the child holds the file locked.
    LockingProcess other(folder / "dialog.tlk");

    Result load = readTalkTable(FileSystem::real(), folder / "dialog.tlk", table);
    EXPECT_FALSE(load.ok());
    EXPECT_NE(load.reason().find("held open by another program"), std::string::npos) << load.reason();
    // A load refused because of the lock keeps the table that was already in memory.
    EXPECT_EQ(table.textBytes(0), "in memory");

    Result save = writeTalkTable(FileSystem::real(), table, folder / "dialog.tlk", folder / "dialog.bak");
    EXPECT_FALSE(save.ok());
    EXPECT_EQ(readFile(folder / "dialog.tlk"), original);
    // A save refused because of the lock leaves no backup behind.
    EXPECT_FALSE(testing::fileExists(folder / "dialog.bak"));
}

TEST(TalkTableFile, BackupPathReplacesTheExtension)
{
    // Only the extension of the last component is replaced. A name without one gets .bak appended,
    // even when a folder name holds a dot.
    EXPECT_EQ(backupPathFor("/games/bg2/dialog.tlk"), "/games/bg2/dialog.bak");
    EXPECT_EQ(backupPathFor("dialog.tlk"), "dialog.bak");
    EXPECT_EQ(backupPathFor("0dialog.tlk"), "0dialog.bak");
    EXPECT_EQ(backupPathFor("/games/v1.2/dialog"), "/games/v1.2/dialog.bak");
}

} // namespace
} // namespace tw
