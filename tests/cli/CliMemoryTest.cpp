// Translation memories from the shell: pretranslate and tmx-export.
#include "CliRun.h"
#include "support/TableBuilder.h"
#include "talktable/TalkTableFile.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tw::testing {
namespace {

// Each test gets a game folder, a sister game's en and fr folders, and a data folder used as
// XDG_DATA_HOME.
class CliMemory : public ::testing::Test {
protected:
    CliMemory()
    {
        for (const char* sub : {"game", "sister/en", "sister/fr", "data"})
            std::filesystem::create_directories(folder / sub);
    }

    CliOutcome run(const std::vector<std::string>& arguments)
    {
        // With XDG_DATA_HOME pointing here, the needs-review list is written to
        // data/talkwarden/needs-review.
        return runCli(arguments, CliEnvironment().with("XDG_DATA_HOME", folder / "data"));
    }

    // Reads a table back through the library, not through the CLI, and returns each entry's raw
    // bytes, so text in any code page can be compared exactly; a failed read fails the test.
    std::vector<std::string> texts(const std::string& path)
    {
        TalkTable table;
        EXPECT_TRUE(readTalkTable(FileSystem::real(), path, table).ok());
        std::vector<std::string> all;
        for (std::uint32_t i = 0; i < table.EntryCount(); ++i)
            all.emplace_back(table.textBytes(i));
        return all;
    }

    // An absent list reads as empty; a marked entry appears as the table name, a tab, the entry
    // number and a tab, hence the "dialog.tlk\tN\t" searches.
    std::string needsReview() { return fileExists(folder / "data/talkwarden/needs-review") ? readFile(folder / "data/talkwarden/needs-review") : ""; }

    TempFolder folder;
};

TEST_F(CliMemory, PretranslateFillsExactAlwaysFuzzyFromItsMinimumAndMarksWhatNeedsReview)
{
    const TableBuilder english = TableBuilder()
                                     .add("Hello")                     // 0: the table's own translation (entry 5)
                                     .add("Give me the sword, now.")   // 1: fuzzy from the sister game
                                     .add("Go away")                   // 2: two memories disagree
                                     .add("Something new")             // 3: nothing matches
                                     .add("")                          // 4: empty, never matched
                                     .add("Hello");                    // 5: translated
    writeFile(folder / "en.tlk", english.fileBytes());
    // french starts as the English table with only entry 5 translated, so entries 0 to 4 are still
    // to be filled.
    TableBuilder french = english;
    french.texts[5] = "Bonjour";
    writeFile(folder / "game/dialog.tlk", french.fileBytes());
    // The sister game: another entry count and order, its own code page for the source.
    writeFile(folder / "sister/en/dialog.tlk", TableBuilder().add("Go away").add("Give me the sword now.").add("").fileBytes());
    writeFile(folder / "sister/fr/dialog.tlk", TableBuilder().add("Va-t'en").add("Donne-moi l'\xE9p\xE9""e maintenant.").fileBytes());
    writeFile(folder / "later.po", "msgid \"Go away\"\nmsgstr \"Partez\"\n");
    // A memory spec names a source table, its code page after the colon, and the translated table
    // after "=".
    const std::string sister = folder / "sister/en/dialog.tlk:1252=" + folder / "sister/fr/dialog.tlk";
    const std::vector<std::string> command = {"pretranslate", folder / "game", "--reference", folder / "en.tlk",
                                              "--memory", sister, "--memory", folder / "later.po"};

    std::vector<std::string> exactOnly = command;
    // Without --min-similarity only exact matches are filled: entry 0 from the table's own entry
    // 5, entry 2 from the sister game; the empty entry 4 stays unmatched, although the sister also
    // has an empty entry.
    const CliOutcome exact = run(exactOnly);
    ASSERT_EQ(exact.status, 0) << exact.err;
    // Entry 2 gets the sister's text, from the memory given first, although later.po offers
    // "Partez"; this disagreement is why it is marked for review.
    EXPECT_EQ(exact.out, "0 exact: Bonjour\n2 exact: Va-t'en\n");
    // The first write leaves a backup of the table as it was before pretranslation.
    EXPECT_EQ(readFile(folder / "game/dialog.bak"), french.fileBytes());
    EXPECT_EQ(texts(folder / "game/dialog.tlk"),
              (std::vector<std::string> {"Bonjour", "Give me the sword, now.", "Va-t'en", "Something new", "", "Bonjour"}));
    // The conflicting exact fill needs review, the agreed one not.
    EXPECT_NE(needsReview().find("dialog.tlk\t2\t"), std::string::npos) << needsReview();
    EXPECT_EQ(needsReview().find("dialog.tlk\t0\t"), std::string::npos);

    std::vector<std::string> fuzzy = command;
    // --min-similarity 90 admits the sister's line that differs by one comma, reported at 95; as
    // the exact entries are already filled, this run fills only entry 1 and lists it in a JSON
    // array.
    fuzzy.insert(fuzzy.end(), {"--min-similarity", "90", "--json"});
    const CliOutcome filled = run(fuzzy);
    ASSERT_EQ(filled.status, 0) << filled.err;
    const nlohmann::json json = nlohmann::json::parse(filled.out);
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(json[0]["entry"], 1);
    EXPECT_EQ(json[0]["similarity"], 95);
    EXPECT_EQ(json[0]["source"], "Give me the sword now.");
    // The memory's text is returned as UTF-8 in the JSON.
    EXPECT_EQ(json[0]["text"], "Donne-moi l'épée maintenant.");
    EXPECT_EQ(json[0]["memory"], sister);
    // The fuzzy fill is marked for review both in the JSON and in the needs-review list.
    EXPECT_EQ(json[0]["needsReview"], true);
    EXPECT_NE(needsReview().find("dialog.tlk\t1\t"), std::string::npos);

    // Nothing left to fill: nothing is written, and the backup stays.
    const std::string backup = readFile(folder / "game/dialog.bak");
    // A third run finds nothing to fill: it prints an empty JSON array, writes nothing and keeps
    // the backup from the first run.
    const CliOutcome again = run(fuzzy);
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, "[]\n");
    EXPECT_NE(again.err.find("nothing was written"), std::string::npos);
    EXPECT_EQ(readFile(folder / "game/dialog.bak"), backup);
}

