// The command line as a shell uses it: PO exchange, JSON, standard input and output, --version.
#include "CliRun.h"
#include "support/PatchBytes.h"
#include "support/TableBuilder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <ranges>
#include <nlohmann/json.hpp>

namespace tw::testing {
namespace {

using namespace std::string_view_literals;

// The English original (1252) and a translation in progress (1251): entry 0 translated, 1 not yet.
const TableBuilder English = TableBuilder().add("Hello").add("Gold").add("Good\nbye");
// Russian's entry 0 differs from English and counts as translated, while entries 1 and 2 repeat
// the English text and count as untranslated; tests copy Russian and edit its texts to build the
// tables they expect.
const TableBuilder Russian = TableBuilder().add("\xCF\xF0\xE8\xE2\xE5\xF2").add("Gold").add("Good\nbye");

class CliExchange : public ::testing::Test {
protected:
    CliExchange()
    {
        writeFile(folder / "en.tlk", English.fileBytes());
        std::filesystem::create_directory(folder / "game");
        writeFile(folder / "game/dialog.tlk", Russian.fileBytes());
    }

    // Every run gets TALKWARDEN_CODEPAGE=1251, so tables are read and written in 1251 unless an
    // argument names another code page; input is fed to the command's standard input.
    CliOutcome run(const std::vector<std::string>& arguments, const std::string& input = {})
    {
        return runCli(arguments, CliEnvironment().with("TALKWARDEN_CODEPAGE", "1251"), input);
    }

    // The reference's code page is given as 1252 because the environment default would otherwise
    // read en.tlk as 1251; an output of "-" sends the PO to standard output.
    CliOutcome exportPo(const std::string& output)
    {
        return run({"po-export", folder / "game/dialog.tlk", "--reference", folder / "en.tlk", "--reference-codepage",
                    "1252", "-o", output});
    }

    // Runs the command through the shell from inside the temporary folder, so it can use relative
    // names such as ru.po; the result is std::system's status, which the tests compare with 0 for
    // success.
    int shell(const std::string& command) { return std::system(("cd '" + folder.path() + "' && " + command).c_str()); }

    // After a refused or no-op command the table must keep its bytes and no dialog.bak may appear,
    // which shows that nothing was written.
    void expectGameUntouched()
    {
        EXPECT_EQ(readFile(folder / "game/dialog.tlk"), Russian.fileBytes());
        EXPECT_FALSE(fileExists(folder / "game/dialog.bak"));
    }

    TempFolder folder;
};

TEST_F(CliExchange, PoRoundTripThroughGettextsOwnFilter)
{
    ASSERT_EQ(exportPo(folder / "ru.po").status, 0);
    // msgfmt --check validates the exported PO with gettext's own parser before anything edits it.
    ASSERT_EQ(shell("msgfmt --check -o /dev/null ru.po 2>/dev/null"), 0);
    // gettext's msgfilter changes every translation: here entry 0's, and entry 1's once it has one.
    ASSERT_EQ(shell("sed '/^msgid \"Gold\"$/{n;s/^msgstr \"\"$/msgstr \"Zoloto\"/}' ru.po > filled.po"), 0);
    // msgfilter --keep-header leaves the header alone and pipes each translation through sed,
    // which appends "!" to each line; the expectation below has only entries 0 and 1 changed, with
    // the untranslated entry 2 as it was.
    ASSERT_EQ(shell("msgfilter --keep-header -i filled.po -o changed.po sed -e 's/$/!/'"), 0);

    // Given the folder, po-import writes game/dialog.tlk, placing each message by the entry number
    // in its msgctxt.
    const CliOutcome imported = run({"po-import", folder / "changed.po", folder / "game"});

    ASSERT_EQ(imported.status, 0) << imported.err;
    TableBuilder expected = Russian;
    expected.texts[0] += "!";
    expected.texts[1] = "Zoloto!";
    EXPECT_EQ(readFile(folder / "game/dialog.tlk"), expected.fileBytes());
    // The backup holds the table as it was before the import.
    EXPECT_EQ(readFile(folder / "game/dialog.bak"), Russian.fileBytes());
}

TEST_F(CliExchange, PoThroughStandardOutputAndInput)
{
    ASSERT_EQ(exportPo(folder / "ru.po").status, 0);
    // Exporting to "-" must give, byte for byte, the file the same export wrote to ru.po.
    const CliOutcome out = exportPo("-");
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.out, readFile(folder / "ru.po"));

