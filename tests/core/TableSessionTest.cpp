// One table with its folder, code page, unsaved changes, current entry and search state.
#include "session/TableSession.h"

#include "support/TableBuilder.h"
#include "support/TempFolder.h"
#include "talktable/TalkTableFile.h"

#include <gtest/gtest.h>

using namespace tw;
using namespace tw::testing;

namespace {

// Starts a new search for query from the current entry and returns what SearchString reports,
// nothing when no entry matches. The callers then read SearchStage and SearchStart from the
// session.
std::optional<std::uint32_t> search(TableSession& session, std::string query)
{
    session.startSearch(std::move(query));
    return session.SearchString();
}

// Goes on with the last search, keeping its stage, and returns what SearchString reports.
std::optional<std::uint32_t> searchNext(TableSession& session)
{
    session.continueSearch();
    return session.SearchString();
}

// A folder holding dialog.tlk with the given texts, and a session of the code page over it.
struct SessionOverFolder {
    // Declared before the session, so the folder is built first and is destroyed only after the
    // session.
    TempFolder folder;
    TableSession session;

    SessionOverFolder(CodePageId codePageId, const TableBuilder& table) : session(FileSystem::real(), codePage(codePageId))
    {
        // The table is written before the session is given the folder; nothing is read until a
        // test calls LoadData.
        writeFile(folder / "dialog.tlk", table.fileBytes());
        // TableSession builds TlkPath as this string followed by dialog.tlk, so the trailing slash
        // is kept.
        session.setTlkFolder(folder.path() + "/");
    }
    std::string tableOnDisk() const { return readFile(folder / "dialog.tlk"); }
    // Goes to entry n, shows it and types `text` into it, as the window does.
    bool changeEntry(const char* n, std::string_view text)
    {
        // Parsing only moves the current index. showCurrentEntry must follow, because a store goes
        // into the shown entry, not the parsed one.
        session.parseReferenceNumber(n);
        session.showCurrentEntry();
        return session.storeShownText(text);
    }
};

// Entry n of the built table holds the n-th text.
TableBuilder tableOf(std::initializer_list<std::string_view> texts)
{
    TableBuilder builder;
    for (std::string_view text : texts)
        builder.add(text);
    return builder;
}

} // namespace

// Two sessions over separate folders share no state. Searching, storing and saving one leaves the
// other's Modified flag and file as they were.
TEST(TableSession, TwoSessionsWithTheirOwnCodePagesAreEditedIndependently)
{
    // 1252: "Crème brûlée"; 932: full-width "ａｂｃ" among kana.
    SessionOverFolder western(CodePageId::Windows1252, tableOf({"Bread", "Cr\xE8me br\xFBl\xE9" "e", "Soup"}));
    SessionOverFolder japanese(CodePageId::ShiftJis, tableOf({"\x82\xA0", "\x82\xA2\x82\x81\x82\x82\x82\x83", "x"}));
    ASSERT_TRUE(western.session.LoadData().ok());
    ASSERT_TRUE(japanese.session.LoadData().ok());

    // Each folds capitals by its own code page: È to è in 1252, full-width Ａ to ａ in 932.
    EXPECT_EQ(search(western.session, "CR\xC8ME"), 1u);
    // No entry equals the query byte for byte, so the match is found only once capitals are
    // folded.
    EXPECT_EQ(western.session.SearchStage(), ContainsTextIgnoringCase);
    EXPECT_EQ(search(japanese.session, "\x82\x60\x82\x61\x82\x62"), 1u);
    EXPECT_EQ(japanese.session.SearchStage(), ContainsTextIgnoringCase);

    // Stored with CR LF, the text is written to the file with a bare LF, as the expected bytes
    // below show.
    EXPECT_TRUE(western.session.storeShownText("Cr\xE8me\r\nbr\xFBl\xE9" "e"));
    EXPECT_EQ(western.session.Modified(), 1);
    EXPECT_EQ(japanese.session.Modified(), 0);
    EXPECT_TRUE(japanese.session.storeShownText("\x82\xA4"));
    // A save clears only its own session's Modified flag; the Japanese session still reports 1.
    ASSERT_TRUE(western.session.SaveData().ok());
    EXPECT_EQ(western.session.Modified(), 0);
    EXPECT_EQ(japanese.session.Modified(), 1);
    ASSERT_TRUE(japanese.session.SaveData().ok());

    EXPECT_EQ(western.tableOnDisk(), tableOf({"Bread", "Cr\xE8me\nbr\xFBl\xE9" "e", "Soup"}).fileBytes());
    EXPECT_EQ(japanese.tableOnDisk(), tableOf({"\x82\xA0", "\x82\xA4", "x"}).fileBytes());
}

