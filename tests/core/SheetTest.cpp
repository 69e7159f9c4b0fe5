// Spreadsheets: a table to XLSX, CSV and TSV and back, and what an import refuses.
#include "exchange/DelimitedSheet.h"
#include "exchange/SheetExport.h"
#include "exchange/SheetFile.h"
#include "exchange/SheetImport.h"
#include "exchange/ZipArchive.h"

#include "support/TableBuilder.h"
#include "support/TempFolder.h"
#include "support/ZipBuilder.h"

#include <gtest/gtest.h>

using namespace tw;
using namespace tw::testing;
using namespace std::string_literals;

namespace {

// A translation (1251) of an English original (1252): entry 0 translated, 1 not yet, 2 a text a
// spreadsheet would take for a formula, 3 one it would take for a number, 4 with line breaks, quotes,
// a comma and a tab, 5 empty.
const TableBuilder English =
    TableBuilder().add("Hello").add("Gold").add("=SUM(A1)").add("0012").add("Say \"hi\",\n\tfriend\r\nnow").add("");
// Entries 1, 2, 3 and 5 equal the English ones, while 0 and 4 differ from them; the "changed" and
// "same as reference" states and the Changed export below rest on exactly that split.
const TableBuilder Russian = TableBuilder()
                                 .add("\xCF\xF0\xE8\xE2\xE5\xF2")
                                 .add("Gold")
                                 .add("=SUM(A1)")
                                 .add("0012")
                                 .add("\xD1\xEA\xE0\xE6\xE8 \"hi\",\n\tfriend\r\nnow")
                                 .add("");

// The translation is read through 1251 and the reference through 1252, while sheet cells hold
// UTF-8, as row 0's text shows; export converts from these pages and import converts back.
const CodePage& Cyrillic = codePage(CodePageId::Windows1251);
const CodePage& Latin = codePage(CodePageId::Windows1252);

// Each Tables value loads its own tables from the builders, so a test that spoils a sheet or
// imports it never shares state with another case.
struct Tables {
    std::unique_ptr<TalkTable> english = English.loaded();
    std::unique_ptr<TalkTable> russian = Russian.loaded();

    // The Russian table is the one written and the English one with its page the reference; the
    // target passes null in its second place, and the "female" case below expects a refusal for
    // want of a female table.
    SheetTables exported() const { return {*russian, Cyrillic, english.get(), &Latin}; }
    SheetTarget target() const { return {*russian, nullptr, Cyrillic}; }

