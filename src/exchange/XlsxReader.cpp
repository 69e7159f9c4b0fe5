/*
 * Reads one sheet of an XLSX workbook into a Sheet. parseXlsx opens the zip and reads the parts in
 * a fixed order: first the workbook and its relationships, to find the chosen sheet's part, then
 * the shared strings. The worksheet comes last because its cells refer to shared strings by
 * number. Each part goes through readXml into an XmlEvents handler that keeps only what it needs.
 */
#include "exchange/XlsxSheet.h"

#include "base/AsciiCase.h"
#include "exchange/XlsxEscape.h"
#include "exchange/XmlEvents.h"
#include "exchange/ZipArchive.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <utility>
#include <new>
#include <vector>

namespace tw {
namespace {

constexpr std::string_view PreferredSheet = "talk table";

// The sheets of xl/workbook.xml, in order: their names and relationship ids.
struct WorkbookSheets : XmlEvents {
    std::vector<std::pair<std::string, std::string>> sheets;

    void start(std::string_view name, const char** attributes) override
    {
        if (name == "sheet")
            sheets.emplace_back(attributeOf(attributes, "name"), attributeOf(attributes, "id"));
    }
    void end(std::string_view) override {}
    void text(std::string_view) override {}
};

// The targets of the workbook's relationships, by id.
struct Relationships : XmlEvents {
    std::map<std::string, std::string, std::less<>> targets;

    void start(std::string_view name, const char** attributes) override
    {
        if (name == "Relationship")
            targets.emplace(attributeOf(attributes, "Id"), attributeOf(attributes, "Target"));
    }
    void end(std::string_view) override {}
    void text(std::string_view) override {}
};

// Collects the text of <t> elements, leaving out those of phonetic runs (<rPh>).
class RunText {
public:
    void start(std::string_view name)
    {
        // A counter rather than a flag, so <t> text stays left out until every open <rPh> has
        // closed.
        if (name == "rPh")
            ++phonetic_;
        else if (name == "t" && phonetic_ == 0)
            inText_ = true;
    }
    void end(std::string_view name)
    {
        if (name == "rPh")
            --phonetic_;
        else if (name == "t")
            inText_ = false;
    }
    void text(std::string_view text)
    {
        if (inText_)
            text_ += text;
    }
    // Escapes are decoded on the whole gathered text, and the exchange leaves the buffer empty for
    // the next string or cell.
    std::string take() { return unescapedText(std::exchange(text_, {})); }

private:
    int phonetic_ = 0;
    bool inText_ = false;
    std::string text_;
};

// xl/sharedStrings.xml: the texts that cells of type "s" give by number.
struct SharedStrings : XmlEvents {
    std::vector<std::string> strings;
    RunText run;

    void start(std::string_view name, const char**) override { run.start(name); }
    void end(std::string_view name) override
    {
        run.end(name);
        // Every <si> adds one entry, even an empty one, so the vector's indices match the numbers
        // that cells use.
        if (name == "si")
            strings.push_back(run.take());
    }
    void text(std::string_view text) override { run.text(text); }
};

// The cells of one worksheet.
class WorksheetCells : public XmlEvents {
public:
    WorksheetCells(const std::vector<std::string>& shared, const std::string& where) : shared_(shared), where_(where) {}

    std::vector<std::vector<std::string>> rows;
    std::vector<CellPosition> formulas;
    std::vector<CellRange> merged;

    void start(std::string_view name, const char** attributes) override
    {
        if (name == "row")
            startRow(attributeOf(attributes, "r"));
        else if (name == "c")
            startCell(attributeOf(attributes, "r"), attributeOf(attributes, "t"));
        else if (name == "f")
            formula_ = true;
        else if (name == "v")
            inValue_ = true;
        else if (name == "mergeCell")
            addMerge(attributeOf(attributes, "ref"));
        else
            run_.start(name);
    }

    void end(std::string_view name) override
    {
        if (name == "c")
            endCell();
        else if (name == "v")
            inValue_ = false;
        else
            run_.end(name);
    }

    void text(std::string_view text) override
    {
        if (inValue_)
            value_ += text;
        else
            run_.text(text);
    }

private:
    void refuse(const std::string& what)
    {
        // Only the first problem is kept; later refusals do not overwrite it.
        if (failure.ok())
            failure = Result::refused("\"" + where_ + "\": " + what);
    }

    void startRow(std::string_view number)
    {
        CellPosition position {};
        // A row without a number follows the rows stored so far: after cells in rows 0 to 2,
        // rows.size() is 3, so it becomes row 3.
        if (number.empty())
            row_ = rows.size();
        else if (parseCellName(std::string("A").append(number), position))
            row_ = position.row;
        else
            return refuse(std::string("a row has the number \"").append(number) + "\", which is none.");
        // Bounding the row here keeps put from resizing rows to an arbitrary size.
        if (row_ >= MostSheetRows)
            return refuse("a row lies beyond the last row a sheet has.");
        column_ = 0;
    }

    void startCell(std::string_view reference, std::string_view type)
    {
        // A cell without a reference takes the next column of the current row.
        CellPosition position {row_, column_};
        if (!reference.empty() && !parseCellName(reference, position))
            return refuse(std::string("a cell has the name \"").append(reference) + "\", which is none.");
        if (position.row >= MostSheetRows)
            return refuse(std::string("the cell ").append(reference) + " lies beyond the last row a sheet has.");
        cell_ = position;
        type_ = type;
        value_.clear();
        formula_ = false;
    }