TEST(TableSession, ReferenceNumbersAreParsedAndClampedBelowTheCount)
{
    struct Case {
        const char* typed;
        std::optional<std::string> boxAfterwards;
        std::uint32_t entry;
    };
    // With 62187 entries the last index is 62186. Numbers above it and "-1" end there with the box
    // rewritten. Text that is no number, a trailing space, an empty box and a number too large to
    // read give 0, also rewritten. "$10" reads as hexadecimal 16. A leading space, a sign or
    // leading zeros are read without rewriting the box.
    const Case cases[] = {
        {"70000", "62186", 62186}, {"62186", std::nullopt, 62186}, {"-1", "62186", 62186},
        {"abc", "0", 0},           {"12 ", "0", 0},                {"", "0", 0},
        {"$10", std::nullopt, 16}, {" 16", std::nullopt, 16},      {"-0", std::nullopt, 0},
        {"+7", std::nullopt, 7},   {"007", std::nullopt, 7},       {"99999999999", "0", 0},
    };
    SessionOverFolder game(CodePageId::Windows1252, numberedTable(62187));
    ASSERT_TRUE(game.session.LoadData().ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Every case starts from entry 5, so a result of 0 or 62186 is a real move.
        game.session.parseReferenceNumber("5");
        EXPECT_EQ(game.session.parseReferenceNumber(c.typed), c.boxAfterwards);
        EXPECT_EQ(game.session.CurrentIndex(), c.entry);
        // Parsing alone shows nothing: a change still goes to the entry shown before.
        EXPECT_EQ(game.session.shownEntry(), 0u);
    }
}

TEST(TableSession, AChangeGoesIntoTheShownEntryNotTheParsedOne)
{
    SessionOverFolder game(CodePageId::Windows1252, numberedTable(4));
    ASSERT_TRUE(game.session.LoadData().ok());
    // The current index becomes 2 but entry 0 stays shown, so the store below lands in entry 0.
    game.session.parseReferenceNumber("2");
    ASSERT_TRUE(game.session.storeShownText("changed"));
    EXPECT_EQ(game.session.table().textBytes(0), "changed");
    EXPECT_EQ(game.session.table().textBytes(2), "text 2");

    ASSERT_TRUE(game.session.showCurrentEntry());
    ASSERT_TRUE(game.session.storeShownText("two"));
    EXPECT_EQ(game.session.table().textBytes(2), "two");
    // Only entries that received a store carry a patch mark; entry 1 never did.
    EXPECT_EQ(game.session.table().PatchMark(1), 0);
}

TEST(TableSession, WithoutATableNothingIsShownStoredOrWritten)
{
    // No LoadData succeeds here, so every call that needs entries fails and no file is created,
    // though TlkPath is still built from the folder.
    TableSession session(FileSystem::real(), codePage(CodePageId::Windows1252));
    TempFolder folder;
    session.setTlkFolder(folder.path() + "/");

    EXPECT_FALSE(session.LoadData().ok());
    EXPECT_EQ(session.TlkPath(), folder.path() + "/dialog.tlk");
    EXPECT_FALSE(session.lastEntry());
    EXPECT_FALSE(session.showCurrentEntry());
    EXPECT_FALSE(session.storeShownText("typed"));
    EXPECT_EQ(session.Modified(), 0);
    EXPECT_FALSE(session.SaveData().ok());
    EXPECT_FALSE(fileExists(folder / "dialog.tlk"));
}

