/*
 * Runs talkwarden-cli as a child process to check its diff and apply commands end to end: diff
 * writes one patch record per changed entry, and apply rewrites the table in a game folder and
 * keeps the replaced bytes in a .bak file. Each test gets a fresh fixture whose folder holds Old
 * and New as old.tlk and new.tlk, plus a game folder whose dialog.tlk starts as Old. Refusals are
 * checked by exit status (2 for a bad request, 3 for a file that is missing, held or cannot be
 * created) and by the game folder being left as the fixture made it.
 */
#include "CliRun.h"
#include "support/PatchBytes.h"
#include "support/TableBuilder.h"
#include "support/WithoutWriteAccess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw::testing {
namespace {

using namespace std::string_literals;

// Two versions of one table that differ only in their texts: 1 grows, 3 shrinks to nothing,
// 4 changes after a NUL, and the offsets after each change follow.
const TableBuilder Old = TableBuilder().add("same").add("short").add("kept").add("gone").add("a\0b"s).add("last");
// Entries 0, 2 and 5 are equal in both, so a diff of the two holds records for 1, 3 and 4 alone,
// in that order.
const TableBuilder New = TableBuilder().add("same").add("much longer\r\nnow").add("kept").add("").add("a\0c"s).add("last");

class CliPatch : public ::testing::Test {
protected:
    CliPatch()
    {
        writeFile(folder / "old.tlk", Old.fileBytes());
        writeFile(folder / "new.tlk", New.fileBytes());
        std::filesystem::create_directory(folder / "game");
        writeFile(folder / "game/dialog.tlk", Old.fileBytes());
    }

    // What every refusal must leave behind: the game folder as it was, with no backup made.
    void expectGameFolderUntouched()
    {
        EXPECT_EQ(readFile(folder / "game/dialog.tlk"), Old.fileBytes());
        EXPECT_FALSE(fileExists(folder / "game/dialog.bak"));
    }

    TempFolder folder;
};

// The patch is the changed records back to back in ascending entry order; apply prints nothing on
// stderr and leaves the replaced bytes in dialog.bak.
TEST_F(CliPatch, DiffThenApplyTurnsOldIntoNewByteForByte)
{
    CliOutcome diff = runCli({"diff", folder / "old.tlk", folder / "new.tlk", "-o", folder / "out.pat"});
    ASSERT_EQ(diff.status, 0) << diff.err;
    EXPECT_EQ(readFile(folder / "out.pat"),
              patchRecord(1, "much longer\r\nnow") + patchRecord(3, "") + patchRecord(4, "a\0c"s));

    CliOutcome apply = runCli({"apply", folder / "out.pat", folder / "game"});

    ASSERT_EQ(apply.status, 0) << apply.err;
    EXPECT_EQ(apply.err, "");
    EXPECT_EQ(readFile(folder / "game/dialog.tlk"), New.fileBytes());
    EXPECT_EQ(readFile(folder / "game/dialog.bak"), Old.fileBytes());
}

// --female patches DIALOGF.TLK instead of dialog.tlk; its backup is created as dialogF.bak, while
// the male table and its backup stay as they were.
TEST_F(CliPatch, ApplyFemaleTurnsTheFemaleTableAloneIntoNew)
{
    writeFile(folder / "game/DIALOGF.TLK", Old.fileBytes());
    ASSERT_EQ(runCli({"diff", folder / "old.tlk", folder / "new.tlk", "-o", folder / "out.pat"}).status, 0);

    const CliOutcome apply = runCli({"apply", "--female", folder / "out.pat", folder / "game"});

    ASSERT_EQ(apply.status, 0) << apply.err;
    EXPECT_EQ(readFile(folder / "game/DIALOGF.TLK"), New.fileBytes());
    EXPECT_EQ(readFile(folder / "game/dialogF.bak"), Old.fileBytes());
    expectGameFolderUntouched();
}

// The records come as 999999, 0, 500000, so apply must not depend on ascending entry numbers;
// entry 0 shrinks to nothing and the last entry grows.
TEST_F(CliPatch, AMillionEntryTableIsReadAndPatchedByteForByte)
{
    TableBuilder model = numberedTable(1000000);
    writeFile(folder / "game/dialog.tlk", model.fileBytes());
    writeFile(folder / "big.pat", patchRecord(999999, "last, longer") + patchRecord(0, "") + patchRecord(500000, "mid"));

    CliOutcome shown = runCli({"show", folder / "game/dialog.tlk", "999999"});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, "text 999999");
    CliOutcome applied = runCli({"apply", folder / "big.pat", folder / "game"});
    ASSERT_EQ(applied.status, 0) << applied.err;