    std::string po = out.out;
    // Replaces the 22 characters of entry 1's untranslated message (msgid line, newline, empty
    // msgstr) with a filled one whose msgstr holds a two-byte UTF-8 character.
    po.replace(po.find("msgid \"Gold\"\nmsgstr \"\""), 22, "msgid \"Gold\"\nmsgstr \"\xD0\x97\"");
    // The PO read from standard input is UTF-8; po-import converts it to the table's code page
    // 1251, so the two UTF-8 bytes arrive as the single byte expected below.
    const CliOutcome imported = run({"po-import", "-", folder / "game"}, po);
    ASSERT_EQ(imported.status, 0) << imported.err;
    TableBuilder expected = Russian;
    expected.texts[1] = "\xC7";
    EXPECT_EQ(readFile(folder / "game/dialog.tlk"), expected.fileBytes());
}

TEST_F(CliExchange, RefusedPoAndPoOfNoChangeWriteNothing)
{
    // The table only has entries 0 to 2, so a message for entry 9 cannot be placed; status 2 means
    // the PO is refused, and the error must quote the offending msgctxt.
    const CliOutcome refused = run({"po-import", "-", folder / "game"}, "msgctxt \"9\"\nmsgid \"x\"\nmsgstr \"y\"\n");
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("msgctxt \"9\""), std::string::npos) << refused.err;
    expectGameUntouched();

    ASSERT_EQ(exportPo(folder / "ru.po").status, 0);
    // Reimporting the unchanged export must succeed with status 0, yet report that nothing was
    // written and leave no backup.
    const CliOutcome same = run({"po-import", folder / "ru.po", folder / "game"});
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_NE(same.err.find("nothing was written"), std::string::npos) << same.err;
    expectGameUntouched();
}

// The female table sits beside dialog.tlk as DialogF.tlk, in a different case, and is still found;
// other/ holds the same pair of tables under a name that is not dialog.tlk.
TEST_F(CliExchange, PoCarriesTheFemaleTableBesideADialogTlk)
{
    // Entry 0's female text is the male one, 1's differs (Zolota).
    TableBuilder female = Russian;
    female.texts[1] = "Zolota";
    writeFile(folder / "game/DialogF.tlk", female.fileBytes());
    std::filesystem::create_directory(folder / "other");
    writeFile(folder / "other/ru.tlk", Russian.fileBytes());
    writeFile(folder / "other/dialogF.tlk", female.fileBytes());
    const std::string femaleMessage = "msgctxt \"1/female\"\nmsgid \"Gold\"\nmsgstr \"Zolota\"\n";
    // Each case gives the table to export, extra arguments, and whether the PO must carry female
    // messages: --no-female drops them, and a table not named dialog.tlk gets none.
    const struct {
        std::string table;
        std::vector<std::string> more;
        bool withFemale;
    } cases[] = {
        {folder / "game/dialog.tlk", {}, true},
        {folder / "game/dialog.tlk", {"--no-female"}, false},
        {folder / "other/ru.tlk", {}, false}, // not a dialog.tlk
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"po-export", c.table, "--reference", folder / "en.tlk",
                                              "--reference-codepage", "1252", "-o", "-"};
        arguments.insert(arguments.end(), c.more.begin(), c.more.end());
        const CliOutcome exported = run(arguments);
        ASSERT_EQ(exported.status, 0) << exported.err;
        // Entry 0's female text is its text: no message.
        const std::size_t femaleMessages = std::ranges::distance(std::views::split(exported.out, "/female"sv)) - 1;
        EXPECT_EQ(femaleMessages, c.withFemale ? 1u : 0u) << c.table << exported.out;
        // The female message carries msgctxt "1/female" and the female table's text as its msgstr.
        EXPECT_EQ(exported.out.find(femaleMessage) != std::string::npos, c.withFemale) << c.table << exported.out;
    }

    // The translator changes both texts of entry 1; po-import writes both tables.
    std::string po = exportPo("-").out;
    // Fills entry 1's male message, again 22 characters, and rewrites the 15-character female
    // msgstr "Zolota".
    po.replace(po.find("msgid \"Gold\"\nmsgstr \"\""), 22, "msgid \"Gold\"\nmsgstr \"Zoloto\"");
    po.replace(po.find("msgstr \"Zolota\""), 15, "msgstr \"Zolotaya\"");
    const CliOutcome imported = run({"po-import", "-", folder / "game"}, po);
    ASSERT_EQ(imported.status, 0) << imported.err;
    TableBuilder male = Russian;
    male.texts[1] = "Zoloto";
    EXPECT_EQ(readFile(folder / "game/dialog.tlk"), male.fileBytes());
    EXPECT_EQ(readFile(folder / "game/dialog.bak"), Russian.fileBytes());
    TableBuilder femaleImported = female;
    femaleImported.texts[1] = "Zolotaya";
    // DialogF.tlk keeps its name while its backup is dialogF.bak; one import writes both tables.
    EXPECT_EQ(readFile(folder / "game/DialogF.tlk"), femaleImported.fileBytes());
    EXPECT_EQ(readFile(folder / "game/dialogF.bak"), female.fileBytes());

    // Without a female table beside it, the whole file is refused.
    writeFile(folder / "other/dialog.tlk", Russian.fileBytes());
    std::filesystem::remove(folder / "other/dialogF.tlk");
    const CliOutcome refused = run({"po-import", "-", folder / "other"}, po);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("no female table"), std::string::npos) << refused.err;
    EXPECT_EQ(readFile(folder / "other/dialog.tlk"), Russian.fileBytes());
    EXPECT_FALSE(fileExists(folder / "other/dialog.bak"));
    EXPECT_FALSE(fileExists(folder / "other/dialogF.tlk"));
}