TEST(TableSession, AFailedLoadOrSaveChangesNothing)
{
    SessionOverFolder game(CodePageId::Windows1252, numberedTable(3));
    ASSERT_TRUE(game.session.LoadData().ok());
    ASSERT_TRUE(game.changeEntry("2", "kept"));

    // With a folder holding no table, load and save both fail, and the table, index, shown entry
    // and Modified flag stay as before.
    game.session.setTlkFolder(game.folder / "missing/");
    EXPECT_FALSE(game.session.LoadData().ok());
    EXPECT_FALSE(game.session.SaveData().ok());
    EXPECT_EQ(game.session.Modified(), 1);
    EXPECT_EQ(game.session.CurrentIndex(), 2u);
    EXPECT_EQ(game.session.shownEntry(), 2u);
    EXPECT_EQ(game.session.table().textBytes(2), "kept");

    // A reload keeps Modified: the changes were never written.
    game.session.setTlkFolder(game.folder.path() + "/");
    ASSERT_TRUE(game.session.LoadData().ok());
    EXPECT_EQ(game.session.table().textBytes(2), "text 2");
    EXPECT_EQ(game.session.Modified(), 1);
    // A successful load also puts the current index back at 0.
    EXPECT_EQ(game.session.CurrentIndex(), 0u);
}

TEST(TableSession, SearchNextGoesOnAtTheStageOfTheLastMatch)
{
    SessionOverFolder game(CodePageId::Windows1252, tableOf({"x", "an abc here", "ABC", "abc", "ABC again"}));
    ASSERT_TRUE(game.session.LoadData().ok());

    // Entries 1, 2 and 4 contain the text once case is ignored, but entry 3 equals it exactly and
    // wins.
    EXPECT_EQ(search(game.session, "abc"), 3u); // the exact match first
    EXPECT_EQ(game.session.SearchStage(), ExactText);
    EXPECT_EQ(searchNext(game.session), 4u); // no later exact match: widens from the next entry
    EXPECT_EQ(game.session.SearchStage(), ContainsTextIgnoringCase);
    // No entry after 4 contains the text, so nothing is found and the index stays at the last
    // match.
    EXPECT_EQ(searchNext(game.session), std::nullopt);
    EXPECT_EQ(game.session.CurrentIndex(), 4u);

    game.session.parseReferenceNumber("0");
    EXPECT_EQ(searchNext(game.session), 1u); // never narrower than the last match
    EXPECT_EQ(game.session.SearchStage(), ContainsTextIgnoringCase);
    EXPECT_EQ(search(game.session, "ABC"), 2u); // a new search starts narrow at the current entry
    EXPECT_EQ(game.session.SearchStage(), ExactText);
    // The search began at entry 1, where the previous match left the index, and its match at entry
    // 2 is shown as well.
    EXPECT_EQ(game.session.SearchStart(), 1u);
    EXPECT_EQ(game.session.shownEntry(), 2u);
}

TEST(TableSession, APatchImportEndsAtEntryZeroEvenWhenRefused)
{
    SessionOverFolder game(CodePageId::Windows1252, numberedTable(3));
    ASSERT_TRUE(game.session.LoadData().ok());
    ASSERT_TRUE(game.changeEntry("2", "two"));

    const std::string patch = game.folder / "changes.pat";
    // The export writes the marked entry and clears its mark.
    ASSERT_TRUE(game.session.exportPatch(patch).ok());
    EXPECT_EQ(game.session.table().PatchMark(2), 0);

    // A one-byte file cannot hold a patch record, so the import is refused, yet the index and the
    // shown entry still go to 0.
    writeFile(game.folder / "short.pat", "\x01");
    EXPECT_FALSE(game.session.importPatch(game.folder / "short.pat").ok());
    EXPECT_EQ(game.session.CurrentIndex(), 0u);
    EXPECT_EQ(game.session.shownEntry(), 0u);

    // The index is moved to 1 first, so that the successful import's return to 0 can be seen; the
    // import marks entry 2 again.
    game.session.parseReferenceNumber("1");
    ASSERT_TRUE(game.session.importPatch(patch).ok());
    EXPECT_EQ(game.session.CurrentIndex(), 0u);
    EXPECT_EQ(game.session.table().PatchMark(2), 1);
    EXPECT_EQ(game.session.Modified(), 1); // as the typing left it: an import neither sets nor clears it
}

