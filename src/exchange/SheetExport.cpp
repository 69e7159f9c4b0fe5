/*
 * Builds the sheet of a talk table for export and writes it in the format the path names. sheetOf
 * checks that the reference and female tables pair with the table. It then has SheetMaker give the
 * header and one row per chosen entry, and checks the row count and each cell's length against
 * what a spreadsheet program holds. In XLSX these limits refuse; in CSV and TSV they only warn.
 * exportSheet passes such a warning on once the file is written.
 */
#include "exchange/SheetExport.h"

#include "check/EntryState.h"
#include "exchange/SameEntryCount.h"
#include "exchange/SheetColumns.h"
#include "fileio/ReplaceFile.h"
#include "text/Utf.h"
#include "text/Utf8Text.h"

#include <new>

namespace tw {
namespace {

// The characters (UTF-16 units) of UTF-8 text, as a spreadsheet counts them for its cell limit.
std::size_t utf16Length(std::string_view utf8)
{
    std::size_t length = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Sequence sequence = decodeUtf8Sequence(utf8, i);
        // A code point above U+FFFF takes a surrogate pair, so it counts as two units.
        length += sequence.codePoint > 0xFFFF ? 2 : 1;
        // Stepping at least one byte keeps a sequence of length 0 from stalling the loop.
        i += std::max<std::size_t>(sequence.length, 1);
    }
    return length;
}

class SheetMaker {
public:
    explicit SheetMaker(const SheetTables& tables) : tables_(tables), texts_() {}

    std::vector<std::string> header() const
    {
        std::vector<std::string> names {std::string(SheetColumn::Entry), std::string(SheetColumn::Reference),
                                        std::string(SheetColumn::Text)};
        // The female column goes after text and before sound, in the same place row() puts its
        // cell.
        if (tables_.female)
            names.emplace_back(SheetColumn::Female);
        for (std::string_view name : {SheetColumn::Sound, SheetColumn::State, SheetColumn::Findings})
            names.emplace_back(name);
        return names;
    }

    bool isChanged(std::uint32_t n) const
    {
        if (state(tables_.table, n) == EntryState::Changed)
            return true;
        return tables_.female && state(*tables_.female, n) == EntryState::Changed;
    }

    std::vector<std::string> row(std::uint32_t n) const
    {
        std::vector<std::string> cells;
        // Seven is the cell count with a female column; without one there are six.
        cells.reserve(7);
        cells.push_back(std::to_string(n));
        // Without a reference the cell is still there, empty, so every later column keeps its
        // place.
        cells.push_back(tables_.reference ? toUtf8(referencePage(), tables_.reference->shownText(n)) : std::string());
        cells.push_back(toUtf8(tables_.codePage, tables_.table.shownText(n)));
        if (tables_.female)
            cells.push_back(toUtf8(tables_.codePage, tables_.female->shownText(n)));
        cells.push_back(toUtf8(tables_.codePage, tables_.table.fields(n).sound()));
        // The state cell is the table's alone, even when only the female text made the entry
        // changed.
        cells.emplace_back(entryStateName(state(tables_.table, n)));
        cells.push_back(findingsOf(n));
        return cells;
    }

private:
    const CodePage& referencePage() const
    {
        // A reference given without its own code page is read in the table's.
        return tables_.referenceCodePage ? *tables_.referenceCodePage : tables_.codePage;
    }

    EntryState state(const TalkTable& table, std::uint32_t n) const
    {
        // The text is read in the table's code page whichever table is passed, the female table
        // included.
        const TextInCodePage text {table.shownText(n), tables_.codePage};
        if (!tables_.reference)
            return entryState(text, nullptr, table.PatchMark(n));
        const TextInCodePage reference {tables_.reference->shownText(n), referencePage()};
        return entryState(text, &reference, table.PatchMark(n));
    }

    // The findings of the entry in words, one a line.
    std::string findingsOf(std::uint32_t n) const
    {
        std::string lines;
        // Without findings the cell is empty.
        if (!tables_.findings)
            return lines;
        for (const Finding& finding : tables_.findings->of(n)) {
            if (!lines.empty())
                lines += '\n';
            lines += describeFinding(finding, texts_);
        }
        return lines;
    }

