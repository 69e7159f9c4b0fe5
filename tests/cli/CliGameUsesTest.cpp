// talkwarden-cli refs and unused on a generated game: the uses of entries, a loose file hiding its
// archive's copy, the entries no resource names, and the cache kept outside the game folder.
#include "CliRun.h"
#include "support/GameFolderBuilder.h"
#include "support/TableBuilder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tw::testing {
namespace {

using enum ResourceType;

// Entries 0..7. The archive's GUARD2.DLG says 5; the loose one, which replaces it, says 1 with the
// reply 2 that ends. Creature GUARD2 (name 3) speaks it; item SWORD01 names 4 and 12, beyond the table.
GameFolderBuilder smallGame()
{
    // data\\Game.bif is the name refs prints as the origin of archived resources, while the file
    // itself goes to data/game.bif, block-compressed; the archive holds both a dialog and a
    // creature named GUARD2, plus item SWORD01.
    GameFolderBuilder game;
    game.archive({"data\\Game.bif", "data/game.bif", ArchiveForm::BlockCompressed,
                  {{"GUARD2", Dialog, dialogBytes({{5}}, {})},
                   {"GUARD2", Creature, creatureBytes(CreatureV10, 3, None, {}, "GUARD2")},
                   {"SWORD01", Item, itemBytes("V1  ", None, 4, None, 12)}}});
    // The loose file's mixed-case name still replaces the archive's GUARD2.DLG, and refs reports
    // it with origin [override].
    game.loose("Guard2.DLG", dialogBytes({{1, 0, 1}}, {{WithReply | EndsDialog, 2, None, "", 0}}));
    return game;
}

class CliGameUses : public ::testing::Test {
protected:
    CliGameUses()
    {
        // Besides the generated game, an 8-entry dialog.tlk ("text 0" to "text 7") is written,
        // which puts entry 12 beyond the table.
        smallGame().writeTo(game());
        TableBuilder table;
        for (int n = 0; n < 8; ++n)
            table.add("text " + std::to_string(n));
        writeFile(game() + "/dialog.tlk", table.fileBytes());
    }

    std::string game() const { return folder / "game"; }

    CliOutcome run(std::vector<std::string> arguments)
    {
        // Pointing XDG_CACHE_HOME into the temporary folder keeps the index out of the user's real
        // cache and lets the tests inspect it.
        return runCli(arguments, CliEnvironment().with("XDG_CACHE_HOME", folder / "cache"));
    }