    model.texts[0] = "";
    model.texts[500000] = "mid";
    model.texts[999999] = "last, longer";
    // EXPECT_TRUE with == rather than EXPECT_EQ, so that a failure does not print two tables of a
    // million entries.
    EXPECT_TRUE(readFile(folder / "game/dialog.tlk") == model.fileBytes());
}

// The table and an existing backup are matched whatever their letter case; the backup keeps its
// name Dialog.Bak and its earlier contents are replaced by the old table.
TEST_F(CliPatch, ApplyWritesTheTableAndBackupOfAnyLetterCase)
{
    std::filesystem::create_directory(folder / "CAPS");
    writeFile(folder / "CAPS/DIALOG.TLK", Old.fileBytes());
    writeFile(folder / "CAPS/Dialog.Bak", "an older backup");
    writeFile(folder / "patch.pat", patchRecord(1, "much longer\r\nnow"));

    CliOutcome apply = runCli({"apply", folder / "patch.pat", folder / "CAPS"});

    ASSERT_EQ(apply.status, 0) << apply.err;
    EXPECT_EQ(readFile(folder / "CAPS/Dialog.Bak"), Old.fileBytes());
    TableBuilder patched = Old;
    patched.texts[1] = "much longer\r\nnow";
    EXPECT_EQ(readFile(folder / "CAPS/DIALOG.TLK"), patched.fileBytes());
    // Exactly two entries in CAPS prove that no lower-case dialog.tlk or dialog.bak was created
    // beside the upper-case ones.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "CAPS"), {}), 2);
}

TEST_F(CliPatch, ApplyWritesThroughALinkedTableAndKeepsTheLink)
{
    writeFile(folder / "new.pat", patchRecord(1, "much longer\r\nnow") + patchRecord(3, "") + patchRecord(4, "a\0c"s));
    std::filesystem::create_directory(folder / "linked");
    // The target is relative to the linked folder, so the link reaches game/dialog.tlk.
    std::filesystem::create_symlink("../game/dialog.tlk", folder / "linked/dialog.tlk");

    CliOutcome apply = runCli({"apply", folder / "new.pat", folder / "linked"});

    ASSERT_EQ(apply.status, 0) << apply.err;
    // The link must still be a link with the same target: apply writes into the target rather than
    // replacing the link with a file, and the backup goes beside the target in game.
    EXPECT_EQ(std::filesystem::read_symlink(folder / "linked/dialog.tlk"), "../game/dialog.tlk");
    EXPECT_FALSE(fileExists(folder / "linked/dialog.bak"));
    EXPECT_EQ(readFile(folder / "game/dialog.tlk"), New.fileBytes());
    EXPECT_EQ(readFile(folder / "game/dialog.bak"), Old.fileBytes());
}

TEST_F(CliPatch, ApplyInAFolderThatCannotBeWrittenReportsWhyAndChangesNothing)
{
    writeFile(folder / "game/new.pat", patchRecord(1, "much longer\r\nnow"));
    ::chmod(folder.path().c_str(), 0755); // so that another user reaches the game folder

    // The lambda runs as a user who cannot write to the game folder; an empty result means this
    // process could not switch to such a user.
    std::optional<std::string> outcome = runWithoutWriteAccess(folder / "game", [&] {
        CliOutcome apply = runCli({"apply", folder / "game/new.pat", folder / "game"});
        return std::to_string(apply.status) + " " + apply.err;
    });

    if (!outcome)
        GTEST_SKIP() << "this process cannot run as a user without write access";
    // The patch can still be read, but apply cannot create a file in the game folder, so it exits
    // with 3 and the system's reason.
    EXPECT_EQ(*outcome, "3 talkwarden-cli: Cannot create a file in \"" + folder / "game" + "\": Permission denied.\n");
    expectGameFolderUntouched();
}

TEST_F(CliPatch, DiffOfEqualTablesIsAnEmptyPatch)
{
    writeFile(folder / "out.pat", "an older patch");

    // --output is the long form of -o; an existing output file is truncated to an empty patch, not
    // left as it was or removed.
    CliOutcome diff = runCli({"diff", folder / "old.tlk", folder / "old.tlk", "--output", folder / "out.pat"});

    EXPECT_EQ(diff.status, 0) << diff.err;
    EXPECT_TRUE(fileExists(folder / "out.pat"));
    EXPECT_EQ(readFile(folder / "out.pat"), "");
}

