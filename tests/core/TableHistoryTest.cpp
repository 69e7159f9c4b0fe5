// The history of a table's changes: typing, imports and reverts taken back and given again.
#include "session/TableSession.h"

#include "support/PatchBytes.h"
#include "support/TableBuilder.h"
#include "support/TableSnapshot.h"
#include "support/TempFolder.h"

#include "support/LoadedSession.h"

#include <gtest/gtest.h>

using namespace tw;
using namespace tw::testing;

namespace {

struct HistoryOverFolder : LoadedSession {
    explicit HistoryOverFolder(const TableBuilder& table = numberedTable(5)) : LoadedSession(table) {}
    // Shows entry n and types each of `keystrokes` into it in turn, as the text box stores them.
    void type(std::uint32_t n, std::initializer_list<std::string_view> keystrokes)
    {
        EXPECT_TRUE(session.goToEntry(n));
        for (std::string_view text : keystrokes)
            EXPECT_TRUE(session.storeShownText(text));
    }
    std::string snapshot() const { return tableSnapshot(session.table()); }
    std::string patch(const std::string& name, const std::string& bytes) const
    {
        writeFile(folder / name, bytes);
        return folder / name;
    }
};

} // namespace

TEST(TableHistory, TypingIsOneStepPerVisitAndUndoPutsBackTextMarkAndOffsets)
{
    HistoryOverFolder game;
    const std::string loaded = game.snapshot();
    game.type(1, {"t", "te", "tex"});
    const std::string afterFirstVisit = game.snapshot();
    game.type(3, {"longer text 3"});
    game.type(1, {"text!"});
    const std::string typed = game.snapshot();

    EXPECT_EQ(game.session.undoChange(), 1u);
    EXPECT_EQ(game.session.shownEntry(), 1u);
    EXPECT_EQ(game.session.undoChange(), 3u);
    EXPECT_EQ(game.snapshot(), afterFirstVisit);
    EXPECT_EQ(game.session.undoChange(), 1u);
    EXPECT_EQ(game.snapshot(), loaded);
    EXPECT_EQ(game.session.Modified(), 0); // back where it was read
    EXPECT_EQ(game.session.changedEntryCount(), 0u);
    EXPECT_FALSE(game.session.canUndoChange());

    while (game.session.canRedoChange())
        game.session.redoChange();
    EXPECT_EQ(game.snapshot(), typed);
    EXPECT_EQ(game.session.Modified(), 1);
    EXPECT_EQ(game.session.changedEntryCount(), 2u);
}

TEST(TableHistory, AnImportIsOneStepWhoseUndoClearsItsMarks)
{
    HistoryOverFolder game;
    game.type(0, {"typed"});
    const std::string beforeImport = game.snapshot();
    ASSERT_TRUE(game.session.importPatch(game.patch("p.pat", patchRecord(2, "two") + patchRecord(4, "four") +
                                                                 patchRecord(2, "TWO"))).ok());
    const std::string imported = game.snapshot();
    EXPECT_EQ(game.session.table().PatchMark(4), 1);

    EXPECT_EQ(game.session.undoChange(), 2u); // the first entry it changed is shown
    EXPECT_EQ(game.snapshot(), beforeImport);
    EXPECT_EQ(game.session.table().PatchMark(4), 0);
    EXPECT_EQ(game.session.redoChange(), 2u);
    EXPECT_EQ(game.snapshot(), imported);

    const std::string po = "msgctxt \"3\"\nmsgid \"text 3\"\nmsgstr \"trois\"\n";
    ASSERT_TRUE(game.session.importPoContents(po, "t.po").ok());
    EXPECT_EQ(game.session.undoChange(), 3u);
    EXPECT_EQ(game.snapshot(), imported);
}

