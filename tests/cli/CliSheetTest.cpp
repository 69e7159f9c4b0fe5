// Spreadsheets and statistics on the command line: a reviewer's round trip through XLSX, CSV and TSV,
// also through a real spreadsheet program, and the counts a lead plans with.
#include "CliRun.h"
#include "exchange/SheetFile.h"
#include "support/TableBuilder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tw::testing {
namespace {

// The English original (1252) and a translation (1251): entry 0 translated, 1 to 3 not yet (2 and 3
// texts a spreadsheet would take for a formula and a number), 4 empty. The female table translates
// entry 1 too.
const TableBuilder English = TableBuilder().add("Hello world").add("Gold").add("=SUM(A1)").add("0012").add("Good\nbye");
// Entries 1 to 3 carry the English table's own bytes, so they read as untranslated. Entry 4 is
// empty where the reference has two lines, which gives it findings in the exports and statistics
// below.
const TableBuilder Russian =
    TableBuilder().add("\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0").add("Gold").add("=SUM(A1)").add("0012").add("");
// Copies the translation and changes entry 1 alone, so the female table differs from the male one
// in that entry only. Calling the lambda at once lets the result stay const.
const TableBuilder Female = [] {
    TableBuilder female = Russian;
    female.texts[1] = "\xC7\xEE\xEB\xEE\xF2\xE0\xFF";
    return female;
}();

// Each test gets its own temporary folder. The English reference sits at its root, and both game
// tables sit in game/, the folder every import is pointed at, so a test sees only what it wrote
// itself.
class CliSheet : public ::testing::Test {
protected:
    CliSheet()
    {
        writeFile(folder / "en.tlk", English.fileBytes());
        std::filesystem::create_directory(folder / "game");
        writeFile(folder / "game/dialog.tlk", Russian.fileBytes());
        // dialogF.tlk beside dialog.tlk is the female table: the import counts its changes as
        // female texts and writes it as well.
        writeFile(folder / "game/dialogF.tlk", Female.fileBytes());
    }

    CliOutcome run(const std::vector<std::string>& arguments)
    {
        // Every call runs with TALKWARDEN_CODEPAGE at 1251, the code page of the game tables. The
        // English reference is read as 1252 only where --reference-codepage says so.
        return runCli(arguments, CliEnvironment().with("TALKWARDEN_CODEPAGE", "1251"));
    }

    CliOutcome exportSheet(const std::string& output, std::vector<std::string> more = {})
    {
        std::vector<std::string> arguments = {"sheet-export", folder / "game/dialog.tlk", "--reference",
                                              folder / "en.tlk", "--reference-codepage", "1252", "-o", output};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return run(arguments);
    }

    CliOutcome importSheet(const std::string& sheet) { return run({"sheet-import", sheet, folder / "game"}); }

    // Both tables must still hold the fixture's bytes. dialog.bak, which an import that changes
    // dialog.tlk leaves with the former bytes, must not exist.
    void expectGameUntouched()
    {
        EXPECT_EQ(readFile(folder / "game/dialog.tlk"), Russian.fileBytes());
        EXPECT_EQ(readFile(folder / "game/dialogF.tlk"), Female.fileBytes());
        EXPECT_FALSE(fileExists(folder / "game/dialog.bak"));
    }

    // Gives the cell of `column` in the row of `entry` another text, as a reviewer does.
    static void editCell(const std::string& path, std::size_t entry, const std::string& column, const std::string& text)
    {
        // Parses and rewrites the sheet with the library's own sheet code, so one helper edits
        // XLSX, CSV and TSV alike. An ASSERT that fails here leaves only this void helper; the
        // test goes on and fails at its own checks.
        SheetFormat format {};
        ASSERT_TRUE(sheetFormatOf(path, format).ok());
        Sheet sheet;
        ASSERT_TRUE(parseSheet(readFile(path), format, path, sheet).ok());
        const auto named = std::find(sheet.header.begin(), sheet.header.end(), column);
        ASSERT_NE(named, sheet.header.end());
        // rows[entry] is that entry's row only in a sheet exported whole, one row per entry in
        // order. The column is found by its header name, so column order does not matter.
        sheet.rows[entry][std::size_t(named - sheet.header.begin())] = text;
        std::string bytes;
        ASSERT_TRUE(formatSheet(sheet, format, bytes).ok());
        writeFile(path, bytes);
    }