    const SheetTables& tables_;
    const FindingTexts texts_;
};

// What goes beyond a spreadsheet: refused in XLSX, which cannot hold it, and a warning in CSV and
// TSV, which can.
Result beyondSpreadsheet(SheetFormat format, const std::string& reason)
{
    if (format == SheetFormat::Xlsx)
        return Result::refused(reason);
    return Result::warning(reason + " The file holds it whole, but a spreadsheet program will not show it so.");
}

Result checkRowCount(std::size_t rows, SheetFormat format)
{
    // The header takes one of the sheet's rows, so at most MostSheetRows - 1 entries fit.
    if (rows + 1 <= MostSheetRows)
        return Result::success();
    return beyondSpreadsheet(format, "The sheet would have " + std::to_string(rows) + " entries; a sheet holds " +
                                         std::to_string(MostSheetRows - 1) + " below its header row.");
}

Result checkCellLengths(const Sheet& sheet, SheetFormat format)
{
    for (const std::vector<std::string>& row : sheet.rows)
        for (std::size_t column = 0; column < row.size(); ++column)
            if (row[column].size() > MostCellCharacters && utf16Length(row[column]) > MostCellCharacters)
                return beyondSpreadsheet(format, "Entry " + row.front() + ": its " + sheet.header[column] + " has " +
                                                     std::to_string(utf16Length(row[column])) +
                                                     " characters; a cell holds " +
                                                     std::to_string(MostCellCharacters) + ".");
    return Result::success();
}

} // namespace

Result sheetOf(const SheetTables& tables, SheetEntries entries, SheetFormat format, Sheet& sheet)
{
    const std::uint32_t count = tables.table.EntryCount();
    if (tables.reference)
        TW_TRY(sameEntryCount("reference table", tables.reference->EntryCount(), count));
    if (tables.female)
        TW_TRY(sameEntryCount("female table", tables.female->EntryCount(), count));
    // A table too large for XLSX is refused before its sheet takes the memory.
    if (entries == SheetEntries::All && format == SheetFormat::Xlsx)
        TW_TRY(checkRowCount(count, format));
    Sheet made;
    try {
        const SheetMaker maker(tables);
        made.header = maker.header();
        // Only the entry column is a number column.
        made.numberColumns.assign(made.header.size(), false);
        made.numberColumns[0] = true;
        // With Changed the row count is not known beforehand, so nothing is reserved.
        made.rows.reserve(entries == SheetEntries::All ? count : 0);
        for (std::uint32_t n = 0; n < count; ++n)
            if (entries == SheetEntries::All || maker.isChanged(n))
                made.rows.push_back(maker.row(n));
    } catch (const std::bad_alloc&) {
        return Result::outOfMemory("There is not enough memory to make the sheet of " + std::to_string(count) +
                                   " entries.");
    }
    // The count is checked again on the rows made: with Changed only these count, and in CSV or
    // TSV an overflow comes back only as a warning.
    const Result rows = checkRowCount(made.rows.size(), format);
    TW_TRY(rows);
    const Result cells = checkCellLengths(made, format);
    TW_TRY(cells);
    sheet = std::move(made);
    // Only one result can be returned: a row-count warning wins over a cell-length one, and
    // otherwise the cell result, success or warning, goes back.
    return rows.isWarning() ? rows : cells;
}

Result exportSheet(FileSystem& fileSystem, const SheetTables& tables, SheetEntries entries, const std::string& path)
{
    SheetFormat format {};
    TW_TRY(sheetFormatOf(path, format));
    Sheet sheet;
    const Result made = sheetOf(tables, entries, format, sheet);
    TW_TRY(made);
    std::string bytes;
    TW_TRY(formatSheet(sheet, format, bytes));
    TW_TRY(replaceFileContents(fileSystem, path, bytes));
    // The sheet's result, carrying any warning from sheetOf, is returned only after the file is
    // written.
    return made;
}

} // namespace tw
