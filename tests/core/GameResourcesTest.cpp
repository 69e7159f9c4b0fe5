// Reading a game's resources: every archive form and every resource version from generated game
// folders, the uses and dialog neighbourhoods they give, the cache, and the bad input a game can hold.
#include "resources/GameFolder.h"
#include "resources/UseIndexer.h"
#include "resources/UseWording.h"
#include "support/FailingFileSystem.h"
#include "support/GameFolderBuilder.h"

#include <gtest/gtest.h>

namespace tw::testing {
namespace {

using enum ResourceType;

// Dialog GUARD2 (spoken by creature GUARD2): state 0 (entry 100) offers reply 101 (with journal
// 102) to state 1 and reply 103 that ends; state 1 (entry 104) leads on to OLDDLG's state 0.
// OLDDLG (header without interrupt flags, spoken by the area actor HERMIT) says entry 105, and a
// stale reply number (flag unset) that is no use.
std::string guardDialog()
{
    // The states give entry text, first transition and transition count, so state 0 owns
    // transitions 0 and 1 and state 1 owns transition 2. The third transition names its next
    // dialog as "olddlg" in lower case, and the neighbourhood test expects it to resolve to
    // OLDDLG, so dialog names are matched whatever their case.
    return dialogBytes({{100, 0, 2}, {104, 2, 1}},
                       {{WithReply | WithJournal, 101, 102, "GUARD2", 1},
                        {WithReply | EndsDialog, 103, None, "", 0},
                        {WithReply, 106, None, "olddlg", 0}});
}

std::string hermitDialog()
{
    // Its one transition has EndsDialog but no WithReply, so the reply number 999 it carries is
    // expected to give no use.
    return dialogBytes({{105, 0, 1}}, {{EndsDialog, 999, None, "", 0}}, true);
}

// Builds one game with four archives in KEY order (dialogs, creatures, items, places) and one
// loose override file. The damage cases below pick archives and resources by these positions, so
// reordering them changes what those cases damage. Each archive pairs the path the KEY lists, with
// backslashes, against the path written on disk, whose case differs. The archives hold 2 + 5 + 5 +
// 5 = 17 resources, and the loose file makes 18, the count the first test expects read.
GameFolderBuilder fullGame()
{
    GameFolderBuilder game;
    // This archived GUARD2 dialog, with its single entry 900, is the copy that the loose
    // guard2.dlg replaces; its entry is still described but is not among the used entries.
    game.archive({"data\\Dialogs.bif", "data/DIALOGS.BIF", ArchiveForm::Plain,
                  {{"GUARD2", Dialog, dialogBytes({{900}}, {})}, {"OLDDLG", Dialog, hermitDialog()}}});
    game.archive({"data\\Creatures.bif", "data/creatures.bif", ArchiveForm::BlockCompressed,
                  {{"GUARD2", Creature, creatureBytes(CreatureV10, 200, 201, {202, None, 203}, "GUARD2")},
                   {"CRE12", Creature, creatureBytes(CreatureV12, 210, None, {}, "")},
                   {"CRE90", Creature, creatureBytes(CreatureV90, 220, None, {}, "")},
                   {"CRE22", Creature, creatureBytes(CreatureV22, 230, None, {None, 231}, "")},
                   {"HERMIT", Creature, creatureBytes(CreatureV10, 240, None, {}, "")}}});
    // Written whole-compressed under a .cbf name while the KEY still lists data\\Items.bif; uses
    // found here carry the KEY's path as their origin.
    game.archive({"data\\Items.bif", "data/Items.cbf", ArchiveForm::WholeCompressed,
                  {{"SWORD01", Item, itemBytes("V1  ", 300, 301, 302, 303)},
                   {"TALKER", Item, itemBytes("V1.1", None, 310, None, None, 311)},
                   {"ITEM20", Item, itemBytes("V2.0", None, 320, None, 321)},
                   {"SPELL1", Spell, spellBytes("V1  ", 400, None, 401, None)},
                   {"SPELL2", Spell, spellBytes("V2.0", 410, 411, None, 412)}}});
    // AR0100's actors tie HERMIT to OLDDLG, which is where OLDDLG's speaker comes from; GUARD2's
    // actor names no dialog. The map note built with false is the one expected to give no use.
    game.archive({"data\\Places.bif", "data/places.bif", ArchiveForm::Plain,
                  {{"SHOP10", Store, storeBytes("V1.0", 500, {501, 502})},
                   {"SHOP11", Store, storeBytes("V1.1", 510, {}, {None, 511})},
                   {"SHOP90", Store, storeBytes("V9.0", 520, {521})},
                   {"AR0100", Area, areaBytes("V1.0", {{{"HERMIT", "OLDDLG"}, {"GUARD2", ""}}, {600}, {601}, {{602, 603}},
                                                       {604}, {{605}, {606, false}}})},
                   {"AR0200", Area, areaBytes("V9.1", {{}, {610}, {}, {}, {}, {{611}}})}}});
    // Written into the override folder under a lower-case name; it is reported as GUARD2.DLG with
    // origin "override" and takes the place of the archived GUARD2.
    game.loose("guard2.dlg", guardDialog());
    return game;
}

// Each test gets its own temporary folder holding the game and a cache folder beside it. Opening
// twice with the same folders is how the cache tests see a cache made by an earlier opening.
class GameResources : public ::testing::Test {
protected:
    // Writes the builder's game into the fixture folder and indexes it.
    std::unique_ptr<GameUses> open(const GameFolderBuilder& game)
    {
        game.writeTo(folder / "game");
        return openWritten();
    }

