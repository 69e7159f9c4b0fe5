// One truth for what changed: the history decides which tables WRITE writes, what counts as a
// changed entry, and which files are no longer the ones read.
#include "session/TableSession.h"

#include "support/PatchBytes.h"
#include "support/TableBuilder.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tw;
using namespace tw::testing;

namespace {

TableBuilder tableOf(std::initializer_list<std::string_view> texts)
{
    TableBuilder builder;
    for (std::string_view text : texts)
        builder.add(text);
    return builder;
}

const TableBuilder Male = tableOf({"he", "his", "him"});
const TableBuilder Female = tableOf({"she", "hers", "her"});

// A folder with dialog.tlk, dialogF.tlk and older backups of both, loaded into a session.
struct Pair {
    TempFolder folder;
    TableSession session {FileSystem::real(), codePage(CodePageId::Windows1252)};

    Pair()
    {
        writeFile(folder / "dialog.tlk", Male.fileBytes());
        writeFile(folder / "dialogF.tlk", Female.fileBytes());
        writeFile(folder / "dialog.bak", "older male backup");
        writeFile(folder / "dialogF.bak", "older female backup");
        session.setTlkFolder(folder.path() + "/");
        EXPECT_TRUE(session.LoadData().ok());
    }
    void show(std::uint32_t n) { ASSERT_TRUE(session.goToEntry(n)); }
    std::string file(const char* name) { return readFile(folder / name); }
};

const std::string PoHeader = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";

} // namespace

// A WRITE writes only the table that changed, so the other one's backup stays the older table.
TEST(TableState, AWriteWritesOnlyTheTablesThatChangedEachWithItsBackup)
{
    Pair pair;
    pair.show(1);
    ASSERT_TRUE(pair.session.storeShownText("HIS"));
    ASSERT_TRUE(pair.session.SaveData().ok());
    EXPECT_EQ(pair.file("dialog.tlk"), tableOf({"he", "HIS", "him"}).fileBytes());
    EXPECT_EQ(pair.file("dialog.bak"), Male.fileBytes());
    EXPECT_EQ(pair.file("dialogF.tlk"), Female.fileBytes());
    EXPECT_EQ(pair.file("dialogF.bak"), "older female backup");

    // A female change alone: dialog.tlk and the backup of the table before stay as they are.
    ASSERT_TRUE(pair.session.storeShownFemaleText("HERS"));
    EXPECT_FALSE(pair.session.tableDiffers());
    EXPECT_TRUE(pair.session.femaleTableDiffers());
    EXPECT_TRUE(pair.session.entryChanged(1));
    ASSERT_TRUE(pair.session.SaveData().ok());
    EXPECT_EQ(pair.file("dialog.tlk"), tableOf({"he", "HIS", "him"}).fileBytes());
    EXPECT_EQ(pair.file("dialog.bak"), Male.fileBytes());
    EXPECT_EQ(pair.file("dialogF.tlk"), tableOf({"she", "HERS", "her"}).fileBytes());
    EXPECT_EQ(pair.file("dialogF.bak"), Female.fileBytes());
    EXPECT_EQ(pair.session.Modified(), 0);
    EXPECT_FALSE(pair.session.canWrite());

    // Taking the female change back makes the female table differ from its file again.
    ASSERT_TRUE(pair.session.undoChange());
    EXPECT_FALSE(pair.session.tableDiffers());
    EXPECT_TRUE(pair.session.femaleTableDiffers());
    EXPECT_EQ(pair.session.Modified(), 1);
}