TEST(TableHistory, RulesOfSteps)
{
    // Undo past a WRITE: the table is modified again, and back at the WRITE it is not.
    {
        HistoryOverFolder game;
        game.type(1, {"one"});
        ASSERT_TRUE(game.session.SaveData().ok());
        game.type(1, {"one more"}); // a WRITE ends the step even in the same visit
        game.session.undoChange();
        EXPECT_EQ(game.session.Modified(), 0);
        game.session.undoChange();
        EXPECT_EQ(game.session.Modified(), 1);
        EXPECT_EQ(game.session.table().textBytes(1), "text 1");
    }
    // A new change after an undo: the redo is gone, and so is the way back to the WRITE.
    {
        HistoryOverFolder game;
        game.type(1, {"one"});
        ASSERT_TRUE(game.session.SaveData().ok());
        game.session.undoChange();
        game.type(2, {"two"});
        EXPECT_FALSE(game.session.canRedoChange());
        game.session.undoChange();
        EXPECT_EQ(game.session.Modified(), 1); // the written table can no longer be reached
    }
    // A refused import and a keystroke that changes nothing are no steps.
    {
        HistoryOverFolder game;
        EXPECT_FALSE(game.session.importPatch(game.patch("bad.pat", patchRecord(9, "x"))).ok());
        game.type(1, {"text 1"});
        EXPECT_FALSE(game.session.canUndoChange());
        EXPECT_EQ(game.session.table().PatchMark(1), 0); // nothing to export either
        EXPECT_EQ(game.session.Modified(), 1); // a stored change all the same
    }
    // A load or RELOAD starts a new history, unsaved changes or not.
    {
        HistoryOverFolder game;
        game.type(1, {"unsaved"});
        ASSERT_TRUE(game.session.LoadData().ok());
        EXPECT_FALSE(game.session.canUndoChange());
        EXPECT_EQ(game.session.table().textBytes(1), "text 1");
    }
}

TEST(TableHistory, RevertGivesTheTextAsLoadedAsAStepOfItsOwn)
{
    HistoryOverFolder game;
    game.type(1, {"changed"});
    game.type(2, {"also"});
    ASSERT_TRUE(game.session.SaveData().ok());
    const std::string written = game.snapshot();

    const std::uint32_t entries[] = {2, 1, 4, 1};
    EXPECT_EQ(game.session.revertEntries(entries), 2u); // 4 is as loaded
    EXPECT_EQ(game.session.table().textBytes(1), "text 1");
    EXPECT_EQ(game.session.table().PatchMark(2), 0);
    EXPECT_EQ(game.session.loadedText(2), "text 2");
    EXPECT_EQ(game.session.Modified(), 1);
    EXPECT_EQ(game.session.revertEntries(entries), 0u);

    game.session.undoChange();
    EXPECT_EQ(game.snapshot(), written);
    EXPECT_EQ(game.session.Modified(), 0);
}

// The texts that a history holds are bounded, the oldest steps going first; the newest stays, so
// that an import of a whole large table can still be taken back.
TEST(TableHistory, KeepsAtMost64MbOfTextsButAlwaysTheLastStep)
{
    HistoryOverFolder game(numberedTable(100));
    std::string everyEntry;
    for (std::uint32_t n = 0; n < 100; ++n)
        everyEntry += patchRecord(n, std::string(1 << 20, char('a' + n % 26)));
    ASSERT_TRUE(game.session.importPatch(game.patch("all.pat", everyEntry)).ok());
    // Each visit's step holds the megabyte that the entry held before.
    for (std::uint32_t n = 0; n < 70; ++n)
        game.type(n, {"short"});
    std::size_t steps = 0;
    while (game.session.canUndoChange()) {
        game.session.undoChange();
        ++steps;
    }
    EXPECT_GE(steps, 60u);
    EXPECT_LE(steps, 64u);
    EXPECT_EQ(game.session.table().textBytes(5), "short"); // the oldest visits can no longer be undone

    // An import of every entry holds more than the bound by itself, and is kept all the same.
    std::string again;
    for (std::uint32_t n = 0; n < 100; ++n)
        again += patchRecord(n, "again");
    ASSERT_TRUE(game.session.importPatch(game.patch("again.pat", again)).ok());
    ASSERT_TRUE(game.session.canUndoChange());
    game.session.undoChange();
    EXPECT_EQ(game.session.table().textBytes(99).size(), 1u << 20);
    EXPECT_FALSE(game.session.canUndoChange());
}
