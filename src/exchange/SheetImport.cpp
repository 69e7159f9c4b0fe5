/*
 * Turns a sheet read from a spreadsheet file into the changes it makes to a talk table, its female
 * table and its entries' sounds. readSheetFileChanges parses the bytes, and SheetReader finds the
 * columns by header name and refuses formulas and merged ranges in the columns it reads. It then
 * walks the rows, giving each row's entry a text, female text or sound change only where the cell
 * differs from the table. A refusal names the file, row and cell, and changes are handed out only
 * when the whole sheet reads without one.
 */
#include "exchange/SheetImport.h"

#include "base/AsciiCase.h"
#include "exchange/SheetColumns.h"
#include "text/LineBreaks.h"
#include "text/Utf8Text.h"

#include <algorithm>
#include <new>
#include <optional>
#include <set>

namespace tw {
namespace {

// NoColumn also marks, in rowOfEntry, an entry that no row has named yet.
constexpr std::size_t NoColumn = ~std::size_t(0);

// The columns that an import reads, by their place in the header row.
struct ReadColumns {
    std::size_t entry = NoColumn;
    std::size_t text = NoColumn;
    std::size_t female = NoColumn;
    std::size_t sound = NoColumn;

    bool reads(std::size_t column) const
    {
        return column != NoColumn && (column == entry || column == text || column == female || column == sound);
    }
};

std::string_view trimmed(std::string_view text)
{
    // Only spaces and tabs are trimmed; a cell of nothing else gives an empty view.
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

class SheetReader {
public:
    SheetReader(const SheetTarget& target, const Sheet& sheet, const std::string& where)
        : target_(target), sheet_(sheet), where_(where)
    {
    }

    Result read(SheetChanges& changes)
    {
        // findColumns must run first, because the formula and merge checks ask columns_ which
        // columns are read.
        TW_TRY(findColumns());
        TW_TRY(checkFormulas());
        TW_TRY(checkMerges());
        // One slot per table entry, holding the sheet row that named it.
        std::vector<std::size_t> rowOfEntry(target_.table.EntryCount(), NoColumn);
        for (std::size_t row = 0; row < sheet_.rows.size(); ++row) {
            // A row whose cells are all empty is skipped, even though it has no entry number.
            if (isEmptyRow(row))
                continue;
            std::uint32_t n = 0;
            TW_TRY(entryOf(row, n));
            if (rowOfEntry[n] != NoColumn)
                return refuse(row, columns_.entry,
                              "entry " + std::to_string(n) + " is also in row " + std::to_string(rowOfEntry[n] + 2) +
                                  "; each entry may be in one row only.");
            rowOfEntry[n] = row;
            TW_TRY(readRow(row, n, changes));
        }
        return Result::success();
    }

private:
    Result refuse(std::size_t row, std::size_t column, const std::string& what) const
    {
        // Sheet rows leave out the header, so row r is cell row r + 1 and is shown as r + 2: row 0
        // in column 0 is "A2".
        const CellPosition at {row + 1, column};
        return Result::refused("\"" + where_ + "\", row " + std::to_string(at.row + 1) + ", cell " + cellName(at) +
                               ": " + what);
    }

    Result findColumns()
    {
        for (std::size_t column = 0; column < sheet_.header.size(); ++column) {
            // Header names match after trimming and ignoring ASCII case; columns of other names,
            // such as reference or state, are passed over.
            const std::string_view name = trimmed(sheet_.header[column]);
            for (auto [named, place] : {std::pair {SheetColumn::Entry, &columns_.entry},
                                        std::pair {SheetColumn::Text, &columns_.text},
                                        std::pair {SheetColumn::Female, &columns_.female},
                                        std::pair {SheetColumn::Sound, &columns_.sound}}) {
                if (!equalsIgnoringAsciiCase(name, named))
                    continue;
                if (*place != NoColumn)
                    return Result::refused("\"" + where_ + "\", row 1: the header names the column \"" +
                                           std::string(named) + "\" twice, in cells " + cellName({0, *place}) +
                                           " and " + cellName({0, column}) + ".");
                *place = column;
            }
        }
        // Only entry and text are required; female and sound are read only when the header has
        // them.
        for (auto [named, place] : {std::pair {SheetColumn::Entry, columns_.entry},
                                    std::pair {SheetColumn::Text, columns_.text}})
            if (place == NoColumn)
                return Result::refused("\"" + where_ + "\", row 1: the header row has no column \"" +
                                       std::string(named) + "\".");
        return Result::success();
    }

    // A formula's value is what a spreadsheet last worked out, not a text anyone wrote.
    Result checkFormulas() const
    {
        for (const CellPosition& at : sheet_.formulas)
            if (at.row > 0 && columns_.reads(at.column))
                return refuse(at.row - 1, at.column, "the cell holds a formula; the import takes only texts.");
        return Result::success();
    }

    // A merged range shows one text over several cells but holds it in the first alone: the others
    // would read as empty texts.
    Result checkMerges() const
    {
        for (const CellRange& range : sheet_.merged) {
            // A range lying wholly in the header row is let through; one reaching below it is
            // refused, and the max maps a range that starts in the header to sheet row 0.
            if (range.last.row == 0)
                continue;
            for (std::size_t column = range.first.column; column <= range.last.column; ++column)
                if (columns_.reads(column))
                    return refuse(std::max<std::size_t>(range.first.row, 1) - 1, column,
                                  "the cells " + cellName(range.first) + ":" + cellName(range.last) +
                                      " are merged; unmerge them so that each entry has its own cell.");
        }
        return Result::success();
    }

    bool isEmptyRow(std::size_t row) const
    {
        const std::vector<std::string>& cells = sheet_.rows[row];
        return std::all_of(cells.begin(), cells.end(), [](const std::string& cell) { return cell.empty(); });
    }

    Result entryOf(std::size_t row, std::uint32_t& n) const
    {
        const std::string_view cell = trimmed(sheet_.cell(row, columns_.entry));
        if (cell.empty())
            return refuse(row, columns_.entry, "the row has no entry number.");
        // Ten digits at most keep stoull in range; a sign, a decimal point or any other character
        // is refused.
        if (cell.size() > 10 || cell.find_first_not_of("0123456789") != std::string_view::npos)
            return refuse(row, columns_.entry, std::string("\"").append(cell.substr(0, 40)) + "\" is no entry number.");
        const std::uint64_t value = std::stoull(std::string(cell));
        // The comparison is done in 64 bits, so a value such as 4294967296 is refused rather than
        // wrapped.
        if (value >= target_.table.EntryCount())
            return refuse(row, columns_.entry,
                          std::string("entry ").append(cell) + " is beyond the table, which has " +
                              std::to_string(target_.table.EntryCount()) + " entries.");
        n = static_cast<std::uint32_t>(value);
        return Result::success();
    }

    // The cell's text in the code page, line breaks as stored.
    Result bytesOf(std::size_t row, std::size_t column, std::string& bytes) const
    {
        // Line breaks are put in their stored form before conversion, so readText compares both
        // sides in the same form.
        const Result converted = fromUtf8(target_.codePage, toStoredLineBreaks(sheet_.cell(row, column)), bytes);
        return converted.ok() ? converted : refuse(row, column, converted.reason());
    }

    Result readText(std::size_t row, std::size_t column, const TalkTable& table, std::uint32_t n,
                    std::vector<TextChange>& changes) const
    {
        std::string bytes;
        TW_TRY(bytesOf(row, column, bytes));
        // A cell that matches the entry's shown text makes no change, so bytes after a NUL stay;
        // an empty cell where the entry has text makes a change to the empty text.
        if (bytes != toStoredLineBreaks(table.shownText(n)))
            changes.push_back(textChangeTo(n, bytes));
        return Result::success();
    }

    Result readSound(std::size_t row, std::uint32_t n, std::vector<FieldChange>& changes) const
    {
        std::string sound;
        TW_TRY(bytesOf(row, columns_.sound, sound));
        EntryFields fields = target_.table.fields(n);
        // The sameness test comes first, so a cell that matches the current sound passes even when
        // isSoundName would reject it.
        if (sameSoundName(sound, fields.sound()))
            return Result::success();
        if (!isSoundName(sound))
            return refuse(row, columns_.sound,
                          std::string("\"").append(sheet_.cell(row, columns_.sound).substr(0, 40)) +
                              "\" is no sound name: up to 8 letters, digits or signs that a file name can hold.");
        // The whole fields record is copied, so the change carries the entry's other fields as
        // they are.
        fields.setSound(typedSoundName(sound));
        changes.push_back({n, fields});
        return Result::success();
    }

    Result readRow(std::size_t row, std::uint32_t n, SheetChanges& changes) const
    {
        TW_TRY(readText(row, columns_.text, target_.table, n, changes.texts));
        if (columns_.female != NoColumn) {
            // Without a female table, a female column is allowed as long as this row's cell in it
            // is empty.
            if (target_.female)
                TW_TRY(readText(row, columns_.female, *target_.female, n, changes.femaleTexts));
            else if (!sheet_.cell(row, columns_.female).empty())
                return refuse(row, columns_.female,
                              "a female text, but there is no female table (dialogF.tlk) that can take it.");
        }
        if (columns_.sound != NoColumn)
            TW_TRY(readSound(row, n, changes.fields));
        return Result::success();
    }

    const SheetTarget& target_;
    const Sheet& sheet_;
    const std::string& where_;
    ReadColumns columns_;
};

} // namespace

std::size_t SheetChanges::entryCount() const
{
    std::set<std::uint32_t> entries;
    // Counts entries, not changes: an entry with a text, a female text and a sound change counts
    // once.
    for (const auto* changes : {&texts, &femaleTexts})
        for (const TextChange& change : *changes)
            entries.insert(change.EntryNumber);
    for (const FieldChange& change : fields)
        entries.insert(change.EntryNumber);
    return entries.size();
}

Result readSheetChanges(const SheetTarget& target, const Sheet& sheet, const std::string& where, SheetChanges& changes)
{
    SheetChanges read;
    // Running out of memory anywhere in the read becomes a reason instead of an exception.
    try {
        TW_TRY(SheetReader(target, sheet, where).read(read));
    } catch (const std::bad_alloc&) {
        return Result::outOfMemory("There is not enough memory to read \"" + where + "\".");
    }
    // On any refusal `changes` is left as it was; it takes the read changes only on success.
    changes = std::move(read);
    return Result::success();
}

Result readSheetFileChanges(const SheetTarget& target, std::string_view bytes, SheetFormat format,
                            const std::string& where, SheetChanges& changes)
{
    Sheet sheet;
    TW_TRY(parseSheet(bytes, format, where, sheet));
    return readSheetChanges(target, sheet, where, changes);
}

} // namespace tw