TEST_F(CliExchange, ApplyThatChangesNothingWritesNothing)
{
    // A backup that already exists shows whether a no-op apply overwrites it.
    writeFile(folder / "game/dialog.bak", "older backup");
    // Both an empty patch and one setting entry 1 to its current text "Gold" change nothing, so
    // each must report that nothing was written and keep the old backup.
    for (const std::string& patch : {std::string(), patchRecord(1, "Gold")}) {
        const CliOutcome applied = run({"apply", "-", folder / "game"}, patch);
        EXPECT_EQ(applied.status, 0) << applied.err;
        EXPECT_NE(applied.err.find("nothing was written"), std::string::npos) << applied.err;
        EXPECT_EQ(readFile(folder / "game/dialog.tlk"), Russian.fileBytes());
        EXPECT_EQ(readFile(folder / "game/dialog.bak"), "older backup");
    }

    // A real change writes without a word on standard error and replaces the old backup with the
    // table as it was.
    const CliOutcome changed = run({"apply", "-", folder / "game"}, patchRecord(1, "Z"));
    EXPECT_EQ(changed.status, 0) << changed.err;
    EXPECT_EQ(changed.err, "");
    EXPECT_EQ(readFile(folder / "game/dialog.bak"), Russian.fileBytes());
}

TEST_F(CliExchange, ChangedOnlyExportAcrossCodePagesComparesCharacters)
{
    // "Café" in UTF-8 and in 1252 are other bytes and the same text; "Tea" is translated.
    writeFile(folder / "utf8.tlk", TableBuilder().add("Caf\xC3\xA9").add("Th\xC3\xA9").fileBytes());
    writeFile(folder / "ref.tlk", TableBuilder().add("Caf\xE9").add("Tea").fileBytes());

    // --codepage 65001 reads the table as UTF-8 and the reference as 1252; --changed-only then
    // keeps only entries whose decoded text differs, so entry 0 disappears and entry 1 stays.
    const CliOutcome exported = run({"po-export", folder / "utf8.tlk", "--codepage", "65001", "--reference",
                                     folder / "ref.tlk", "--reference-codepage", "1252", "--changed-only", "-o", "-"});

    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out.find("Caf"), std::string::npos) << exported.out;
    // msgid and msgstr are both written as UTF-8, whatever code page each table uses.
    EXPECT_NE(exported.out.find("msgctxt \"1\"\nmsgid \"Tea\"\nmsgstr \"Th\xC3\xA9\""), std::string::npos)
        << exported.out;
}