    TempFolder folder;
};

TEST_F(CliGameUses, RefsPrintsEachUseAndALooseFileHidesItsArchivesCopy)
{
    // Each use is printed on its own line; entry 5 is still reported, marked as found only in the
    // replaced archive copy.
    CliOutcome outcome = run({"refs", game(), "1", "2", "3", "5"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "1 spoken by GUARD2 in dialog GUARD2.DLG, state 0 [override]\n"
                           "2 reply to state 0 in dialog GUARD2.DLG, transition 0 [override]\n"
                           "3 name of creature GUARD2.CRE [data\\Game.bif]\n"
                           "5 line of dialog GUARD2.DLG, state 0 (only in the copy in data\\Game.bif, which override/ "
                           "replaces) [data\\Game.bif]\n");
    EXPECT_EQ(outcome.err, "");

    // In JSON, origin and replaced carry what the text form puts in brackets and parentheses.
    outcome = run({"refs", game(), "1", "5", "--json"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const nlohmann::json uses = nlohmann::json::parse(outcome.out);
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0], nlohmann::json::parse(R"({"entry": 1, "resource": "GUARD2.DLG", "type": "DLG",
        "field": "state text", "number": 0, "speakers": ["GUARD2"], "origin": "override", "replaced": false,
        "text": "spoken by GUARD2 in dialog GUARD2.DLG, state 0"})"));
    EXPECT_EQ(uses[1]["origin"], "data\\Game.bif");
    EXPECT_EQ(uses[1]["replaced"], true);
}

TEST_F(CliGameUses, RefsStatusTellsNothingFoundFromAFailure)
{
    // Status 1 means the query worked but found no use, with empty output or an empty JSON array;
    // status 2 marks a bad entry number, and status 3 a folder without chitin.key.
    CliOutcome outcome = run({"refs", game(), "7"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    outcome = run({"refs", game(), "7", "--json"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(nlohmann::json::parse(outcome.out), nlohmann::json::array());
    outcome = run({"refs", game(), "seven"});
    EXPECT_EQ(outcome.status, 2);
    outcome = run({"refs", folder / "elsewhere", "1"});
    EXPECT_EQ(outcome.status, 3);
    EXPECT_NE(outcome.err.find("holds no chitin.key"), std::string::npos) << outcome.err;
}

TEST_F(CliGameUses, UnusedListsTheEntriesNoResourceNamesAndWarnsOfWhatIsNotRead)
{
    // Entries 1 and 2 (loose dialog), 3 (creature name) and 4 (item) are used, which leaves 0, 5,
    // 6 and 7; entry 12 only draws a warning, since the table ends at 7.
    CliOutcome outcome = run({"unused", game()});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // Entry 5 is named only by the replaced copy, so it is unused.
    EXPECT_EQ(outcome.out, "0\n5\n6\n7\n");
    EXPECT_NE(outcome.err.find("scripts and 2DA tables are not read"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("the description of item SWORD01.ITM names entry 12, beyond the table's 8 entries"),
              std::string::npos)
        << outcome.err;

    outcome = run({"unused", game(), "--json"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const nlohmann::json unused = nlohmann::json::parse(outcome.out);
    EXPECT_EQ(unused["unused"], nlohmann::json::parse("[0, 5, 6, 7]"));
    ASSERT_EQ(unused["beyond_table"].size(), 1u);
    EXPECT_EQ(unused["beyond_table"][0]["entry"], 12);
}

TEST_F(CliGameUses, UnusedListsAMillionEntryTable)
{
    TableBuilder table;
    // With a million empty entries, the five used numbers 1, 2, 3, 4 and 12 leave 999,995 lines,
    // and 12 is no longer beyond the table.
    table.texts.assign(1'000'000, "");
    writeFile(game() + "/dialog.tlk", table.fileBytes());
    const CliOutcome outcome = run({"unused", game()});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 1'000'000 - 5); // 1, 2, 3, 4 and 12 are used
    EXPECT_TRUE(outcome.out.starts_with("0\n5\n6\n7\n8\n9\n10\n11\n13\n")) << outcome.out.substr(0, 40);
    EXPECT_TRUE(outcome.out.ends_with("\n999999\n"));
    EXPECT_EQ(outcome.err.find("beyond the table"), std::string::npos) << outcome.err;
}

TEST_F(CliGameUses, UnusedFindsTheOnlyLanguageTableOrIsToldWhichOne)
{
    std::filesystem::create_directories(game() + "/lang/de_DE");
    // A single table under lang/ is used without --table.
    std::filesystem::rename(game() + "/dialog.tlk", game() + "/lang/de_DE/dialog.tlk");
    CliOutcome outcome = run({"unused", game()});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "0\n5\n6\n7\n");

    std::filesystem::create_directories(game() + "/lang/fr_FR");
    // With two language tables, unused refuses to choose (status 2) and names --table in its
    // error; the 1-entry French table then leaves only entry 0 unused, as every other named entry
    // lies beyond it.
    writeFile(game() + "/lang/fr_FR/dialog.tlk", TableBuilder().add("un").fileBytes());
    outcome = run({"unused", game()});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("--table"), std::string::npos) << outcome.err;
    outcome = run({"unused", game(), "--table", game() + "/lang/fr_FR/dialog.tlk"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "0\n");
}

TEST_F(CliGameUses, TheIndexIsKeptInTheUserCacheAndFollowsTheGame)
{
    // A sorted recursive listing of the game folder, taken before and after, shows that refs
    // creates nothing there.
    const auto gameFiles = [&] {
        std::vector<std::string> names;
        for (const auto& file : std::filesystem::recursive_directory_iterator(game()))
            names.push_back(file.path().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = gameFiles();
    EXPECT_EQ(run({"refs", game(), "1"}).status, 0);
    EXPECT_EQ(gameFiles(), before);
    ASSERT_TRUE(std::filesystem::exists(folder / "cache/talkwarden"));
    // After one game has been indexed, the cache folder holds exactly one entry.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "cache/talkwarden"),
                            std::filesystem::directory_iterator()),
              1);

    // A loose item added to the game is seen at once.
    writeFile(game() + "/override/NEW.ITM", itemBytes("V1  ", None, 7, None, None));
    const CliOutcome outcome = run({"refs", game(), "7"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "7 name of item NEW.ITM [override]\n");
}

} // namespace
} // namespace tw::testing