    // EXPECT_TRUE rather than ASSERT_TRUE, since gtest's fatal assertions can only be used in
    // functions returning void.
    Sheet sheet(SheetFormat format = SheetFormat::Xlsx) const
    {
        Sheet made;
        EXPECT_TRUE(sheetOf(exported(), SheetEntries::All, format, made).ok());
        return made;
    }
};

// "t" is the file name that reasons of a refusal carry.
Result changesOf(const Tables& tables, const Sheet& sheet, SheetChanges& changes)
{
    return readSheetChanges(tables.target(), sheet, "t", changes);
}

TEST(Sheet, RowsHoldTheTextsAsCharactersWithTheirStates)
{
    const Sheet sheet = Tables().sheet();
    // Six columns in this order; the cell names in later reasons (A for entry, C for text, D for
    // sound, G for a seventh column) follow from it.
    EXPECT_EQ(sheet.header, (std::vector<std::string> {"entry", "reference", "text", "sound", "state", "findings"}));
    ASSERT_EQ(sheet.rows.size(), 6u);
    EXPECT_EQ(sheet.rows[0], (std::vector<std::string> {"0", "Hello", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
                                                        "ABCDEFGH", "changed", ""}));
    EXPECT_EQ(sheet.rows[1][4], "same as reference");
    EXPECT_EQ(sheet.rows[4][2], "\xD0\xA1\xD0\xBA\xD0\xB0\xD0\xB6\xD0\xB8 \"hi\",\n\tfriend\r\nnow");

    Tables tables;
    Sheet changed;
    // Changed keeps only entries whose text differs from the reference, here 0 and 4 out of six.
    ASSERT_TRUE(sheetOf(tables.exported(), SheetEntries::Changed, SheetFormat::Xlsx, changed).ok());
    ASSERT_EQ(changed.rows.size(), 2u);
    EXPECT_EQ(changed.rows[0][0], "0");
    EXPECT_EQ(changed.rows[1][0], "4");
}

// Each format gives back every cell as it was written, and an import of it changes nothing.
TEST(Sheet, EachFormatRoundTripsEveryCell)
{
    // A fresh Tables per format, so one format's sheet cannot leak into the next.
    for (const SheetFormat format : {SheetFormat::Xlsx, SheetFormat::Csv, SheetFormat::Tsv}) {
        SCOPED_TRACE(int(format));
        const Tables tables;
        const Sheet sheet = tables.sheet(format);
        std::string bytes;
        ASSERT_TRUE(formatSheet(sheet, format, bytes).ok());
        Sheet read;
        const Result parsed = parseSheet(bytes, format, "t", read);
        ASSERT_TRUE(parsed.ok()) << parsed.reason();
        EXPECT_EQ(read.header, sheet.header);
        for (std::size_t row = 0; row < sheet.rows.size(); ++row)
            for (std::size_t column = 0; column < sheet.header.size(); ++column)
                EXPECT_EQ(read.cell(row, column), sheet.rows[row][column]) << cellName({row + 1, column});
        SheetChanges changes;
        // An unchanged sheet read back must give neither text nor field changes; any lossy
        // conversion in a format would show up here as a change.
        ASSERT_TRUE(changesOf(tables, read, changes).ok());
        EXPECT_TRUE(changes.texts.empty() && changes.fields.empty());
    }
}

// What XML cannot hold as it is (a CR alone, control characters) and what looks like the escape
// that holds it.
TEST(Sheet, XlsxKeepsEveryCharacterOfATextCell)
{
    Sheet sheet;
    sheet.header = {"entry", "text"};
    // A lone CR, the control characters 0x07 and 0x1F, literal text shaped like the _xHHHH_
    // escape, and a tab with CRLF; each must come back byte for byte.
    sheet.rows = {{"0", "line\rbreak"}, {"1", "bell\x07 and \x1F"}, {"2", "_x0041_ and _x005F_"}, {"3", "tab\tand\r\nCRLF"}};
    // Only the entry column is marked numeric.
    sheet.numberColumns = {true, false};
    std::string bytes;
    ASSERT_TRUE(formatSheet(sheet, SheetFormat::Xlsx, bytes).ok());
    Sheet read;
    const Result parsed = parseSheet(bytes, SheetFormat::Xlsx, "t", read);
    ASSERT_TRUE(parsed.ok()) << parsed.reason();
    EXPECT_EQ(read.rows, sheet.rows);
}

TEST(Sheet, XlsxCellsAreTextsUnderAFrozenHeader)
{
    std::string bytes;
    ASSERT_TRUE(formatSheet(Tables().sheet(), SheetFormat::Xlsx, bytes).ok());
    ZipArchive archive;
    ASSERT_TRUE(archive.open(bytes, "t").ok());
    std::string worksheet;
    bool found = false;
    ASSERT_TRUE(archive.read("xl/worksheets/sheet1.xml", worksheet, found).ok());
    ASSERT_TRUE(found);
    // ySplit="1" freezes the header row; no <f> element may appear, since every cell is written as
    // a value.
    EXPECT_NE(worksheet.find("ySplit=\"1\""), std::string::npos);
    EXPECT_NE(worksheet.find("<cols>"), std::string::npos);
    EXPECT_EQ(worksheet.find("<f>"), std::string::npos);
    // Row 4 (entry 2) holds "=SUM(A1)" and row 5 "0012" as texts, not as a formula or a number.
    const auto cellTag = [&](const std::string& name) {
        // Cuts the opening tag of the cell with that reference up to its first '>'; an absent cell
        // gives an empty string, so the check fails and prints it.
        const std::size_t begin = worksheet.find("<c r=\"" + name + "\"");
        return begin == std::string::npos ? std::string() : worksheet.substr(begin, worksheet.find('>', begin) - begin);
    };
    // C4 is the text column of the fourth spreadsheet row, which is entry 2 because the header
    // takes row 1.
    EXPECT_NE(cellTag("C4").find("t=\"inlineStr\""), std::string::npos) << cellTag("C4");
    EXPECT_NE(cellTag("C5").find("t=\"inlineStr\""), std::string::npos) << cellTag("C5");
}

TEST(Sheet, CsvQuotesOnlyWhatNeedsIt)
{
    Sheet sheet;
    sheet.header = {"entry", "text"};
    sheet.rows = {{"0", "plain"}, {"1", "a,b"}, {"2", "say \"x\""}, {"3", "two\nlines"}, {"4", "=SUM(A1)"}};
    std::string bytes;
    formatDelimited(sheet, ',', bytes);
    // A byte order mark, CRLF after each row, and quotes only around a comma, a quote (doubled
    // inside) or a line break; "=SUM(A1)" is left bare, and the LF inside a cell stays LF.
    EXPECT_EQ(bytes, "\xEF\xBB\xBF" "entry,text\r\n0,plain\r\n1,\"a,b\"\r\n2,\"say \"\"x\"\"\"\r\n3,\"two\nlines\"\r\n"
                     "4,=SUM(A1)\r\n");
    formatDelimited(sheet, '\t', bytes);
    // With tabs as separators a comma no longer needs quotes, but quotes and line breaks still do.
    EXPECT_EQ(bytes, "\xEF\xBB\xBF" "entry\ttext\r\n0\tplain\r\n1\ta,b\r\n2\t\"say \"\"x\"\"\"\r\n3\t\"two\nlines\"\r\n"
                     "4\t=SUM(A1)\r\n");
}

TEST(Sheet, DelimitedFilesRefuseWhatIsNotCsvNamingTheCell)
{
    struct Case {
        std::string bytes;
        std::string reason;
    };
    // Row 2 is the first row after the header; the byte E9 alone is not valid UTF-8, so the cell
    // is refused rather than guessed.
    const Case cases[] = {
        {"entry,text\n0,a\"b\n", "row 2, cell B2: a quote inside a cell that is not quoted"},
        {"entry,text\n0,\"ab\"c\n", "row 2, cell B2: a quoted cell goes on after its closing quote"},
        {"entry,text\n0,x\n1,\"ab\n", "row 3, cell B3: its quote never closes"},
        {"entry,text\n0,caf\xE9\n", "row 2, cell B2: the text is not UTF-8"},
    };
    for (const Case& c : cases) {
        Sheet sheet;
        const Result result = parseSheet(c.bytes, SheetFormat::Csv, "t.csv", sheet);
        EXPECT_EQ(result.kind(), ResultKind::Refused) << c.bytes;
        EXPECT_NE(result.reason().find(c.reason), std::string::npos) << result.reason();
    }
    Sheet sheet;
    // A CRLF inside quotes belongs to the cell, and a last row without a line end still counts,
    // its empty second cell included.
    ASSERT_TRUE(parseSheet("entry,text\n0,\"a\r\nb\"\r\n1,", SheetFormat::Csv, "t", sheet).ok());
    EXPECT_EQ(sheet.rows, (std::vector<std::vector<std::string>> {{"0", "a\r\nb"}, {"1", ""}}));
}

TEST(Sheet, ImportGivesOnlyTheCellsThatDiffer)
{
    const Tables tables;
    Sheet sheet = tables.sheet();
    sheet.rows[1][2] = "\xD0\x97\xD0\xBE\xD0\xBB\xD0\xBE\xD1\x82\xD0\xBE"; // entry 1: "Золото"
    // Only CR LF and LF swap places, so the import must not count this as a change.
    sheet.rows[4][2] = "\xD0\xA1\xD0\xBA\xD0\xB0\xD0\xB6\xD0\xB8 \"hi\",\r\n\tfriend\nnow"; // line breaks only
    sheet.rows[3][3] = "zz1";                                                                 // entry 3's sound
    sheet.rows.push_back({"", "", "", "", "", ""});                                           // an empty row
    // Sound names compare without regard to case, so this gives no field change.
    sheet.rows[0][3] = "abcdefgh"; // the same sound, typed in lower case
    SheetChanges changes;
    const Result read = changesOf(tables, sheet, changes);
    ASSERT_TRUE(read.ok()) << read.reason();
    // Only entry 1's text changes: entry 4 differs by line breaks alone, and the appended empty
    // row is skipped.
    ASSERT_EQ(changes.texts.size(), 1u);
    EXPECT_EQ(changes.texts[0].EntryNumber, 1u);
    // The new text reaches the table converted to 1251, six bytes, with its length stored
    // little-endian.
    EXPECT_EQ(std::string_view(changes.texts[0].TextBytes.data(), 6), "\xC7\xEE\xEB\xEE\xF2\xEE");
    EXPECT_EQ(readLittleEndian32(changes.texts[0].TextLength), 6u);
    ASSERT_EQ(changes.fields.size(), 1u);
    EXPECT_EQ(changes.fields[0].EntryNumber, 3u);
    // The typed "zz1" is stored upper-cased.
    EXPECT_EQ(changes.fields[0].Fields.sound(), "ZZ1");
}

TEST(Sheet, ImportRefusesTheWholeSheetNamingTheCell)
{
    struct Case {
        const char* what;
        std::function<void(Sheet&)> spoil;
        std::string reason;
    };
    // Each case spoils a fresh sheet in one way and must refuse the whole import; rows[k] is
    // spreadsheet row k+2, so rows[2] is row 4, while formulas and merges use zero-based
    // spreadsheet rows, so {3, 2} is C4.
    const Case cases[] = {
        {"no entry column", [](Sheet& s) { s.header[0] = "number"; }, "row 1: the header row has no column \"entry\""},
        {"no text column", [](Sheet& s) { s.header[2] = "txt"; }, "no column \"text\""},
        {"beyond the table", [](Sheet& s) { s.rows[2][0] = "6"; }, "row 4, cell A4: entry 6 is beyond the table, which has 6"},
        {"twice", [](Sheet& s) { s.rows[3][0] = "1"; }, "row 5, cell A5: entry 1 is also in row 3"},
        {"not a number", [](Sheet& s) { s.rows[1][0] = "1.5"; }, "row 3, cell A3: \"1.5\" is no entry number"},
        {"no number", [](Sheet& s) { s.rows[1][0] = ""; }, "row 3, cell A3: the row has no entry number"},
        {"code page", [](Sheet& s) { s.rows[0][2] = "\xE4\xB8\xAD"; }, "row 2, cell C2:"},
        {"sound", [](Sheet& s) { s.rows[0][3] = "TOO_LONG_NAME"; }, "row 2, cell D2: \"TOO_LONG_NAME\" is no sound name"},
        {"female", [](Sheet& s) { s.header.push_back("female"); s.rows[5].push_back("x"); },
         "row 7, cell G7: a female text, but there is no female table"},
        {"formula", [](Sheet& s) { s.formulas.push_back({3, 2}); }, "row 4, cell C4: the cell holds a formula"},
        {"merged", [](Sheet& s) { s.merged.push_back({{2, 2}, {3, 2}}); }, "row 3, cell C3: the cells C3:C4 are merged"},
    };
    for (const Case& c : cases) {
        const Tables tables;
        Sheet sheet = tables.sheet();
        c.spoil(sheet);
        SheetChanges changes;
        const Result result = changesOf(tables, sheet, changes);
        EXPECT_EQ(result.kind(), ResultKind::Refused) << c.what;
        EXPECT_NE(result.reason().find(c.reason), std::string::npos) << c.what << ": " << result.reason();
    }
    // A formula or a merge beside the columns read (in the findings) is no reason to refuse.
    const Tables tables;
    Sheet sheet = tables.sheet();
    // Column 5 is F, the findings column, and this merge lies on the header row alone.
    sheet.formulas.push_back({3, 5});
    sheet.merged.push_back({{0, 0}, {0, 5}});
    SheetChanges changes;
    EXPECT_TRUE(changesOf(tables, sheet, changes).ok());
}

TEST(Sheet, XlsxReaderTakesTheTalkTableSheetAndSeesFormulasAndMerges)
{
    // The third shared string is joined from two runs, and the phonetic <rPh> text is left out;
    // _x000D_ turns into a CR, giving "Gold\r".
    const std::string shared = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                               "<si><t>entry</t></si><si><t>text</t></si>"
                               "<si><r><t>Gol</t></r><r><t xml:space=\"preserve\">d_x000D_</t></r><rPh><t>ruby</t></rPh></si>"
                               "</sst>";
    // Row 2 is absent, so rows[0] comes back empty; A3 is a plain number read as "1", and B4's
    // formula is read through its cached value "entryx" and recorded as a formula at B4.
    const std::string talkTable =
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
        "<row r=\"3\"><c r=\"A3\"><v>1</v></c><c r=\"B3\" t=\"s\"><v>2</v></c></row>"
        "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>2</t></is></c><c r=\"B4\" t=\"str\"><f>A1&amp;\"x\"</f>"
        "<v>entryx</v></c></row></sheetData>"
        "<mergeCells count=\"1\"><mergeCell ref=\"C3:D5\"/></mergeCells></worksheet>";
    const std::string other = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                              "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>notes</t></is></c></row>"
                              "</sheetData></worksheet>";
    TempFolder folder;
    // The sheet named "Talk Table" is taken though it comes second in the workbook.
    ASSERT_TRUE(writeZip(folder / "w.xlsx", workbookParts({{"Notes", other}, {"Talk Table", talkTable}}, shared)));
    Sheet sheet;
    const Result read = parseSheet(readFile(folder / "w.xlsx"), SheetFormat::Xlsx, "w.xlsx", sheet);
    ASSERT_TRUE(read.ok()) << read.reason();
    EXPECT_EQ(sheet.header, (std::vector<std::string> {"entry", "text"}));
    ASSERT_EQ(sheet.rows.size(), 3u);
    EXPECT_TRUE(sheet.rows[0].empty());
    EXPECT_EQ(sheet.rows[1], (std::vector<std::string> {"1", "Gold\r"}));
    EXPECT_EQ(sheet.rows[2], (std::vector<std::string> {"2", "entryx"}));
    ASSERT_EQ(sheet.formulas.size(), 1u);
    EXPECT_EQ(cellName(sheet.formulas[0]), "B4");
    ASSERT_EQ(sheet.merged.size(), 1u);
    EXPECT_EQ(cellName(sheet.merged[0].first) + ":" + cellName(sheet.merged[0].last), "C3:D5");

    // Without a sheet named so, the first is read.
    ASSERT_TRUE(writeZip(folder / "v.xlsx", workbookParts({{"Notes", other}, {"Sheet2", talkTable}}, shared)));
    ASSERT_TRUE(parseSheet(readFile(folder / "v.xlsx"), SheetFormat::Xlsx, "v.xlsx", sheet).ok());
    EXPECT_EQ(sheet.header, (std::vector<std::string> {"notes"}));

    // Both bytes that are no zip and a zip cut off after 200 bytes are refused, and the reason
    // names the file.
    for (const std::string& broken : {"not a zip"s, readFile(folder / "v.xlsx").substr(0, 200)}) {
        const Result refused = parseSheet(broken, SheetFormat::Xlsx, "b.xlsx", sheet);
        EXPECT_EQ(refused.kind(), ResultKind::Refused);
        EXPECT_NE(refused.reason().find("b.xlsx"), std::string::npos) << refused.reason();
    }
}

TEST(Sheet, WhatASpreadsheetCannotHoldIsRefusedInXlsxAndWarnedOfInCsv)
{
    TableBuilder longText = English;
    // One character more than a cell holds, 32767 + 1 = 32768.
    longText.texts[3] = std::string(MostCellCharacters + 1, 'x');
    const auto table = longText.loaded();
    const SheetTables tables {*table, Latin};
    Sheet sheet;
    const Result xlsx = sheetOf(tables, SheetEntries::All, SheetFormat::Xlsx, sheet);
    EXPECT_EQ(xlsx.kind(), ResultKind::Refused);
    EXPECT_NE(xlsx.reason().find("Entry 3: its text has 32768 characters; a cell holds 32767."), std::string::npos)
        << xlsx.reason();
    const Result csv = sheetOf(tables, SheetEntries::All, SheetFormat::Csv, sheet);
    // CSV only warns and keeps the whole text, as the size check on the next line shows.
    EXPECT_TRUE(csv.isWarning()) << csv.reason();
    EXPECT_EQ(sheet.rows[3][2].size(), MostCellCharacters + 1);

    TableBuilder huge;
    // MostSheetRows entries is one more than fits below the header, 1048576 against 1048575.
    huge.texts.assign(MostSheetRows, "");
    const auto hugeTable = huge.loaded();
    const Result rows = sheetOf({*hugeTable, Latin}, SheetEntries::All, SheetFormat::Xlsx, sheet);
    EXPECT_EQ(rows.kind(), ResultKind::Refused);
    EXPECT_NE(rows.reason().find("1048576 entries; a sheet holds 1048575 below its header row"), std::string::npos)
        << rows.reason();
}

TEST(Sheet, FormatIsToldByTheExtension)
{
    SheetFormat format {};
    // The extension is matched regardless of case, with any folder in the path ignored.
    ASSERT_TRUE(sheetFormatOf("a/Review.XLSX", format).ok());
    EXPECT_EQ(format, SheetFormat::Xlsx);
    ASSERT_TRUE(sheetFormatOf("r.tsv", format).ok());
    EXPECT_EQ(format, SheetFormat::Tsv);
    EXPECT_EQ(sheetFormatOf("r.ods", format).kind(), ResultKind::Refused);
    // ODS and a name with no extension are both refused.
    EXPECT_EQ(sheetFormatOf("-", format).kind(), ResultKind::Refused);
}

} // namespace