TEST_F(CliPatch, DiffRefusesTablesOfDifferentEntryCountsAndWritesNothing)
{
    writeFile(folder / "longer.tlk", TableBuilder(Old).add("one more").fileBytes());
    writeFile(folder / "out.pat", "an older patch");

    CliOutcome diff = runCli({"diff", folder / "old.tlk", folder / "longer.tlk", "-o", folder / "out.pat"});

    EXPECT_EQ(diff.status, 2);
    EXPECT_NE(diff.err.find("different entry counts (6 and 7)"), std::string::npos) << diff.err;
    // The refused diff leaves the existing output file with its old bytes.
    EXPECT_EQ(readFile(folder / "out.pat"), "an older patch");
}

TEST_F(CliPatch, ApplyRefusesABadPatchWhole)
{
    struct Case {
        const char* what;
        std::string patch;
        const char* reason;
    };
    // A valid record goes first in every case, so each case shows that a patch with any bad part
    // is refused whole rather than applied up to that part.
    const std::string good = patchRecord(1, "fine");
    // The second case keeps 14 bytes of a record whose text is 12 bytes; the message's 6 bytes
    // left put the record's number and length at 8 bytes. Entry 6 lies beyond Old, whose entries
    // are 0 to 5.
    const Case cases[] = {
        {"cut short in a record's number and length", good + "\x01\x00\x00"s, "cut short"},
        {"cut short in a text", good + patchRecord(2, "twelve bytes").substr(0, 14), "needs 12 bytes, 6 are left"},
        {"naming an entry beyond the table", good + patchRecord(6, "x"), "names entry 6"},
    };
    for (const Case& c : cases) {
        writeFile(folder / "bad.pat", c.patch);
        CliOutcome apply = runCli({"apply", folder / "bad.pat", folder / "game"});
        EXPECT_EQ(apply.status, 2) << c.what;
        EXPECT_NE(apply.err.find(c.reason), std::string::npos) << c.what << ": " << apply.err;
        EXPECT_TRUE(apply.err.starts_with("talkwarden-cli: ")) << apply.err;
        expectGameFolderUntouched();
    }
}

TEST_F(CliPatch, MissingFilesAreReportedAndChangeNothing)
{
    writeFile(folder / "good.pat", patchRecord(1, "fine"));
    std::filesystem::create_directory(folder / "empty");
    struct Case {
        std::vector<std::string> arguments;
        std::string missing;
    };
    // The second case expects the table apply looks for in a folder to be named in lower case,
    // folder/empty/dialog.tlk.
    const Case cases[] = {
        {{"apply", folder / "none.pat", folder / "game"}, folder / "none.pat"},
        {{"apply", folder / "good.pat", folder / "empty"}, folder / "empty/dialog.tlk"},
        {{"diff", folder / "old.tlk", folder / "none.tlk", "-o", folder / "out.pat"}, folder / "none.tlk"},
        {{"info", folder / "none.tlk"}, folder / "none.tlk"},
        {{"show", folder / "none.tlk", "0"}, folder / "none.tlk"},
        {{"search", folder / "none.tlk", "x"}, folder / "none.tlk"},
    };
    for (const Case& c : cases) {
        CliOutcome outcome = runCli(c.arguments);
        EXPECT_EQ(outcome.status, 3) << c.arguments[0];
        EXPECT_EQ(outcome.err, "talkwarden-cli: Cannot open \"" + c.missing + "\": No such file or directory.\n");
        EXPECT_EQ(outcome.out, "");
    }
    // After all cases: no backup, no patch from diff, and no table created in the empty folder.
    expectGameFolderUntouched();
    EXPECT_FALSE(fileExists(folder / "out.pat"));
    EXPECT_FALSE(fileExists(folder / "empty/dialog.tlk"));
}

TEST_F(CliPatch, ALockedTableOrPatchIsNotTouched)
{
    writeFile(folder / "good.pat", patchRecord(1, "fine"));
    for (const std::string& locked : {folder / "game/dialog.tlk", folder / "good.pat"}) {
        // Another program holding the file, as the window does while it reads or writes one.
        const int holder = ::open(locked.c_str(), O_RDONLY);
        // flock takes an exclusive lock even on a read-only descriptor; LOCK_NB makes the setup
        // fail at once instead of waiting if the lock is already held.
        ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);

        CliOutcome apply = runCli({"apply", folder / "good.pat", folder / "game"});

        ::close(holder);
        EXPECT_EQ(apply.status, 3) << locked;
        EXPECT_NE(apply.err.find(locked), std::string::npos) << apply.err;
        expectGameFolderUntouched();
    }
}

} // namespace
} // namespace tw::testing