namespace {

// Writes down what a view of the session hears, with the entry shown at that moment.
struct HeardEvents : SessionListener {
    // A reference, so every callback reads the session's state at that moment; the listener must
    // not outlive the session.
    const TableSession& session;
    std::vector<std::string> heard;

    explicit HeardEvents(const TableSession& observed) : session(observed) {}
    // Records the entry shown at the time of the call, or none when the session shows no entry.
    void entryShown() override
    {
        const auto shown = session.shownEntry();
        heard.push_back("shown " + (shown ? std::to_string(*shown) : std::string("none")));
    }
    void entryChanged(std::uint32_t entry) override { heard.push_back("stored " + std::to_string(entry)); }
    // Records the count of changed entries, which tells whether the table still differs from the
    // one read.
    void tableChanged(TableChange) override { heard.push_back("table " + std::to_string(session.changedEntryCount())); }
    void referenceChanged() override
    {
        // Null while no reference is set; that case is recorded as none.
        const ReferenceComparison* comparison = session.referenceComparison();
        heard.push_back("reference " + (comparison ? std::to_string(comparison->differingCount()) : std::string("none")));
    }
    // Returns what was heard since the last call and empties the list, so each expectation sees
    // only the events of its own steps.
    std::vector<std::string> take() { return std::exchange(heard, {}); }
};

using Heard = std::vector<std::string>;

} // namespace

TEST(TableSession, ListenersHearEveryMoveEveryStoreAndEveryChangeOfTheTable)
{
    SessionOverFolder game(CodePageId::Windows1252, tableOf({"a", "b", "abc", "d"}));
    HeardEvents events(game.session);
    game.session.addListener(events);

    ASSERT_TRUE(game.session.LoadData().ok());
    // A load reports the table change first and then the entry it shows, entry 0.
    EXPECT_EQ(events.take(), (Heard {"table 0", "shown 0"}));
    EXPECT_TRUE(game.session.goToEntry(3));
    EXPECT_FALSE(game.session.goToEntry(4)); // beyond the last entry: nothing moves
    EXPECT_EQ(game.session.CurrentIndex(), 3u);
    EXPECT_EQ(events.take(), (Heard {"shown 3"}));
    ASSERT_TRUE(game.session.storeShownText("D"));
    ASSERT_TRUE(game.session.storeShownText("DD"));
    EXPECT_EQ(game.session.changedEntryCount(), 1u); // one entry, stored twice
    game.session.parseReferenceNumber("1"); // parsing alone shows nothing
    EXPECT_EQ(events.take(), (Heard {"stored 3", "stored 3"}));
    EXPECT_TRUE(game.session.showCurrentEntry());
    EXPECT_EQ(search(game.session, "ABC"), 2u);
    // showCurrentEntry reports entry 1, then the search shows its match at entry 2.
    EXPECT_EQ(events.take(), (Heard {"shown 1", "shown 2"}));

    const std::string patch = game.folder / "changes.pat";
    ASSERT_TRUE(game.session.exportPatch(patch).ok());
    // The export clears the marks; entry 3 still differs from the table as read.
    EXPECT_EQ(events.take(), (Heard {"table 1"}));
    EXPECT_FALSE(game.session.exportPatch(game.folder / "missing/x.pat").ok());
    EXPECT_EQ(events.take(), Heard {}); // a failed export changed no mark
    ASSERT_TRUE(game.session.importPatch(patch).ok());
    // The import reports a table change and then shows entry 0; entry 3 still differs from the
    // table as read, so the count stays 1.
    EXPECT_EQ(events.take(), (Heard {"table 1", "shown 0"}));

    game.session.setTlkFolder(game.folder / "missing/");
    EXPECT_FALSE(game.session.LoadData().ok());
    EXPECT_EQ(events.take(), Heard {}); // a failed load changed nothing

    // Once removed, the listener hears nothing, as the move below checks.
    game.session.removeListener(events);
    EXPECT_TRUE(game.session.goToEntry(1));
    EXPECT_EQ(events.take(), Heard {});
}