    // A failed opening is only a non-fatal expectation here, so the returned pointer may be null
    // and callers assert on it. fromCache is overwritten on each call with whether that opening
    // came from the cache.
    std::unique_ptr<GameUses> openWritten(FileSystem& files = FileSystem::real())
    {
        UseIndexer indexer(files, folder / "game", folder / "cache");
        std::unique_ptr<GameUses> uses;
        const Result opened = indexer.open(uses);
        EXPECT_TRUE(opened.ok()) << opened.reason();
        fromCache = indexer.readFromCache();
        return uses;
    }

    // Gives the wording of every use of one entry, in the order usesOf returns them, so a test can
    // compare the whole list at once.
    static std::vector<std::string> described(const GameUses& uses, std::uint32_t entry)
    {
        std::vector<std::string> words;
        for (const Use& use : uses.usesOf(entry))
            words.push_back(describeUse(use));
        return words;
    }

    TempFolder folder;
    bool fromCache = false;
};

TEST_F(GameResources, EveryFieldOfEveryVersionAndArchiveFormIsAUse)
{
    const std::unique_ptr<GameUses> uses = open(fullGame());
    ASSERT_TRUE(uses);
    const std::vector<std::pair<std::uint32_t, std::string>> expected = {
        {100, "spoken by GUARD2 in dialog GUARD2.DLG, state 0"},
        {101, "reply to state 0 in dialog GUARD2.DLG, transition 0"},
        {102, "journal text of the reply to state 0 in dialog GUARD2.DLG, transition 0"},
        {104, "spoken by GUARD2 in dialog GUARD2.DLG, state 1"},
        {105, "spoken by HERMIT in dialog OLDDLG.DLG, state 0"},
        {200, "name of creature GUARD2.CRE"},
        {201, "short name of creature GUARD2.CRE"},
        {203, "sound set line 2 in creature GUARD2.CRE"},
        {210, "name of creature CRE12.CRE"},
        {220, "name of creature CRE90.CRE"},
        {231, "sound set line 1 in creature CRE22.CRE"},
        {300, "unidentified name of item SWORD01.ITM"},
        {301, "name of item SWORD01.ITM"},
        {302, "unidentified description of item SWORD01.ITM"},
        {303, "description of item SWORD01.ITM"},
        {311, "conversable label of item TALKER.ITM"},
        {321, "description of item ITEM20.ITM"},
        {400, "name of spell SPELL1.SPL"},
        {411, "identified name of spell SPELL2.SPL"},
        {412, "identified description of spell SPELL2.SPL"},
        {502, "name of drink 1 in store SHOP10.STO"},
        {511, "sale trigger of item for sale 1 in store SHOP11.STO"},
        {521, "name of drink 0 in store SHOP90.STO"},
        {600, "info text of region 0 in area AR0100.ARE"},
        {601, "lockpick message of container 0 in area AR0100.ARE"},
        {602, "lockpick message of door 0 in area AR0100.ARE"},
        {603, "speaker name of door 0 in area AR0100.ARE"},
        {604, "rest interruption text 0 in area AR0100.ARE"},
        {605, "map note 0 in area AR0100.ARE"},
        {610, "info text of region 0 in area AR0200.ARE"},
        {611, "map note 0 in area AR0200.ARE"},
        {900, "line of dialog GUARD2.DLG, state 0 (only in the copy in data\\Dialogs.bif, which override/ replaces)"},
    };
    // Each listed entry must have exactly one use with exactly these words; a second use of the
    // same entry fails the comparison.
    for (const auto& [entry, words] : expected)
        EXPECT_EQ(described(*uses, entry), std::vector<std::string> {words}) << "entry " << entry;
    // A reply without its flag, a note in the area's own text and a slot left empty name nothing.
    for (const std::uint32_t nothing : {999u, 606u, None})
        EXPECT_TRUE(uses->usesOf(nothing).empty()) << nothing;

    // The loose copy in override wins over the archived one, so the use it gives is not marked
    // replaced.
    const Use spoken = uses->usesOf(100).at(0);
    EXPECT_EQ(spoken.origin, "override");
    EXPECT_FALSE(spoken.replaced);
    EXPECT_EQ(uses->usesOf(300).at(0).origin, "data\\Items.bif");
    // 18 counts all 17 archived resources, the replaced GUARD2 copy among them, plus the loose
    // file.
    EXPECT_EQ(uses->report().read, 18u);
    EXPECT_TRUE(uses->report().problems.empty());

    // The replaced copy's entry is no use of the game.
    const std::vector<std::uint32_t> used = uses->usedEntries();
    // binary_search needs usedEntries in ascending order, which these checks rely on.
    EXPECT_FALSE(std::binary_search(used.begin(), used.end(), 900u));
    EXPECT_TRUE(std::binary_search(used.begin(), used.end(), 611u));
}

TEST_F(GameResources, ADialogStateKnowsWhatLeadsToItAndWhereItsRepliesGo)
{
    const std::unique_ptr<GameUses> uses = open(fullGame());
    ASSERT_TRUE(uses);
    // State 1 is reached only by transition 0 of state 0, so its one lead-in is state 0 with entry
    // 100 and reply 101.
    const std::optional<DialogNeighbourhood> first = uses->neighbourhoodOf("GUARD2", 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->line.text, 104u);
    ASSERT_EQ(first->leadIns.size(), 1u);
    EXPECT_EQ(first->leadIns[0].from.dialog, "GUARD2");
    EXPECT_EQ(first->leadIns[0].from.state, 0);
    EXPECT_EQ(first->leadIns[0].from.text, 100u);
    EXPECT_EQ(first->leadIns[0].reply, 101u);
    // Transition 2 is state 1's only reply and leads to OLDDLG state 0, whose entry is 105.
    ASSERT_EQ(first->replies.size(), 1u);
    EXPECT_EQ(first->replies[0].reply, 106u);
    ASSERT_TRUE(first->replies[0].next);
    EXPECT_EQ(first->replies[0].next->dialog, "OLDDLG");
    EXPECT_EQ(first->replies[0].next->text, 105u);

    // No transition targets GUARD2 state 0. The ending reply carries an empty dialog, so it is no
    // lead-in and has no next state.
    const std::optional<DialogNeighbourhood> start = uses->neighbourhoodOf("GUARD2", 0);
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->leadIns.empty());
    ASSERT_EQ(start->replies.size(), 2u);
    EXPECT_EQ(start->replies[0].journal, 102u);
    EXPECT_EQ(start->replies[1].reply, 103u);
    EXPECT_FALSE(start->replies[1].next);