    // Runs the command through the shell inside the test folder, so relative paths such as
    // saved/review.csv land there. std::system's status is 0 when the command succeeds.
    int shell(const std::string& command) { return std::system(("cd '" + folder.path() + "' && " + command).c_str()); }

    TempFolder folder;
};

TEST_F(CliSheet, ReviewersRoundTripInEachFormat)
{
    for (const std::string name : {"review.xlsx", "review.csv", "review.tsv"}) {
        SCOPED_TRACE(name);
        // The previous format's pass changed both tables and left backups, so each pass starts
        // again from the fixture's bytes with no backups.
        std::filesystem::remove(folder / "game/dialog.bak");
        std::filesystem::remove(folder / "game/dialogF.bak");
        writeFile(folder / "game/dialog.tlk", Russian.fileBytes());
        writeFile(folder / "game/dialogF.tlk", Female.fileBytes());
        // Exported whole, without --changed-only, so editCell can reach entries 1 and 3 by their
        // rows.
        const CliOutcome exported = exportSheet(folder / name);
        ASSERT_EQ(exported.status, 0) << exported.err;

        // An unchanged sheet gives status 0, a note on stderr that nothing was written, and no
        // backup.
        const CliOutcome same = importSheet(folder / name);
        EXPECT_EQ(same.status, 0) << same.err;
        EXPECT_NE(same.err.find("nothing was written"), std::string::npos) << same.err;
        expectGameUntouched();

        // The sheet holds UTF-8, and the import must store the text in code page 1251: the bytes
        // given to male.texts[1] below.
        editCell(folder / name, 1, "text", "\xD0\x97\xD0\xBE\xD0\xBB\xD0\xBE\xD1\x82\xD0\xBE");   // Золото
        // "0013" is text a spreadsheet could take for a number; it must reach the female table
        // exactly as written.
        editCell(folder / name, 3, "female", "0013");
        const CliOutcome imported = importSheet(folder / name);
        ASSERT_EQ(imported.status, 0) << imported.err;
        // Entry 1 changed in the male table and entry 3 in the female table: two entries, one of
        // each kind.
        EXPECT_EQ(imported.out, "2 entries changed: 1 texts, 1 female texts, 0 sounds.\n");
        TableBuilder male = Russian;
        male.texts[1] = "\xC7\xEE\xEB\xEE\xF2\xEE";
        TableBuilder female = Female;
        female.texts[3] = "0013";
        EXPECT_EQ(readFile(folder / "game/dialog.tlk"), male.fileBytes());
        EXPECT_EQ(readFile(folder / "game/dialog.bak"), Russian.fileBytes());
        EXPECT_EQ(readFile(folder / "game/dialogF.tlk"), female.fileBytes());
    }
}

TEST_F(CliSheet, CsvHoldsTextsAsTheyAre)
{
    // --changed-only keeps entries 0 and 4, whose texts differ from the reference, and --no-female
    // drops the female column. The file starts with a UTF-8 byte order mark and rows end in CRLF.
    // Cells holding a line break or comma are quoted, as with entry 4's reference and its two
    // findings joined by a line break.
    ASSERT_EQ(exportSheet(folder / "r.csv", {"--changed-only", "--no-female"}).status, 0);
    EXPECT_EQ(readFile(folder / "r.csv"), "\xEF\xBB\xBF" "entry,reference,text,sound,state,findings\r\n"
                                          "0,Hello world,\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 "
                                          "\xD0\xBC\xD0\xB8\xD1\x80,ABCDEFGH,changed,\r\n"
                                          "4,\"Good\nbye\",,,changed,\"0 line breaks, the reference has 1\n"
                                          "the text is empty, the reference is not\"\r\n");
    // In the whole export, entries 2 and 3 sit in every column just as they are, with no quoting
    // or prefix added to keep a spreadsheet from reading them as a formula or number.
    ASSERT_EQ(exportSheet(folder / "all.csv").status, 0);
    const std::string all = readFile(folder / "all.csv");
    EXPECT_NE(all.find("\r\n2,=SUM(A1),=SUM(A1),=SUM(A1),,same as reference,\r\n"), std::string::npos) << all;
    EXPECT_NE(all.find("\r\n3,0012,0012,0012,DEFGHIJK,same as reference,\r\n"), std::string::npos) << all;
}

TEST_F(CliSheet, RefusedSheetsWriteNothing)
{
    const struct {
        std::string name;
        std::string contents;
        int status;
        std::string reason;
    } cases[] = {
        {"dup.csv", "entry,text\n1,a\n1,b\n", 2, "row 3, cell A3: entry 1 is also in row 2"},
        {"quote.tsv", "entry\ttext\n1\ta\"b\n", 2, "row 2, cell B2: a quote inside a cell that is not quoted"},
        {"latin1.csv", "entry,text\n1,caf\xE9\n", 2, "row 2, cell B2: the text is not UTF-8"},
        {"big.csv", "entry,text\n5,x\n", 2, "row 2, cell A2: entry 5 is beyond the table, which has 5 entries"},
        {"cjk.csv", "entry,text\n1,\xE4\xB8\xAD\n", 2, "row 2, cell B2:"},
        {"sheet.ods", "", 2, "its name must end in .xlsx, .csv or .tsv"},
        {"missing.xlsx", "", 3, "missing.xlsx"},
    };
    // Every refusal is status 2 and names the row and cell, except the absent file: status 3,
    // naming the file, since missing.xlsx is never written. Entry 5 is refused because a
    // five-entry table has entries 0 to 4.
    for (const auto& c : cases) {
        if (c.name != "missing.xlsx")
            writeFile(folder / c.name, c.contents);
        const CliOutcome refused = importSheet(folder / c.name);
        EXPECT_EQ(refused.status, c.status) << c.name << refused.err;
        EXPECT_NE(refused.err.find(c.reason), std::string::npos) << c.name << ": " << refused.err;
    }
    // Even the duplicate case, whose row 2 is valid on its own, must leave both tables and the
    // backups as they were: a refused sheet writes nothing.
    expectGameUntouched();

    // A table of another entry count than the reference is refused at export.
    writeFile(folder / "short.tlk", TableBuilder().add("Hello").fileBytes());
    const CliOutcome other = run({"sheet-export", folder / "game/dialog.tlk", "--reference", folder / "short.tlk",
                                  "-o", folder / "x.xlsx"});
    // Refused with status 2 before any output file is made.
    EXPECT_EQ(other.status, 2);
    EXPECT_FALSE(fileExists(folder / "x.xlsx"));
}

// LibreOffice Calc opens the workbook and saves it again, as XLSX and as CSV: nothing changes; a
// cell edited in what it saved changes that entry only.
TEST_F(CliSheet, RoundTripThroughLibreOfficeCalc)
{
    // `command -v` fails when no libreoffice is on the PATH, and the test is then skipped rather
    // than failed.
    if (std::system("command -v libreoffice > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "LibreOffice is not installed (Debian: libreoffice-calc-nogui); the round trip through a "
                        "spreadsheet program is not tested.";
    ASSERT_EQ(exportSheet(folder / "review.xlsx").status, 0);
    // Calc runs headless with a user profile inside the test folder, so it neither reads nor
    // changes the profile of whoever runs the tests.
    const std::string office = "libreoffice -env:UserInstallation=file://" + folder.path() +
                               "/profile --headless --convert-to ";
    // Calc writes what it saved into saved/, keeping the file name.
    ASSERT_EQ(shell(office + "xlsx --outdir saved review.xlsx > /dev/null 2>&1"), 0);
    // Comma, quote, UTF-8, from line 1.
    ASSERT_EQ(shell(office + "'csv:Text - txt - csv (StarCalc):44,34,76,1' --outdir saved review.xlsx > /dev/null 2>&1"),
              0);
    // Both files Calc saved must import as unchanged. This shows Calc kept every cell, =SUM(A1)
    // and 0012 among them, as the text it was.
    for (const std::string saved : {"saved/review.xlsx", "saved/review.csv"}) {
        const CliOutcome same = importSheet(folder / saved);
        EXPECT_EQ(same.status, 0) << saved << same.err;
        EXPECT_NE(same.err.find("nothing was written"), std::string::npos) << saved << same.err;
    }
    expectGameUntouched();

    // Entry 2's text edited in the CSV that Calc saved, then opened by Calc with every column as text
    // and saved as XLSX.
    // Calc quotes every cell of a text column.
    ASSERT_EQ(shell("sed -i 's/^\"2\",\"=SUM(A1)\",\"=SUM(A1)\"/\"2\",\"=SUM(A1)\",\"=SUM(A2)\"/' saved/review.csv"), 0);
    // sed succeeds even when no line matches, so the edit is confirmed by finding its result.
    ASSERT_NE(readFile(folder / "saved/review.csv").find("=SUM(A2)"), std::string::npos);
    ASSERT_EQ(shell(office + "xlsx:'Calc MS Excel 2007 XML' --infilter='CSV:44,34,76,1,1/2/2/2/3/2/4/2/5/2/6/2/7/2' "
                             "--outdir edited saved/review.csv > /dev/null 2>&1"),
              0);
    // Each edited file is imported into a fresh male table. After the first import, dialog.tlk
    // already holds the edit, so the second would find nothing to write.
    for (const std::string edited : {"saved/review.csv", "edited/review.xlsx"}) {
        writeFile(folder / "game/dialog.tlk", Russian.fileBytes());
        const CliOutcome imported = importSheet(folder / edited);
        ASSERT_EQ(imported.status, 0) << edited << imported.err;
        EXPECT_EQ(imported.out, "1 entry changed: 1 texts, 0 female texts, 0 sounds.\n") << edited;
        TableBuilder expected = Russian;
        expected.texts[2] = "=SUM(A2)";
        EXPECT_EQ(readFile(folder / "game/dialog.tlk"), expected.fileBytes()) << edited;
        EXPECT_EQ(readFile(folder / "game/dialogF.tlk"), Female.fileBytes()) << edited;
    }
}

TEST_F(CliSheet, StatisticsOfATableOfKnownCounts)
{
    // The reference decides what counts as translated: entry 0 differs from it, 1 to 3 read as it,
    // and 4 is empty with a finding. Reference words give translated 2, untranslated 1 + 2 + 1 =
    // 4, and empty 2. The female table also translates entry 1: 2 entries, 2 + 1 = 3 words.
    const CliOutcome counted = run({"stats", folder / "game/dialog.tlk", "--reference", folder / "en.tlk",
                                    "--reference-codepage", "1252", "--json"});
    ASSERT_EQ(counted.status, 0) << counted.err;
    // Words of the reference: "Hello world" 2, "Gold" 1, "=SUM(A1)" 2, "0012" 1, "Good bye" 2. Entry 4 is
    // empty and has findings; the female table translates entry 1 as well.
    const nlohmann::json expected = nlohmann::json::parse(R"({
        "entries": 5, "empty": 1, "translated": 1, "untranslated": 3, "needs_review": 0, "with_findings": 1,
        "words": {"empty": 2, "translated": 2, "untranslated": 4, "needs_review": 0, "with_findings": 2},
        "female": {
            "entries": 5, "empty": 1, "translated": 2, "untranslated": 2, "needs_review": 0, "with_findings": 0,
            "words": {"empty": 2, "translated": 3, "untranslated": 3, "needs_review": 0, "with_findings": 0}
        }
    })");
    EXPECT_EQ(nlohmann::json::parse(counted.out), expected) << counted.out;

    const CliOutcome lines = run({"stats", folder / "game/dialog.tlk", "--no-female"});
    ASSERT_EQ(lines.status, 0) << lines.err;
    // With no reference, the four non-empty entries 0 to 3 count as untranslated: 4 of 5 is 80.0
    // %, and their own texts give 2 + 1 + 2 + 1 = 6 words.
    EXPECT_NE(lines.out.find("  untranslated            4   80.0 %          6 words\n"), std::string::npos) << lines.out;
    // --no-female leaves no female part in the listing.
    EXPECT_EQ(lines.out.find("female"), std::string::npos);
}

} // namespace
} // namespace tw::testing