// The comparison is told of every change before any view is, so that a view reads it up to date.
TEST(TableSession, TheReferenceIsComparedThroughEveryChangeAndOutlastsALoad)
{
    SessionOverFolder game(CodePageId::Windows1252, tableOf({"Hello", "Good day", "same"}));
    ASSERT_TRUE(game.session.LoadData().ok());
    HeardEvents events(game.session);
    game.session.addListener(events);
    writeFile(game.folder / "reference.tlk", tableOf({"Hello", "Bonjour"}).fileBytes());
    auto reference = std::make_unique<ReferenceTable>(game.folder / "reference.tlk", codePage(CodePageId::Windows1252));
    ASSERT_TRUE(reference->read(FileSystem::real()).ok());
    game.session.setReference(std::move(reference));
    EXPECT_EQ(events.take(), Heard {"reference 2"}); // entry 2 has no reference text
    // Asks the session for the comparison on each call, so it reads the state after every change.
    const auto differing = [&] { return game.session.referenceComparison()->differingCount(); };

    // Entry 1 now equals its reference text, which leaves only entry 2, with no reference text,
    // differing.
    ASSERT_TRUE(game.changeEntry("1", "Bonjour"));
    EXPECT_EQ(differing(), 1u);
    EXPECT_TRUE(game.session.referenceComparison()->isSame(1));
    ASSERT_TRUE(game.session.undoChange());
    EXPECT_EQ(differing(), 2u);
    ASSERT_TRUE(game.session.redoChange());
    EXPECT_EQ(differing(), 1u);
    // The two new entries have no reference text, so the count goes from 1 to 3.
    ASSERT_TRUE(game.session.addEntries(2).ok());
    EXPECT_EQ(differing(), 3u);
    // Entry 1 goes back to "Good day", which differs from "Bonjour" again: 4.
    EXPECT_EQ(game.session.revertEntries(std::vector<std::uint32_t> {1}), 1u);
    EXPECT_EQ(differing(), 4u);

    // A load keeps the reference and compares the table read.
    events.take();
    writeFile(game.folder / "dialog.tlk", tableOf({"Hello", "Bonjour", "x", "y"}).fileBytes());
    // Entries 0 and 1 of the table read equal the reference; entries 2 and 3 have none, giving 2.
    ASSERT_TRUE(game.session.LoadData().ok());
    ASSERT_NE(game.session.reference(), nullptr);
    EXPECT_EQ(differing(), 2u);

    game.session.setReference(nullptr);
    EXPECT_EQ(game.session.reference(), nullptr);
    // The load reports its table change and shown entry, and clearing the reference reports none.
    EXPECT_EQ(events.take(), (Heard {"table 0", "shown 0", "reference none"}));
    game.session.removeListener(events);
}

TEST(TableSession, AnEmptyTableLeavesNoEntryShownAndSaysSo)
{
    SessionOverFolder game(CodePageId::Windows1252, numberedTable(2));
    HeardEvents events(game.session);
    game.session.addListener(events);
    ASSERT_TRUE(game.session.LoadData().ok());
    // The table is replaced by one with no entries; after this load no entry is shown and going to
    // entry 0 is refused.
    writeFile(game.folder / "dialog.tlk", TableBuilder().fileBytes());
    ASSERT_TRUE(game.session.LoadData().ok());
    EXPECT_EQ(events.take(), (Heard {"table 0", "shown 0", "table 0", "shown none"}));
    EXPECT_FALSE(game.session.goToEntry(0));
    game.session.removeListener(events);
}