    // The lead-in to OLDDLG comes across dialogs, from GUARD2 state 1 through transition 2.
    const std::optional<DialogNeighbourhood> hermit = uses->neighbourhoodOf("OLDDLG", 0);
    ASSERT_TRUE(hermit);
    ASSERT_EQ(hermit->leadIns.size(), 1u);
    EXPECT_EQ(hermit->leadIns[0].from.text, 104u);
    // A state number past the dialog's states gives no neighbourhood rather than an error; the
    // speaker of OLDDLG is known from the area actor alone.
    EXPECT_FALSE(uses->neighbourhoodOf("GUARD2", 7));
    EXPECT_EQ(uses->speakersOf("OLDDLG"), std::vector<std::string> {"HERMIT"});
}

TEST_F(GameResources, TheCacheIsReadWhileTheGameIsUnchangedAndMadeAgainWhenItChanges)
{
    // The first opening must scan the game, as no cache exists yet.
    const std::unique_ptr<GameUses> built = open(fullGame());
    ASSERT_TRUE(built);
    EXPECT_FALSE(fromCache);
    // A second opening of the unchanged game is read from the cache and must give the same words,
    // neighbourhoods and read count.
    const std::unique_ptr<GameUses> cached = openWritten();
    ASSERT_TRUE(cached);
    EXPECT_TRUE(fromCache);
    EXPECT_EQ(described(*cached, 100), described(*built, 100));
    EXPECT_EQ(cached->neighbourhoodOf("GUARD2", 1)->replies.size(), 1u);
    EXPECT_EQ(cached->report().read, built->report().read);
    // The cache lives in the separate cache folder, not inside the game folder.
    EXPECT_FALSE(fileExists(folder / "game/cache"));

    // A new override file changes the game, so the next opening scans again and finds the new
    // item.
    writeFile(folder / "game/override/NEWITEM.itm", itemBytes("V1  ", None, 700, None, None));
    const std::unique_ptr<GameUses> rebuilt = openWritten();
    ASSERT_TRUE(rebuilt);
    EXPECT_FALSE(fromCache);
    EXPECT_EQ(described(*rebuilt, 700), std::vector<std::string> {"name of item NEWITEM.ITM"});

    // A damaged cache file is made again, not trusted.
    UseIndexer indexer(FileSystem::real(), folder / "game", folder / "cache");
    writeFile(indexer.cachePath(), "not a database");
    // The damaged cache is not read, so this opening scans the game again.
    EXPECT_TRUE(openWritten());
    EXPECT_FALSE(fromCache);
    // The cache rewritten by that scan is read on the next opening.
    EXPECT_TRUE(openWritten());
    EXPECT_TRUE(fromCache);
}

TEST_F(GameResources, ACacheThatCannotBeWrittenStillGivesTheIndex)
{
    fullGame().writeTo(folder / "game");
    FailingFileSystem files;
    // The first rename made through this file system fails with a permission error.
    files.fail(FileCall::Rename, 1, EACCES);
    UseIndexer indexer(files, folder / "game", folder / "cache");
    std::unique_ptr<GameUses> uses;
    const Result opened = indexer.open(uses);
    // Failing to store the cache turns the result into a warning, not an error, and the scanned
    // index is still handed back.
    EXPECT_TRUE(opened.isWarning()) << opened.reason();
    ASSERT_TRUE(uses);
    EXPECT_EQ(uses->usesOf(301).size(), 1u);
}

// Each case damages the full game in one way, in what is written or in the written files; the
// rest of the game is still read.
struct Damage {
    const char* name;
    // Changes the builder before it is written, for damage inside resource bytes or the archive
    // layout.
    std::function<void(GameFolderBuilder&)> beforeWriting;
    // Changes the files on disk after writing, such as removing, truncating or rewriting them.
    std::function<void(const GameFolderBuilder&, const std::string& gameFolder)> afterWriting;
    // Expected ScanReport counters; every one left at zero must stay zero.
    std::uint32_t unknownVersion = 0;
    std::uint32_t cutShort = 0;
    std::uint32_t notFound = 0;
    const char* problem = nullptr; // words of the one problem told
    std::uint32_t listedTwice = 0;
};

// Keeps the first keep bytes; a keep past the end leaves the file whole.
void truncateFile(const std::string& path, std::size_t keep)
{
    writeFile(path, readFile(path).substr(0, keep));
}

// No-op hooks for cases that damage only before or only after writing.
void none(GameFolderBuilder&) {}
void asWritten(const GameFolderBuilder&, const std::string&) {}

TEST_F(GameResources, BadInputIsSkippedAndCountedNeverAFailure)
{
    const std::vector<Damage> damages = {
        {"missing archive", none,
         [](const GameFolderBuilder&, const std::string& game) { std::filesystem::remove(game + "/data/places.bif"); },
         0, 0, 5, "archive data\\Places.bif is missing: 5 resources not read"},
        {"locator past the table", none,
         [](const GameFolderBuilder& written, const std::string& game) {
             // A KEY that lists one resource more than the archive's table holds.
             std::vector<GameArchive> archives = written.archives;
             // archives[3] is the places archive. The extra resource goes only into the rewritten
             // KEY, while the archive file on disk keeps its five entries.
             archives[3].resources.push_back({"EXTRA", Item, itemBytes("V1  ", 1, 1, 1, 1)});
             writeFile(game + "/chitin.key", keyBytes(archives));
         },
         0, 0, 1, "chitin.key places 1 resources past the file table of data\\Places.bif"},
        {"compressed archive cut short", none,
         [](const GameFolderBuilder&, const std::string& game) { truncateFile(game + "/data/creatures.bif", 100); }, 0, 0,
         5, "cut short"},
        {"bad zlib stream", none,
         [](const GameFolderBuilder&, const std::string& game) {
             std::string bytes = readFile(game + "/data/Items.cbf");
             // Flips the bytes from 40 to 10 before the end of the whole-compressed items archive,
             // so the stream fails and all 5 of its resources are not found.
             for (std::size_t at = bytes.size() - 40; at < bytes.size() - 10; ++at)
                 bytes[at] = char(bytes[at] ^ 0x55);
             writeFile(game + "/data/Items.cbf", bytes);
         },
         0, 0, 5, "bad zlib stream"},
        {"plain archive ending inside a resource",
         [](GameFolderBuilder& game) { game.archives[3].tableFirst = true; },
         [](const GameFolderBuilder&, const std::string& game) {
             // With the table written first, cutting the last 10 bytes ends the file inside the
             // last resource. That one resource counts as cut short, and no problem message is
             // told.
             const std::string path = game + "/data/places.bif";
             truncateFile(path, readFile(path).size() - 10);
         },
         0, 1, 0, nullptr},
        {"string fields beyond the resource's end",
         [](GameFolderBuilder& game) {
             // Resource 0 of places is SHOP10 and resource 3 is AR0100. Both are cut so that
             // string fields they declare lie past their end, giving 2 cut short.
             std::string& shop = game.archives[3].resources[0].bytes;
             shop.resize(shop.size() - 4);
             std::string& area = game.archives[3].resources[3].bytes;
             area.resize(0x120);
         },
         asWritten, 0, 2, 0, nullptr},
        {"unknown versions",
         [](GameFolderBuilder& game) {
             // Bytes 4 to 7 hold the version: OLDDLG gets V2.0 and CRE12 gets V3.3, neither known
             // for its type, giving 2 unknown versions.
             game.archives[0].resources[1].bytes.replace(4, 4, "V2.0");
             game.archives[1].resources[1].bytes.replace(4, 4, "V3.3");
         },
         asWritten, 2, 0, 0, nullptr},
        {"a resource listed twice in chitin.key", none,
         [](const GameFolderBuilder& written, const std::string& game) {
             std::vector<GameArchive> archives = written.archives;
             // SWORD01, the items archive's first resource, is listed again after the table's last
             // entry.
             archives[2].resources.push_back(archives[2].resources[0]);
             writeFile(game + "/chitin.key", keyBytes(archives));
         },
         // Its second place is past the archive's table, and the first is no longer used.
         0, 0, 1, "past the file table of data\\Items.bif", 1},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        TempFolder place;
        // Every case starts from a fresh full game in its own folder, so damage never carries over
        // between cases.
        GameFolderBuilder game = fullGame();
        const std::string gameFolder = place / "game";
        damage.beforeWriting(game);
        game.writeTo(gameFolder);
        damage.afterWriting(game, gameFolder);
        UseIndexer indexer(FileSystem::real(), gameFolder, place / "cache");
        std::unique_ptr<GameUses> uses;
        const Result opened = indexer.open(uses);
        // No damage may fail the opening itself; each shows only in the report.
        ASSERT_TRUE(opened.ok()) << opened.reason();
        const ScanReport& report = uses->report();
        EXPECT_EQ(report.unknownVersion, damage.unknownVersion);
        EXPECT_EQ(report.cutShort, damage.cutShort);
        EXPECT_EQ(report.notFound, damage.notFound);
        EXPECT_EQ(report.listedTwice, damage.listedTwice);
        // Only a substring of the single problem message is checked.
        if (damage.problem) {
            ASSERT_EQ(report.problems.size(), 1u);
            EXPECT_NE(report.problems[0].find(damage.problem), std::string::npos) << report.problems[0];
        } else {
            EXPECT_TRUE(report.problems.empty()) << report.problems[0];
        }
        // The loose file is read whatever became of the archives.
        EXPECT_EQ(uses->usesOf(100).size(), 1u);
    }
}

TEST_F(GameResources, AReplyInTheRangesOfSeveralStatesIsOfferedByTheFirst)
{
    GameFolderBuilder game;
    // State 0 owns transitions 1 to 3. State 1 starts at 0 with a count of 0xFFFFFFFF that runs
    // past the last transition, and state 2 owns transition 3. So transition 0 is offered only by
    // state 1, transitions 1 to 3 by state 0 as the lowest-numbered, and transition 4 by state 1,
    // as offeredBy expects.
    game.loose("OVERLAP.DLG", dialogBytes({{10, 1, 3}, {11, 0, 0xFFFFFFFF}, {12, 3, 1}},
                                          {{WithReply, 20, None, "OVERLAP", 0},
                                           {WithReply, 21, None, "OVERLAP", 0},
                                           {WithReply, 22, None, "OVERLAP", 0},
                                           {WithReply, 23, None, "OVERLAP", 0},
                                           {WithReply, 24, None, "OVERLAP", 0}}));
    const std::unique_ptr<GameUses> uses = open(game);
    ASSERT_TRUE(uses);
    const std::vector<std::pair<std::uint32_t, std::int32_t>> offeredBy = {{20, 1}, {21, 0}, {22, 0}, {23, 0}, {24, 1}};
    for (const auto& [reply, state] : offeredBy) {
        const std::vector<Use> found = uses->usesOf(reply);
        ASSERT_EQ(found.size(), 1u) << reply;
        EXPECT_EQ(found[0].state, state) << reply;
    }
    // State 0's replies are its own three transitions, and all five transitions lead back to state
    // 0, giving five lead-ins.
    EXPECT_EQ(uses->neighbourhoodOf("OVERLAP", 0)->replies.size(), 3u);
    EXPECT_EQ(uses->neighbourhoodOf("OVERLAP", 0)->leadIns.size(), 5u);
}

TEST_F(GameResources, AFolderWithoutChitinKeyIsNoGame)
{
    std::filesystem::create_directories(folder / "game");
    UseIndexer indexer(FileSystem::real(), folder / "game", folder / "cache");
    std::unique_ptr<GameUses> uses;
    // An empty folder has no chitin.key, so opening gives NotFound and no index, and
    // findGameFolder finds no game above it either.
    const Result opened = indexer.open(uses);
    EXPECT_EQ(opened.kind(), ResultKind::NotFound);
    EXPECT_FALSE(uses);
    EXPECT_FALSE(findGameFolder(FileSystem::real(), folder / "game/dialog.tlk"));

    // A KEY that is cut short is refused, not half read.
    fullGame().writeTo(folder / "game");
    // Keeps only 0x30 bytes of the KEY, so the whole opening is refused and no index is given.
    truncateFile(folder / "game/chitin.key", 0x30);
    EXPECT_EQ(indexer.open(uses).kind(), ResultKind::Refused);
    EXPECT_FALSE(uses);
}

TEST_F(GameResources, AFailingReadAnywhereIsToldAndNeverCrashes)
{
    fullGame().writeTo(folder / "game");
    // A first opening with no failure counts the reads a full scan makes, which must be more than
    // 10.
    FailingFileSystem counting;
    {
        UseIndexer indexer(counting, folder / "game", folder / "cache");
        std::unique_ptr<GameUses> uses;
        ASSERT_TRUE(indexer.open(uses).ok());
    }
    const int reads = counting.count(FileCall::Read);
    ASSERT_GT(reads, 10);
    // Fails each read in turn with EIO, from the first to the last one counted.
    for (int failing = 1; failing <= reads; ++failing) {
        SCOPED_TRACE(failing);
        // A fresh cache folder each time keeps every run a full scan rather than a cache read.
        TempFolder cache;
        FailingFileSystem files;
        files.fail(FileCall::Read, failing, EIO);
        UseIndexer indexer(files, folder / "game", cache.path());
        std::unique_ptr<GameUses> uses;
        const Result opened = indexer.open(uses);
        // Either the whole index is refused (chitin.key unreadable), or it is given with the
        // resources that could not be read told.
        if (!opened.ok()) {
            // The only failure allowed is a file system one, with no index.
            EXPECT_EQ(opened.kind(), ResultKind::FileSystem) << opened.reason();
            EXPECT_FALSE(uses);
        } else {
            ASSERT_TRUE(uses);
            // A read failing inside the scan must leave at least one problem in the report.
            EXPECT_FALSE(uses->report().problems.empty());
        }
    }
}

TEST_F(GameResources, TheGameFolderIsFoundUpFromTheTableWhateverTheCaseOfItsNames)
{
    GameFolderBuilder game = fullGame();
    // The KEY and the override folder are written with other cases than the rest of the game uses.
    game.keyName = "CHITIN.KEY";
    game.overrideName = "Override";
    game.writeTo(folder / "game");
    std::filesystem::create_directories(folder / "game/lang/en_US");
    writeFile(folder / "game/lang/en_US/dialog.tlk", "");
    // findGameFolder walks up from the table through lang/en_US to the folder holding the KEY.
    EXPECT_EQ(findGameFolder(FileSystem::real(), folder / "game/lang/en_US/dialog.tlk"), folder / "game");
    EXPECT_EQ(defaultTablePath(FileSystem::real(), folder / "game"), folder / "game/lang/en_US/dialog.tlk");
    std::filesystem::create_directories(folder / "game/lang/fr_FR");
    writeFile(folder / "game/lang/fr_FR/dialog.tlk", "");
    // With two language tables neither is chosen, and a table in the game folder itself is chosen
    // over both, whatever its case.
    EXPECT_FALSE(defaultTablePath(FileSystem::real(), folder / "game"));
    writeFile(folder / "game/Dialog.TLK", "");
    EXPECT_EQ(defaultTablePath(FileSystem::real(), folder / "game"), folder / "game/Dialog.TLK");

    const std::unique_ptr<GameUses> uses = openWritten();
    ASSERT_TRUE(uses);
    // The loose dialog is found in the capitalised Override folder.
    EXPECT_EQ(uses->usesOf(100).at(0).origin, "override");
}

TEST_F(GameResources, ProgressIsToldAndCancellingStopsTheScan)
{
    GameArchive many {"data\\Many.bif", "data/many.bif", ArchiveForm::Plain, {}};
    // 600 items with entries 0 to 599, enough for progress to be told more than once.
    for (int n = 0; n < 600; ++n)
        many.resources.push_back({"ITEM" + std::to_string(n), Item, itemBytes("V1  ", None, std::uint32_t(n), None, None)});
    GameFolderBuilder game;
    game.archive(many).writeTo(folder / "game");

    UseIndexer indexer(FileSystem::real(), folder / "game", folder / "cache");
    std::unique_ptr<GameUses> uses;
    std::vector<std::size_t> told;
    // Progress is told after every 256 resources. Cancelling from the first call stops the scan
    // with ScanCancelled at 256 of 600, and no cache is written.
    Result opened = indexer.open(uses, [&](std::size_t done, std::size_t total) {
        told.push_back(done);
        EXPECT_EQ(total, 600u);
        indexer.cancel();
    });
    EXPECT_EQ(opened.reason(), ScanCancelled);
    EXPECT_EQ(told, std::vector<std::size_t> {256});
    EXPECT_FALSE(fileExists(indexer.cachePath()));

    told.clear();
    // A new indexer that is not cancelled is told 256, 512 and finally 600, and it indexes all 600
    // entries.
    UseIndexer again(FileSystem::real(), folder / "game", folder / "cache");
    opened = again.open(uses, [&](std::size_t done, std::size_t) { told.push_back(done); });
    ASSERT_TRUE(opened.ok()) << opened.reason();
    EXPECT_EQ(told, (std::vector<std::size_t> {256, 512, 600}));
    EXPECT_EQ(uses->usedEntries().size(), 600u);
}

} // namespace
} // namespace tw::testing