TEST(TableState, AnImportMarksOnlyWhatItChangesAndOneThatChangesNothingWritesNothing)
{
    Pair pair;
    // Entry 0 as it is, entry 2 changed: only entry 2 is marked and changed.
    const std::string po = PoHeader + "msgctxt \"0\"\nmsgid \"x\"\nmsgstr \"he\"\n\n" +
                           "msgctxt \"2\"\nmsgid \"y\"\nmsgstr \"HIM\"\n\n" +
                           "msgctxt \"2/female\"\nmsgid \"y\"\nmsgstr \"her\"\n";
    ImportCounts counted;
    ASSERT_TRUE(pair.session.importPoContents(po, "de.po", &counted).ok());
    EXPECT_EQ(counted.texts, 1u);
    EXPECT_EQ(counted.femaleTexts, 0u);
    EXPECT_EQ(pair.session.table().PatchMark(0), 0);
    EXPECT_EQ(pair.session.table().PatchMark(2), 1);
    EXPECT_EQ(pair.session.changedEntryCount(), 1u);
    EXPECT_EQ(pair.session.Modified(), 1);
    EXPECT_TRUE(pair.session.tableDiffers());
    EXPECT_FALSE(pair.session.femaleTableDiffers());

    // An import of texts equal to those held: no step, no mark, nothing to write.
    Pair same;
    const std::string unchanged = PoHeader + "msgctxt \"1\"\nmsgid \"x\"\nmsgstr \"his\"\n";
    ASSERT_TRUE(same.session.importPoContents(unchanged, "same.po", &counted).ok());
    EXPECT_EQ(counted.texts, 0u);
    EXPECT_FALSE(same.session.canUndoChange());
    EXPECT_EQ(same.session.Modified(), 0);
    EXPECT_EQ(same.session.changedEntryCount(), 0u);
    ASSERT_TRUE(same.session.SaveData().ok());
    EXPECT_EQ(same.file("dialog.bak"), "older male backup");
    EXPECT_EQ(same.file("dialogF.bak"), "older female backup");
}

// An entry is changed while its text, its female text or its fields differ from the tables as read.
TEST(TableState, AnEntryIsChangedWhileItDiffersFromTheTablesAsRead)
{
    Pair pair;
    pair.show(0);
    EntryFields fields = pair.session.table().fields(0);
    fields.setSound("HELLO");
    ASSERT_TRUE(pair.session.editShownFields(fields));
    EXPECT_TRUE(pair.session.entryChanged(0));
    pair.show(2);
    ASSERT_TRUE(pair.session.storeShownFemaleText("HER"));
    EXPECT_TRUE(pair.session.entryChanged(2));
    EXPECT_EQ(pair.session.changedEntryCount(), 2u);
    // Typed back as read, the entry is no longer changed.
    ASSERT_TRUE(pair.session.storeShownFemaleText("her"));
    EXPECT_FALSE(pair.session.entryChanged(2));
    ASSERT_TRUE(pair.session.undoChange());
    EXPECT_FALSE(pair.session.entryChanged(2));
    ASSERT_TRUE(pair.session.undoChange());
    EXPECT_EQ(pair.session.changedEntryCount(), 0u);
    EXPECT_EQ(pair.session.Modified(), 0);
}

// Another program's change of a table since it was read is told before a WRITE overwrites it; a
// table of another folder, or one that is gone, loses nothing.
TEST(TableState, AFileChangedOnDiskSinceItWasReadIsNamedBeforeAWrite)
{
    Pair pair;
    pair.show(0);
    ASSERT_TRUE(pair.session.storeShownText("HE"));
    EXPECT_TRUE(pair.session.filesChangedOnDisk().empty());

    const std::string table = pair.folder / "dialog.tlk";
    // The same bytes written again: another time of change.
    writeFile(table, Male.fileBytes());
    EXPECT_EQ(pair.session.filesChangedOnDisk(), std::vector<std::string> {table});
    // Another file put in its place.
    writeFile(pair.folder / "other.tlk", tableOf({"a", "b", "c", "d"}).fileBytes());
    std::filesystem::rename(pair.folder / "other.tlk", table);
    EXPECT_EQ(pair.session.filesChangedOnDisk(), std::vector<std::string> {table});
    // The female table is not to be written, so its change is no question.
    writeFile(pair.folder / "dialogF.tlk", tableOf({"x", "y", "z"}).fileBytes());
    EXPECT_EQ(pair.session.filesChangedOnDisk().size(), 1u);

    // Once written, the file is the one written.
    ASSERT_TRUE(pair.session.SaveData().ok());
    pair.show(1);
    ASSERT_TRUE(pair.session.storeShownText("HIS"));
    EXPECT_TRUE(pair.session.filesChangedOnDisk().empty());
}