TEST_F(CliExchange, DiffAndShowWriteToStandardOutputOrAFile)
{
    // Entries 1 and 2 match, so the diff is a single patch record for entry 0 holding the new
    // table's bytes.
    const CliOutcome diff = run({"diff", folder / "en.tlk", folder / "game/dialog.tlk", "-o", "-"});
    ASSERT_EQ(diff.status, 0) << diff.err;
    EXPECT_EQ(diff.out, patchRecord(0, Russian.texts[0]));

    // Without --encoding, show writes the entry's stored bytes unchanged; --encoding utf-8
    // converts them from the 1251 code page.
    const CliOutcome raw = run({"show", folder / "game/dialog.tlk", "0"});
    EXPECT_EQ(raw.out, Russian.texts[0]);
    const CliOutcome utf8 = run({"show", folder / "game/dialog.tlk", "0", "--encoding", "utf-8", "-o", "-"});
    EXPECT_EQ(utf8.out, "Привет");
    const CliOutcome toFile = run({"show", folder / "game/dialog.tlk", "0", "-o", folder / "0.txt"});
    EXPECT_EQ(toFile.status, 0);
    EXPECT_EQ(readFile(folder / "0.txt"), Russian.texts[0]);
    // An encoding name that show does not accept is a usage error, status 2.
    EXPECT_EQ(run({"show", folder / "game/dialog.tlk", "0", "--encoding", "latin"}).status, 2);
}

TEST_F(CliExchange, JsonWithTextsInUtf8)
{
    const CliOutcome info = run({"info", folder / "game/dialog.tlk", "--json"});
    ASSERT_EQ(info.status, 0) << info.err;
    const nlohmann::json table = nlohmann::json::parse(info.out);
    // 3 entries and 18 text bytes: 6 for entry 0's 1251 text, 4 for "Gold" and 8 for "Good\nbye"
    // with its newline.
    EXPECT_EQ(table["entries"], 3);
    EXPECT_EQ(table["signature"], "544C4B20");
    EXPECT_EQ(table["textBytes"], 6 + 4 + 8);

    // The UTF-8 pattern finds entry 0 of the 1251 table, and the matched text comes back in UTF-8.
    const CliOutcome search = run({"search", folder / "game/dialog.tlk", "Привет", "--json"});
    ASSERT_EQ(search.status, 0) << search.err;
    EXPECT_EQ(nlohmann::json::parse(search.out),
              nlohmann::json::parse(R"({"matches": [{"entry": 0, "stage": 0, "text": "Привет"}]})"));

    const CliOutcome diff = run({"diff", folder / "en.tlk", folder / "game/dialog.tlk", "--json"});
    ASSERT_EQ(diff.status, 0) << diff.err;
    // Both tables read in 1251 here, as --codepage gives one code page to the whole run.
    EXPECT_EQ(nlohmann::json::parse(diff.out),
              nlohmann::json::parse(R"({"entries": [{"entry": 0, "old": "Hello", "new": "Привет"}]})"));
    // diff needs either --json or -o; with neither of them, and with --json together with -o, it
    // is refused with status 2.
    EXPECT_EQ(run({"diff", folder / "en.tlk", folder / "game/dialog.tlk"}).status, 2);
    EXPECT_EQ(run({"diff", folder / "en.tlk", folder / "game/dialog.tlk", "--json", "-o", "-"}).status, 2);
}

TEST_F(CliExchange, VersionAndUnknownOptions)
{
    const CliOutcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    // TALKWARDEN_VERSION must expand to a string literal, joined at compile time with the program
    // name.
    EXPECT_EQ(version.out, "talkwarden-cli " TALKWARDEN_VERSION "\n");

    const CliOutcome unknown = run({"info", folder / "en.tlk", "--frobnicate"});
    EXPECT_EQ(unknown.status, 2);
    // An unknown option is named on standard error with status 2, and nothing goes to standard
    // output.
    EXPECT_NE(unknown.err.find("unknown option --frobnicate"), std::string::npos) << unknown.err;
    EXPECT_EQ(unknown.out, "");
}

} // namespace
} // namespace tw::testing