    void endCell()
    {
        // A formula cell still has its cached value stored; it is also listed in formulas for the
        // caller.
        if (formula_)
            formulas.push_back(cell_);
        std::string text;
        if (type_ == "s") {
            std::size_t index = 0;
            // The value "12" with 20 shared strings gives index 12. An empty value, "12x", "-1",
            // or 20 and above are refused.
            const auto [end, error] = std::from_chars(value_.data(), value_.data() + value_.size(), index);
            if (value_.empty() || error != std::errc() || end != value_.data() + value_.size() || index >= shared_.size())
                return refuse("the cell " + cellName(cell_) + " names a shared text that is not there.");
            text = shared_[index];
        } else if (type_ == "inlineStr") {
            text = run_.take();
        } else if (type_ == "b") {
            // Any value other than "1" reads as FALSE.
            text = value_ == "1" ? "TRUE" : "FALSE";
        } else {
            text = type_ == "str" ? unescapedText(value_) : value_;
        }
        put(cell_, std::move(text));
        // A later cell without a reference lands right after this one: after C5 it goes to D5.
        row_ = cell_.row;
        column_ = cell_.column + 1;
    }

    void put(CellPosition at, std::string text)
    {
        // The row is sized to reach the cell, so a cell in column E of a new row leaves columns A
        // to D empty.
        if (rows.size() <= at.row)
            rows.resize(at.row + 1);
        std::vector<std::string>& row = rows[at.row];
        if (row.size() <= at.column)
            row.resize(at.column + 1);
        row[at.column] = std::move(text);
    }

    void addMerge(std::string_view reference)
    {
        // A merge must be written as first:last; a single-cell name without a colon is refused.
        const std::size_t colon = reference.find(':');
        CellRange range;
        if (colon == std::string_view::npos || !parseCellName(reference.substr(0, colon), range.first) ||
            !parseCellName(reference.substr(colon + 1), range.last))
            return refuse(std::string("a merged range has the name \"").append(reference) + "\", which is none.");
        merged.push_back(range);
    }

    const std::vector<std::string>& shared_;
    const std::string& where_;
    std::size_t row_ = 0;
    std::size_t column_ = 0;
    CellPosition cell_;
    std::string type_;
    std::string value_;
    bool inValue_ = false;
    bool formula_ = false;
    RunText run_;
};

// Reads one part of the workbook into `events`; a part that must be there and is not is refused.
Result readPart(ZipArchive& archive, const std::string& name, bool required, XmlEvents& events,
                const std::string& where)
{
    std::string contents;
    bool found = false;
    TW_TRY(archive.read(name, contents, found));
    // A missing optional part is a success with events left empty, as for a workbook without
    // shared strings.
    if (!found)
        return required ? Result::refused("\"" + where + "\" is no XLSX workbook: it has no part " + name + ".")
                        : Result::success();
    return readXml(contents, events, "\"" + where + "\", part " + name);
}

// The part of the sheet to read: the one named "talk table", otherwise the first.
Result chosenSheetPart(ZipArchive& archive, const std::string& where, std::string& part)
{
    WorkbookSheets workbook;
    TW_TRY(readPart(archive, "xl/workbook.xml", true, workbook, where));
    Relationships relationships;
    TW_TRY(readPart(archive, "xl/_rels/workbook.xml.rels", true, relationships, where));
    if (workbook.sheets.empty())
        return Result::refused("\"" + where + "\" holds no sheet.");
    // The first sheet is the default. The first sheet named "talk table", in any letter case,
    // replaces it.
    auto chosen = workbook.sheets.begin();
    for (auto sheet = workbook.sheets.begin(); sheet != workbook.sheets.end(); ++sheet)
        if (equalsIgnoringAsciiCase(sheet->first, PreferredSheet)) {
            chosen = sheet;
            break;
        }
    const auto target = relationships.targets.find(chosen->second);
    if (target == relationships.targets.end())
        return Result::refused("\"" + where + "\": the workbook does not say where its sheet \"" + chosen->first +
                               "\" is.");
    const std::string& path = target->second;
    // A target beginning with '/' is taken from the archive root; any other is relative to xl/, so
    // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
    part = path.starts_with('/') ? path.substr(1) : "xl/" + path;
    return Result::success();
}

} // namespace

Result parseXlsx(std::string_view bytes, const std::string& where, Sheet& sheet)
{
    // A failed allocation anywhere in the reading is caught here and returned as out of memory.
    try {
        ZipArchive archive;
        TW_TRY(archive.open(bytes, where));
        std::string part;
        TW_TRY(chosenSheetPart(archive, where, part));
        SharedStrings shared;
        TW_TRY(readPart(archive, "xl/sharedStrings.xml", false, shared, where));
        // cells keeps a reference to shared.strings, so shared must outlive it; both live in this
        // block.
        WorksheetCells cells(shared.strings, where);
        TW_TRY(readPart(archive, part, true, cells, where));
        Sheet read;
        // rows.front() is the sheet's first row and becomes the header, empty when the sheet's
        // cells start lower.
        if (!cells.rows.empty()) {
            read.header = std::move(cells.rows.front());
            read.rows.assign(std::make_move_iterator(cells.rows.begin() + 1), std::make_move_iterator(cells.rows.end()));
        }
        read.formulas = std::move(cells.formulas);
        read.merged = std::move(cells.merged);
        // sheet is assigned only at the end, so a refusal returned above leaves the caller's sheet
        // unchanged.
        sheet = std::move(read);
    } catch (const std::bad_alloc&) {
        return Result::outOfMemory("There is not enough memory to read \"" + where + "\".");
    }
    return Result::success();
}

} // namespace tw
