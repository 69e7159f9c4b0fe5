/*
 * Checks the read-only commands of talkwarden-cli by running it on tables written into a per-test
 * folder: info prints the entry count and header fields, show writes one entry's stored bytes,
 * search walks staged matches from a start entry, and find lists every matching entry under its
 * options. Later tests check how queries and paths typed in the terminal's character set reach a
 * code page, that --codepage wins over TALKWARDEN_CODEPAGE, and that every command has help.
 * Status 0 is success, 1 nothing found, 2 a refused request.
 */
#include "CliRun.h"
#include "support/TableBuilder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <span>

namespace tw::testing {
namespace {

using namespace std::string_literals;

class CliRead : public ::testing::Test {
protected:
    // Writes the table as `name` in the test's folder and gives its path.
    std::string table(const TableBuilder& builder, const std::string& name = "dialog.tlk")
    {
        writeFile(folder / name, builder.fileBytes());
        return folder / name;
    }

    // A find case: the options after the query, and the entries it prints.
    struct FindCase {
        std::vector<std::string> options;
        const char* found;
    };

    // Runs find once per case, with the case's options after the path and query, and expects
    // status 0 and exactly the listed entries; a failure message names the query and only the
    // first option.
    void expectFound(const std::string& path, const std::string& query, std::span<const FindCase> cases)
    {
        for (const FindCase& c : cases) {
            std::vector<std::string> arguments = {"find", path, query};
            arguments.insert(arguments.end(), c.options.begin(), c.options.end());
            CliOutcome found = runCli(arguments);
            EXPECT_EQ(found.status, 0) << found.err;
            EXPECT_EQ(found.out, c.found) << "find '" << query << "' " << (c.options.empty() ? "" : c.options[0]);
        }
    }

    TempFolder folder;
};

TEST_F(CliRead, InfoGivesCountTextBytesAndTheCarriedHeaderFields)
{
    std::string bytes = TableBuilder().add("Hello").add("").add("a\0b"s).fileBytes();
    bytes[0] = '\x01';   // a Signature byte that is no letter
    bytes[8] = '\x34';   // LanguageId 0x1234
    bytes[9] = '\x12';
    writeFile(folder / "dialog.tlk", bytes);

    CliOutcome info = runCli({"info", folder / "dialog.tlk"});

    EXPECT_EQ(info.status, 0) << info.err;
    // Text bytes sums the stored texts: 5 for Hello, 0 for the empty one and 3 for a\0b, NUL
    // included. Header fields show their bytes in hex and then as characters, a non-printing byte
    // as a dot; 0x1234 prints as 4660.
    EXPECT_EQ(info.out, "Entries: 3\n"
                        "Text bytes: 8\n"
                        "Signature: 01 4C 4B 20 \".LK \"\n"
                        "Version: 56 31 20 20 \"V1  \"\n"
                        "LanguageId: 4660\n"
                        "StringsOffset: 96\n"
                        "Text layout: back to back in entry order\n");
    EXPECT_EQ(info.err, "");

    // Both entries point at offset 0 of one stored text, so the texts no longer lie back to back
    // and info reports a layout by offsets.
    TableBuilder shared;
    shared.texts = {"same", "same"};
    shared.textArea = "same";
    shared.textOffsets = {0, 0};
    writeFile(folder / "shared.tlk", shared.fileBytes());
    info = runCli({"info", folder / "shared.tlk"});
    EXPECT_NE(info.out.find("Text layout: by offsets"), std::string::npos) << info.out;
}

TEST_F(CliRead, ShowWritesTheStoredBytesAndNothingElse)
{
    const std::string path = table(TableBuilder().add("first").add("line\r\nbreak\0after NUL"s).add(""));

    // The CR LF and the NUL inside entry 1 pass through unchanged, no newline is added, and an
    // empty entry prints nothing with status 0.
    EXPECT_EQ(runCli({"show", path, "0"}).out, "first");
    CliOutcome withNul = runCli({"show", path, "1"});
    EXPECT_EQ(withNul.status, 0);
    EXPECT_EQ(withNul.out, "line\r\nbreak\0after NUL"s);
    CliOutcome empty = runCli({"show", path, "2"});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "");
}

TEST_F(CliRead, ShowRefusesAnEntryBeyondTheTable)
{
    const std::string path = table(TableBuilder().add("a").add("b").add("c"));

    CliOutcome beyond = runCli({"show", path, "3"});

    EXPECT_EQ(beyond.status, 2);
    EXPECT_EQ(beyond.out, "");
    // Entries count from 0, so 3 is the first beyond a 3-entry table; a negative entry is refused
    // too, with any non-zero status.
    EXPECT_EQ(beyond.err, "talkwarden-cli: \"" + path + "\" has no entry 3: it has 3 entries.\n");
    EXPECT_NE(runCli({"show", path, "-1"}).status, 0);
}

TEST_F(CliRead, SearchPrintsTheEntriesThatSearchThenSearchNextShow)
{
    // 1 holds the query, 2 equals it ignoring case, 3 and 5 equal it, 4 holds it ignoring case.
    const std::string path =
        table(TableBuilder().add("none").add("say abc").add("ABC").add("abc").add("x ABC y").add("abc").add("Abc"));

    CliOutcome fromStart = runCli({"search", path, "abc"});
    EXPECT_EQ(fromStart.status, 0) << fromStart.err;
    // Each line is an entry and the stage that found it: 0 equal, 1 equal ignoring case, 2 holds,
    // 3 holds ignoring case. The expected lines show each match becoming the start of the next
    // search and stages never going back: after 3 and 5 at stage 0, stage 1 goes on from 5 and
    // finds 6, so 2 is never reached.
    EXPECT_EQ(fromStart.out, "3 0\n5 0\n6 1\n");
    EXPECT_EQ(runCli({"search", path, "abc", "--from", "4"}).out, "5 0\n6 1\n");
    // AB equals no text, so stage 2 finds 4, the first text from 3 on holding it with its case,
    // and stage 3 then finds 5 and 6.
    EXPECT_EQ(runCli({"search", path, "AB", "--from", "3"}).out, "4 2\n5 3\n6 3\n");
}

TEST_F(CliRead, SearchThatFindsNothingSaysSoWithStatusOne)
{
    const std::string path = table(TableBuilder().add("0").add("10").add("abc"));

    struct Case {
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {{"search", path, "0"}},                // the query "0" finds nothing, even where a text is "0"
        {{"search", path, "missing"}},
        {{"search", path, "abc", "--from", "3"}}, // no wrap-around to entry 0
    };
    for (const Case& c : cases) {
        CliOutcome outcome = runCli(c.arguments);
        EXPECT_EQ(outcome.status, 1) << c.arguments[2];
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, "talkwarden-cli: Search string is not found.\n");
    }
}

TEST_F(CliRead, FindPrintsEveryMatchingEntryInAscendingOrder)
{
    // 1 holds the query, 2 equals it ignoring case, 3 equals it, 4 holds it ignoring case.
    const std::string path = table(TableBuilder().add("none").add("say abc").add("ABC").add("abc").add("x ABC y"));
    // Unlike search, find lists every entry that matches at all, in entry order; --whole asks the
    // whole text to equal the query, and without --match-case case is ignored, regex included.
    const FindCase cases[] = {
        {{}, "1\n2\n3\n4\n"},
        {{"--match-case"}, "1\n3\n"},
        {{"--whole"}, "2\n3\n"},
        {{"--whole", "--match-case"}, "3\n"},
        {{"--regex"}, "1\n2\n3\n4\n"},
        {{"--regex", "--match-case", "--whole"}, "3\n"},
    };
    expectFound(path, "abc", cases);
    EXPECT_EQ(runCli({"find", path, "^(say|x) ", "--regex"}).out, "1\n4\n");
    // The objects are compared parsed, so spacing and key order in the output do not matter.
    EXPECT_EQ(nlohmann::json::parse(runCli({"find", path, "abc", "--whole", "--json"}).out),
              nlohmann::json::parse(R"({"matches": [{"entry": 2, "text": "ABC"}, {"entry": 3, "text": "abc"}]})"));

    const std::string original = table(TableBuilder().add("none").add("say abc").add("ABC").add("old").add("x ABC y"), "old.tlk");
    // The original differs from path only at entry 3, so just 3 of the four matches is listed.
    EXPECT_EQ(runCli({"find", path, "abc", "--only-changed-against", original}).out, "3\n");

    CliOutcome nothing = runCli({"find", path, "missing"});
    EXPECT_EQ(nothing.status, 1);
    EXPECT_EQ(nothing.err, "talkwarden-cli: Search string is not found.\n");
    CliOutcome badPattern = runCli({"find", path, "a(b", "--regex"});
    EXPECT_EQ(badPattern.status, 2);
    EXPECT_NE(badPattern.err.find("The pattern is not valid at character 3"), std::string::npos) << badPattern.err;
}

TEST_F(CliRead, FindWithAnEmptyQueryListsEveryEntryTheOtherOptionsLetThrough)
{
    const std::string path = table(TableBuilder().add("one").add("").add("three").add("four"));
    const std::string original = table(TableBuilder().add("one").add("was here").add("three").add("4"), "old.tlk");
    // An empty query matches every text, the empty one included, under any options; the changed
    // entries are 1 and 3, where the texts were "was here" and "4".
    const FindCase cases[] = {
        {{}, "0\n1\n2\n3\n"},
        {{"--match-case", "--whole"}, "0\n1\n2\n3\n"},
        {{"--only-changed-against", original}, "1\n3\n"},
    };
    expectFound(path, "", cases);

    // search keeps its stages, in which an empty query finds only an empty text.
    EXPECT_EQ(runCli({"search", path, ""}).out, "1 0\n");
    // A table compared against itself has no changed entry, so even the empty query finds nothing.
    CliOutcome unchanged = runCli({"find", original, "", "--only-changed-against", original});
    EXPECT_EQ(unchanged.status, 1);
    EXPECT_EQ(unchanged.err, "talkwarden-cli: Search string is not found.\n");
}

TEST_F(CliRead, TheQueryAndPathsAreTakenInTheTerminalsCharacterSet)
{
    // A folder whose name the file system holds in UTF-8, a table whose texts are code page 1252.
    std::filesystem::create_directory(folder / "Caf\xC3\xA9");
    const std::string utf8Path = folder / "Caf\xC3\xA9/dialog.tlk";
    writeFile(utf8Path, TableBuilder().add("none").add("CAF\xC9").fileBytes());

    // A UTF-8 terminal types both as UTF-8; é folds to É in stage 1.
    CliOutcome utf8 = runCli({"search", utf8Path, "caf\xC3\xA9"});
    EXPECT_EQ(utf8.status, 0) << utf8.err;
    EXPECT_EQ(utf8.out, "1 1\n");
    // A terminal in the code page types both in 1252.
    CliOutcome codePage =
        runCli({"search", folder / "Caf\xE9/dialog.tlk", "caf\xE9"}, CliEnvironment().with("LC_ALL", "C"));
    EXPECT_EQ(codePage.status, 0) << codePage.err;
    EXPECT_EQ(codePage.out, "1 1\n");
    // In code page 932 the same UTF-8 terminal's katakana A is the Shift-JIS bytes 83 41.
    writeFile(folder / "sjis.tlk", TableBuilder().add("none").add("\x83\x41\x83\x43").fileBytes());
    CliOutcome shiftJis =
        runCli({"search", folder / "sjis.tlk", "\xE3\x82\xA2"}, CliEnvironment().with("TALKWARDEN_CODEPAGE", "932"));
    EXPECT_EQ(shiftJis.status, 0) << shiftJis.err;
    // Stage 2: the text holds the converted query along with another character.
    EXPECT_EQ(shiftJis.out, "1 2\n");
    // A character that code page 1252 has no place for is refused rather than searched for as "?".
    CliOutcome unheld = runCli({"search", utf8Path, "\xE6\x97\xA5"});
    EXPECT_EQ(unheld.status, 2);
    EXPECT_NE(unheld.err.find("cannot hold"), std::string::npos) << unheld.err;
}

TEST_F(CliRead, CodepageChoosesTheCodePageOverTheEnvironment)
{
    // ПРИВЕТ in 1251, found from a UTF-8 terminal's привет only ignoring case.
    const std::string russian = table(TableBuilder().add("none").add("\xCF\xD0\xC8\xC2\xC5\xD2!"));
    const std::string query = "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string> {"search", "--codepage", "1251", russian, query},
          std::vector<std::string> {"search", russian, query, "--codepage=1251"}}) {
        // The environment's code page is a value no command would accept, so success shows the
        // option is used in both its separate and = forms, before or after the positional
        // arguments.
        CliOutcome found = runCli(arguments, CliEnvironment().with("TALKWARDEN_CODEPAGE", "not a code page"));
        EXPECT_EQ(found.status, 0) << found.err;
        // Stage 3: the text holds the query only ignoring case, since it ends in an exclamation
        // mark.
        EXPECT_EQ(found.out, "1 3\n");
    }
    // In the environment's 1252 the same letters have no place.
    CliOutcome western = runCli({"search", russian, query});
    EXPECT_EQ(western.status, 2);
}

TEST_F(CliRead, AnUnknownCodePageIsRefusedByEveryCommand)
{
    const std::string path = table(TableBuilder().add("text"));
    const std::string message = "Unknown code page '1255'; use one of 1250, 1251, 1252, 1253, 1254, 932, 936, 949, 950, 65001";
    const std::vector<std::vector<std::string>> commands = {
        {"info", path}, {"show", path, "0"}, {"search", path, "text"}, {"diff", path, path, "-o", folder / "out.pat"},
        {"apply", folder / "none.pat", folder.path()}};
    for (const std::vector<std::string>& command : commands) {
        std::vector<std::string> withOption = command;
        withOption.insert(withOption.end(), {"--codepage", "1255"});
        CliOutcome refused = runCli(withOption);
        EXPECT_EQ(refused.status, 2) << command[0];
        EXPECT_NE(refused.err.find(message), std::string::npos) << refused.err;
        // From the option the message need only appear in stderr; from the environment it must be
        // the whole of stderr.
        CliOutcome fromEnvironment = runCli(command, CliEnvironment().with("TALKWARDEN_CODEPAGE", "1255"));
        EXPECT_EQ(fromEnvironment.status, 2) << command[0];
        EXPECT_EQ(fromEnvironment.err, "talkwarden-cli: " + message + "\n");
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "out.pat"));
}

TEST_F(CliRead, EveryCommandHasHelp)
{
    for (std::string command : {"info", "show", "search", "find", "diff", "apply"}) {
        CliOutcome help = runCli({command, "--help"});
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_NE(help.out.find("Usage: talkwarden-cli " + command), std::string::npos) << help.out;
        EXPECT_NE(help.out.find("--codepage"), std::string::npos) << help.out;
    }
    // With no arguments at all the tool asks for a subcommand and exits with 2.
    CliOutcome none = runCli({});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("A subcommand is required"), std::string::npos) << none.err;
}

} // namespace
} // namespace tw::testing