TEST_F(CliMemory, ANewVersionOfTheSourceKeepsEveryTranslationWhereverItsEntryMoved)
{
    std::filesystem::create_directories(folder / "old/en");
    std::filesystem::create_directories(folder / "old/pl");
    std::filesystem::create_directories(folder / "new/pl");
    // The old version's English source, read in 1252 through the memory spec below.
    const TableBuilder oldEnglish = TableBuilder().add("Welcome, traveller.").add("The gate is closed at night.").add("Farewell.");
    // Windows-1250 Polish.
    const TableBuilder oldPolish = TableBuilder()
                                       .add("Witaj, w\xEA""drowcze.")
                                       .add("Brama jest zamkni\xEAta noc\xB9.")
                                       .add("\xAF""egnaj.");
    writeFile(folder / "old/en/dialog.tlk", oldEnglish.fileBytes());
    writeFile(folder / "old/pl/dialog.tlk", oldPolish.fileBytes());
    // The new version: a line added in front, the others renumbered, one of them reworded.
    const TableBuilder newEnglish =
        TableBuilder().add("A new line.").add("Welcome, traveller.").add("Farewell.").add("The gate is closed by night.");
    writeFile(folder / "new/en.tlk", newEnglish.fileBytes());
    // new/pl starts as a copy of the new English table, so none of its entries is translated yet.
    writeFile(folder / "new/pl/dialog.tlk", newEnglish.fileBytes());

    // The table is read and written in 1250, both English tables in 1252; each new entry is
    // matched against the old texts wherever it now sits.
    const CliOutcome outcome =
        runCli({"pretranslate", folder / "new/pl", "--codepage", "1250", "--reference", folder / "new/en.tlk",
                "--reference-codepage", "1252", "--memory", folder / "old/en/dialog.tlk:1252=" + folder / "old/pl/dialog.tlk",
                "--min-similarity", "75"},
               CliEnvironment().with("XDG_DATA_HOME", folder / "data"));
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // The printed text is UTF-8; entry 3 matches its reworded old line at 92%, above the minimum
    // of 75.
    EXPECT_EQ(outcome.out, "1 exact: Witaj, wędrowcze.\n2 exact: Żegnaj.\n3 fuzzy 92%: Brama jest zamknięta nocą.\n");
    // The table stores the old Polish bytes unchanged, moved to their new entry numbers; entry 0
    // has no match and keeps its English text.
    EXPECT_EQ(texts(folder / "new/pl/dialog.tlk"),
              (std::vector<std::string> {"A new line.", oldPolish.texts[0], oldPolish.texts[2], oldPolish.texts[1]}));
    const std::string marks = needsReview();
    // Only the fuzzy entry 3 is marked; the exact fill of entry 1 is not.
    EXPECT_NE(marks.find("dialog.tlk\t3\t"), std::string::npos) << marks;
    EXPECT_EQ(marks.find("dialog.tlk\t1\t"), std::string::npos) << marks;
}

TEST_F(CliMemory, AMemoryThatCannotBeReadIsNamedAndLeftOutAndBadSpecsAreRefused)
{
    const TableBuilder english = TableBuilder().add("Yes").add("No");
    writeFile(folder / "en.tlk", english.fileBytes());
    writeFile(folder / "game/dialog.tlk", english.fileBytes());
    writeFile(folder / "broken.tmx", "<tmx><body>");
    writeFile(folder / "good.po", "msgid \"Yes\"\nmsgstr \"Oui\"\n");
    // A memory that fails to parse is named on standard error and left out, and the run still
    // succeeds with status 0 using the other memory.
    const CliOutcome outcome = run({"pretranslate", folder / "game", "--reference", folder / "en.tlk", "--memory",
                                    folder / "broken.tmx", "--memory", folder / "good.po"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "0 exact: Oui\n");
    EXPECT_NE(outcome.err.find("broken.tmx"), std::string::npos) << outcome.err;

    const std::string before = readFile(folder / "game/dialog.tlk");
    // A .txt memory and a spec giving code page 77 are refused with status 2, as is
    // --min-similarity 0 below; none of these runs may change the table.
    for (const std::string& wrong : {std::string("notes.txt"), folder / "en.tlk:77=x.tlk"}) {
        const CliOutcome refused = run({"pretranslate", folder / "game", "--reference", folder / "en.tlk", "--memory", wrong});
        EXPECT_EQ(refused.status, 2) << wrong;
    }
    EXPECT_EQ(run({"pretranslate", folder / "game", "--reference", folder / "en.tlk", "--min-similarity", "0"}).status, 2);
    EXPECT_EQ(readFile(folder / "game/dialog.tlk"), before);
}

TEST_F(CliMemory, EntriesThatNeedReviewGoToPoAsFuzzyAndComeBackFromIt)
{
    const TableBuilder english = TableBuilder().add("Give me the sword.").add("Go away").add("Yes");
    writeFile(folder / "en.tlk", english.fileBytes());
    writeFile(folder / "game/dialog.tlk", english.fileBytes());
    writeFile(folder / "memory.po", "msgid \"Give me the swords.\"\nmsgstr \"Donne-moi les \u00e9p\u00e9es.\"\n\n"
                                    "msgid \"Go away\"\nmsgstr \"Va-t'en\"\n");
    // At 80, entry 0 is filled fuzzily from "Give me the swords." and marked for review, while
    // entry 1 is filled exactly.
    ASSERT_EQ(run({"pretranslate", folder / "game", "--reference", folder / "en.tlk", "--memory", folder / "memory.po",
                   "--min-similarity", "80"})
                  .status,
              0);
    // po-export reads the review marks and writes "#, fuzzy" before entry 0's message only.
    ASSERT_EQ(run({"po-export", folder / "game/dialog.tlk", "--reference", folder / "en.tlk", "-o", folder / "out.po"}).status, 0);
    const std::string po = readFile(folder / "out.po");
    EXPECT_NE(po.find("#, fuzzy\nmsgctxt \"0\""), std::string::npos) << po;
    EXPECT_EQ(po.find("#, fuzzy\nmsgctxt \"1\""), std::string::npos) << po;

    // The translator reviews entry 0 and is unsure of entry 1.
    writeFile(folder / "back.po", "msgctxt \"0\"\nmsgid \"Give me the sword.\"\nmsgstr \"Donne-moi l'\u00e9p\u00e9e.\"\n\n"
                                  "#, fuzzy\nmsgctxt \"1\"\nmsgid \"Go away\"\nmsgstr \"Partez\"\n");
    // Entry 0 comes back without the fuzzy flag, so its mark is cleared; entry 1 comes back
    // flagged, so its new text is not taken and it gets marked.
    const CliOutcome imported = run({"po-import", folder / "back.po", folder / "game"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(texts(folder / "game/dialog.tlk")[1], "Va-t'en"); // a fuzzy text is not taken
    const std::string marks = needsReview();
    EXPECT_EQ(marks.find("dialog.tlk\t0\t"), std::string::npos) << marks;
    EXPECT_NE(marks.find("dialog.tlk\t1\t"), std::string::npos) << marks;
}

TEST_F(CliMemory, CheckFindsEntriesOfOneReferenceTranslatedOtherwise)
{
    writeFile(folder / "en.tlk", TableBuilder().add("Yes").add("Yes").add("No").add("Yes").fileBytes());
    writeFile(folder / "game/dialog.tlk", TableBuilder().add("Oui").add("Ouais").add("Non").add("Oui").fileBytes());
    // "Yes" stands at entries 0, 1 and 3, but entry 1 translates it otherwise; each entry lists
    // the ones that differ from it (0 lists 1, 1 lists 0 and 3), and any finding gives status 1.
    const CliOutcome outcome = run({"check", folder / "game/dialog.tlk", "--reference", folder / "en.tlk", "--only", "inconsistent"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "0 inconsistent: the same reference text is translated otherwise in 1\n"
                           "1 inconsistent: the same reference text is translated otherwise in 0, 3\n"
                           "3 inconsistent: the same reference text is translated otherwise in 1\n");
}

TEST_F(CliMemory, TmxExportIsReadBackByTheTranslateToolkit)
{
    // The test needs python3 with the Translate Toolkit and is skipped otherwise.
    if (std::system("/usr/bin/python3 -c 'import translate.storage.tmx' 2>/dev/null") != 0)
        GTEST_SKIP() << "the Translate Toolkit (Debian's translate-toolkit) is not installed";
    std::filesystem::create_directories(folder / "ru");
    // The source has markup characters and a CRLF; entry 2 keeps its source text and entry 3 is
    // empty.
    writeFile(folder / "en.tlk", TableBuilder().add("Hello & <CHARNAME>").add("Line\r\ntwo").add("Same").add("").fileBytes());
    // Windows-1251, with a female table: entry 0's female text differs.
    writeFile(folder / "ru/dialog.tlk",
              TableBuilder().add("\xCF\xF0\xE8\xE2\xE5\xF2 & <CHARNAME>").add("\xC4\xE2\xE0\r\n!").add("Same").add("").fileBytes());
    writeFile(folder / "ru/dialogF.tlk",
              TableBuilder().add("\xCF\xF0\xE8\xE2\xE5\xF2\xE0 & <CHARNAME>").add("\xC4\xE2\xE0\r\n!").add("Same").add("").fileBytes());
    // --codepage 1251 reads the Russian tables, and dialogF.tlk beside dialog.tlk supplies the
    // female texts.
    const CliOutcome exported = run({"tmx-export", folder / "ru/dialog.tlk", "--codepage", "1251", "--reference",
                                     folder / "en.tlk", "--reference-codepage", "1252", "-o", folder / "ru.tmx",
                                     "--source-language", "en", "--target-language", "ru"});
    ASSERT_EQ(exported.status, 0) << exported.err;

    // The script prints each unit's id, source, target and notes as JSON, so the toolkit's reading
    // can be compared with nlohmann::json.
    const std::string script = "from translate.storage import tmx\n"
                               "import json, sys\n"
                               "units = tmx.tmxfile.parsefile(sys.argv[1]).units\n"
                               "print(json.dumps([[u.getid(), u.source, u.target, u.getnotes()] for u in units]))\n";
    writeFile(folder / "read.py", script);
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + folder / "read.py" + "' '" + folder / "ru.tmx" + "' > '" +
                           folder / "read.json" + "'").c_str()),
              0);
    const nlohmann::json units = nlohmann::json::parse(readFile(folder / "read.json"));
    // Only entries 0 and 1 become units, since entry 2 is unchanged from its source and entry 3 is
    // empty; entry 0's differing female text gets its own unit "0/female" with a note, the CRLF
    // survives, and "&" and "<CHARNAME>" come back literal.
    const nlohmann::json expected = nlohmann::json::parse(R"([
        ["0", "Hello & <CHARNAME>", "Привет & <CHARNAME>", ""],
        ["0/female", "Hello & <CHARNAME>", "Привета & <CHARNAME>", "female text"],
        ["1", "Line\r\ntwo", "Два\r\n!", ""]
    ])");
    EXPECT_EQ(units, expected) << units.dump();
}

} // namespace
} // namespace tw::testing