TEST(TableState, AReadOnlyTableOrFemaleTableIsNotReplacedAndNothingIsWritten)
{
    for (const char* readOnly : {"dialog.tlk", "dialogF.tlk"}) {
        SCOPED_TRACE(readOnly);
        Pair pair;
        pair.show(1);
        ASSERT_TRUE(pair.session.storeShownText("HIS"));
        ASSERT_TRUE(pair.session.storeShownFemaleText("HERS"));
        std::filesystem::permissions(pair.folder / readOnly, std::filesystem::perms::owner_read |
                                                                 std::filesystem::perms::group_read |
                                                                 std::filesystem::perms::others_read);
        const Result saved = pair.session.SaveData();
        EXPECT_EQ(saved.kind(), ResultKind::FileSystem);
        EXPECT_NE(saved.reason().find(pair.folder / readOnly), std::string::npos) << saved.reason();
        EXPECT_NE(saved.reason().find("read-only"), std::string::npos) << saved.reason();
        EXPECT_EQ(pair.file("dialog.tlk"), Male.fileBytes());
        EXPECT_EQ(pair.file("dialogF.tlk"), Female.fileBytes());
        EXPECT_EQ(pair.file("dialog.bak"), "older male backup");
        EXPECT_EQ(pair.session.Modified(), 1);
        EXPECT_TRUE(pair.session.canWrite());
    }
}

// Steps weigh what they hold, and a table lets go of the patch files it no longer uses: twenty
// imports of a large patch keep the history within its bound instead of every file read.
TEST(TableState, ImportsOfLargePatchesAreHeldWithinTheHistorysBound)
{
    TableBuilder builder;
    for (int i = 0; i < 4; ++i)
        builder.add("entry");
    Pair pair; // a folder of its own
    writeFile(pair.folder / "dialog.tlk", builder.fileBytes());
    ASSERT_TRUE(pair.session.LoadData().ok());
    constexpr std::size_t PatchBytes = 8u << 20;
    for (int round = 0; round < 20; ++round) {
        std::string patch;
        for (std::uint32_t n = 0; n < 4; ++n)
            patch += patchRecord(n, std::string(PatchBytes / 4, char('a' + round)));
        ASSERT_TRUE(pair.session.importPatchContents(std::move(patch), "big.pat").ok());
        EXPECT_EQ(pair.session.table().heldBlockCount(), 1u);
    }
    std::size_t steps = 0;
    while (pair.session.canUndoChange()) {
        pair.session.undoChange();
        ++steps;
    }
    // Each step holds the 8 MiB the one before brought in: at most 64 MiB of them.
    EXPECT_GE(steps, 7u);
    EXPECT_LE(steps, TableHistory::MostHeldBytes / PatchBytes + 1);
}

#if !defined(__SANITIZE_ADDRESS__)
// Memory that runs out while a file is read for an import is reported by its kind and changes nothing.
TEST(TableState, RunningOutOfMemoryDuringAnImportChangesNothing)
{
    Pair pair;
    std::string patch;
    for (int i = 0; i < 3'000'000; ++i)
        patch += patchRecord(static_cast<std::uint32_t>(i % 3), "x");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The records of the patch need far more than this process may take beyond what it has.
        rlimit limit {};
        getrlimit(RLIMIT_AS, &limit);
        std::ifstream status("/proc/self/statm");
        std::size_t pages = 0;
        status >> pages;
        limit.rlim_cur = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + (16u << 20);
        setrlimit(RLIMIT_AS, &limit);
        const Result imported = pair.session.importPatchContents(std::move(patch), "huge.pat");
        const bool unchanged = pair.session.table().textBytes(0) == "he" && !pair.session.canUndoChange();
        _exit(imported.kind() == ResultKind::OutOfMemory && unchanged ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif
