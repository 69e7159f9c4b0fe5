// talkwarden-cli check: the findings of a table against its reference (and of its female table),
// and the exit status a script acts on.
#include "CliRun.h"
#include "base/PathParts.h"
#include "check/DismissedFindings.h"
#include "support/TableBuilder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tw::testing {
namespace {

// The reference has a token, a tag, a line break and a plain text, and every checked table is
// measured against these four entries.
const TableBuilder English = TableBuilder().add("Hello, <CHARNAME>.").add("[SND01] Run!").add("One\nTwo").add("Bye");

class CliCheck : public ::testing::Test {
protected:
    // Each test starts with en.tlk written into a fresh temporary folder.
    CliCheck() { writeFile(folder / "en.tlk", English.fileBytes()); }

    // The table is written under name, dialog.tlk unless another is given, and checked against
    // en.tlk with the extra options appended. XDG_DATA_HOME and XDG_CONFIG_HOME point into the
    // temporary folder, so the personal words and dismissed findings come only from there.
    CliOutcome check(const TableBuilder& table, std::vector<std::string> more = {}, const std::string& name = "dialog.tlk")
    {
        writeFile(folder / name, table.fileBytes());
        std::vector<std::string> arguments = {"check", folder / name, "--reference", folder / "en.tlk"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return runCli(arguments, CliEnvironment()
                                     .with("XDG_DATA_HOME", folder / "data")
                                     .with("XDG_CONFIG_HOME", folder / "config"));
    }

    TempFolder folder;
};

TEST_F(CliCheck, NothingFoundIsStatusZero)
{
    // The translation keeps the token, the tag and the line break of each reference entry, so the
    // status is 0 and nothing is printed.
    const CliOutcome outcome = check(TableBuilder().add("Salut, <CHARNAME>.").add("[SND01] Cours !").add("Un\nDeux").add("Au revoir"));
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
}

TEST_F(CliCheck, UntranslatedEntriesAreCheckedOnlyWithAll)
{
    // Entry 2 still reads as the reference and has a "<" left open; entry 3 is translated.
    const TableBuilder table = TableBuilder().add("Salut, <CHARNAME>.").add("[SND01] Cours !").add("One\nTwo <").add("Au revoir <");
    // The reference is rewritten so that entry 2 equals the table's entry 2 byte for byte. That
    // entry counts as untranslated and is skipped, while entry 3 differs and is checked.
    writeFile(folder / "en.tlk", TableBuilder().add("Hello, <CHARNAME>.").add("[SND01] Run!").add("One\nTwo <").add("Bye").fileBytes());
    CliOutcome outcome = check(table);
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_EQ(outcome.out, "3 unclosed: \"<\" is not closed\n");
    // --all checks the untranslated entry 2 as well, so its finding appears before the one for
    // entry 3.
    outcome = check(table, {"--all"});
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_EQ(outcome.out, "2 unclosed: \"<\" is not closed\n3 unclosed: \"<\" is not closed\n");
}

TEST_F(CliCheck, FindingsAreOneLineEachInEntryOrder)
{
    // Each entry breaks rules. Entry 0 swaps its token and has two spaces, entry 1 loses its tag,
    // entry 2 loses its line break and leaves "<" open, and entry 3 is empty.
    const TableBuilder translated = TableBuilder().add("Salut  <NOM>.").add("Cours !").add("Un Deux <").add("");
    CliOutcome outcome = check(translated);
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    // Each line reads entry, check and text, and the lines follow entry order, with several checks
    // within one entry.
    EXPECT_EQ(outcome.out, "0 tokens: <CHARNAME> is missing\n"
                           "0 tokens: <NOM> is not in the reference\n"
                           "0 double-space: two spaces in a row, which the reference does not have\n"
                           "1 tags: [SND01] is missing\n"
                           "2 line-breaks: 0 line breaks, the reference has 1\n"
                           "2 unclosed: \"<\" is not closed\n"
                           "3 empty: the text is empty, the reference is not\n");

    // --only takes a comma list and keeps only the findings of those checks; the status stays 1
    // because some remain.
    outcome = check(translated, {"--only", "tags,empty"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "1 tags: [SND01] is missing\n3 empty: the text is empty, the reference is not\n");

    // A chosen check that finds nothing prints an empty JSON array and gives status 0, so the
    // status follows the findings that are printed.
    outcome = check(translated, {"--only", "edge-spaces", "--json"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(nlohmann::json::parse(outcome.out), nlohmann::json::array());
    outcome = check(translated, {"--only", "tokens", "--json"});
    EXPECT_EQ(outcome.status, 1);
    // Each JSON object carries the entry, the check, whether the finding is in the female text,
    // and the text.
    EXPECT_EQ(nlohmann::json::parse(outcome.out),
              nlohmann::json::parse(R"([{"entry": 0, "check": "tokens", "female": false, "text": "<CHARNAME> is missing"},
                                        {"entry": 0, "check": "tokens", "female": false, "text": "<NOM> is not in the reference"}])"));
}

// DIALOGF.TLK in upper case beside dialog.tlk is still found and checked.
TEST_F(CliCheck, TheFemaleTableBesideDialogTlkIsCheckedWhateverTheCaseOfItsName)
{
    const TableBuilder male = TableBuilder().add("Salut, <CHARNAME>.").add("[SND01] Cours !").add("Un\nDeux").add("Au revoir");
    const std::string female = folder / "DIALOGF.TLK";
    // Female entry 0 drops <CHARNAME>, and entry 1 keeps the reference's "[SND01] Run!" while the
    // male text is translated.
    writeFile(female, TableBuilder().add("Salut.").add("[SND01] Run!").add("Un\nDeux").add("Au revoir").fileBytes());
    CliOutcome outcome = check(male);
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    // The male table itself is clean, so both findings are female ones and worded as such.
    EXPECT_EQ(outcome.out, "0 tokens: the female text lacks <CHARNAME> of the male text\n"
                           "1 female-missing: the female text still reads as the reference, the male text is translated\n");
    EXPECT_EQ(outcome.err, "");

    // tags is chosen too, but the female entry 1 keeps its [SND01], so only female-missing is
    // printed.
    outcome = check(male, {"--only", "female-missing,tags"});
    EXPECT_EQ(outcome.out, "1 female-missing: the female text still reads as the reference, the male text is translated\n");
    outcome = check(male, {"--only", "tokens", "--json"});
    EXPECT_EQ(nlohmann::json::parse(outcome.out), nlohmann::json::parse(R"([{"entry": 0, "check": "tokens", "female": true,
                                                   "text": "the female text lacks <CHARNAME> of the male text"}])"));

    // Another entry count is said, and the entries that both have are checked.
    writeFile(female, TableBuilder().add("Salut.").fileBytes());
    outcome = check(male);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "0 tokens: the female text lacks <CHARNAME> of the male text\n");
    EXPECT_NE(outcome.err.find("has 1 entries"), std::string::npos) << outcome.err;

    // A female table that cannot be read leaves its texts unchecked: an error.
    writeFile(female, "not a table");
    // An unreadable female table gives status 2 and names the file, and no findings are printed,
    // not even the male ones.
    outcome = check(male);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("DIALOGF.TLK"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "");

    // Only dialog.tlk has a female table beside it.
    outcome = check(male, {}, "fr.tlk");
    EXPECT_EQ(outcome.status, 0) << outcome.err << outcome.out;
}

TEST_F(CliCheck, ReferenceOfAnotherEntryCountAndCodePage)
{
    // A Japanese table (932) with one entry fewer than its English reference (1252); the trail byte
    // of "ー" is "[", which is no tag.
    writeFile(folder / "en.tlk", TableBuilder().add("Hi <CHARNAME>").add("Run!").add("Gone").add("").fileBytes());
    const CliOutcome outcome =
        check(TableBuilder().add("\x81\x5B<CHARNAME>").add("\x81\x5B"), {"--codepage", "932", "--reference-codepage", "1252"});
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_EQ(outcome.out, "2 empty: the text is empty, the reference is not\n");
}

TEST_F(CliCheck, SpellingWithTheChosenDictionaryAndThePersonalWords)
{
    const TableBuilder table = TableBuilder().add("Hello, <CHARNAME>.").add("[SND01] Rnu, Imoen!").add("One\nTwo").add("Bye");
    // Spelling is not checked unless a dictionary is chosen, so the typo "Rnu" and the name
    // "Imoen" still give status 0.
    CliOutcome outcome = check(table);
    EXPECT_EQ(outcome.status, 0) << outcome.out;
    outcome = check(table, {"--spelling", "en_US"});
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_EQ(outcome.out, "1 spelling: \"Rnu\" is not in the dictionary\n1 spelling: \"Imoen\" is not in the dictionary\n");

    // The personal words file lies under XDG_CONFIG_HOME/talkwarden, and a word listed there is no
    // longer reported.
    std::filesystem::create_directories(folder / "config/talkwarden");
    writeFile(folder / "config/talkwarden/personal-words", "Imoen\n");
    outcome = check(table, {"--spelling", "en_US", "--only", "spelling"});
    EXPECT_EQ(outcome.out, "1 spelling: \"Rnu\" is not in the dictionary\n");
    // A language code that names one installed dictionary is that dictionary.
    EXPECT_EQ(check(table, {"--spelling", "en", "--only", "spelling"}).out, outcome.out);
}

TEST_F(CliCheck, DismissedFindingsAreLeftOut)
{
    const TableBuilder table = TableBuilder().add("Salut").add("[SND01] Cours !").add("Un\nDeux").add("Au revoir");
    const CliOutcome before = check(table);
    ASSERT_EQ(before.out, "0 tokens: <CHARNAME> is missing\n");
    // The dismissed findings lie under XDG_DATA_HOME/talkwarden. A dismissal is keyed by the
    // table's absolute path, the finding and a fingerprint of the entry's text.
    DismissedFindings dismissed(FileSystem::real(), folder / "data/talkwarden/dismissed-findings");
    ASSERT_TRUE(dismissed
                    .dismiss(absolutePath(folder / "dialog.tlk"), {0, Check::Tokens, FindingKind::Missing, "<CHARNAME>", 0, 1},
                             textFingerprint("Salut"))
                    .ok());
    // The only finding is dismissed, so nothing is printed and the status drops to 0.
    const CliOutcome after = check(table);
    EXPECT_EQ(after.status, 0) << after.out;
    EXPECT_EQ(after.out, "");
}

TEST_F(CliCheck, BadInputIsStatusTwo)
{
    const TableBuilder table = TableBuilder().add("Hello");
    // Each bad option comes with a fragment that its error message must contain.
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } bad[] = {
        {{"--only", "tokens,typos"}, "Unknown check 'typos'; the checks are tokens, tags, line-breaks"},
        {{"--spelling", "klingon"}, "Unknown dictionary 'klingon'; the installed ones are "},
        {{"--only", "spelling"}, "The spelling check needs a dictionary"},
        {{"--reference-codepage", "1"}, "Unknown code page"},
    };
    // Every refusal gives status 2 and the expected message, and prints nothing on stdout.
    for (const auto& each : bad) {
        const CliOutcome outcome = check(table, each.arguments);
        EXPECT_EQ(outcome.status, 2) << each.error;
        EXPECT_NE(outcome.err.find(each.error), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
    // An unknown dictionary lists the installed ones; the test environment is expected to have
    // en_US and fr.
    const CliOutcome installed = check(table, {"--spelling", "klingon"});
    EXPECT_NE(installed.err.find("en_US"), std::string::npos) << installed.err;
    EXPECT_NE(installed.err.find("fr"), std::string::npos) << installed.err;

    // A check with no --reference is refused input, status 2.
    const CliOutcome noReference = runCli({"check", folder / "en.tlk"});
    EXPECT_EQ(noReference.status, 2);
    const CliOutcome missingTable = runCli({"check", folder / "none.tlk", "--reference", folder / "en.tlk"});
    // A missing table gives status 3, and its message names the file.
    EXPECT_EQ(missingTable.status, 3); // a file that is not there, not refused input
    EXPECT_NE(missingTable.err.find("none.tlk"), std::string::npos) << missingTable.err;
}

} // namespace
} // namespace tw::testing
