#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// Where a cell lies: its row and column from 0, the header row being row 0.
struct CellPosition {
    std::size_t row = 0;
    std::size_t column = 0;
};

// A rectangle of cells, both corners included.
struct CellRange {
    CellPosition first;
    CellPosition last;

    bool holdsColumn(std::size_t column) const { return column >= first.column && column <= last.column; }
};

// One sheet of a spreadsheet as texts (UTF-8): the header row naming the columns, then the rows
// below it. A row can be shorter than the header; its missing cells are empty.
struct Sheet {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    // The columns that hold whole numbers (the entry numbers), which a spreadsheet sorts as numbers;
    // every other cell is text, never a number or a formula.
    std::vector<bool> numberColumns;
    // What a spreadsheet file can hold besides texts, which an import must not take for them.
    std::vector<CellPosition> formulas;
    std::vector<CellRange> merged;

    // The cell of a row below the header; empty where the row has none.
    std::string_view cell(std::size_t row, std::size_t column) const
    {
        return column < rows[row].size() ? std::string_view(rows[row][column]) : std::string_view();
    }
};

// The name a spreadsheet shows for the cell: "C7" for the third column of row 7 (the header row
// being row 1).
std::string cellName(const CellPosition& position);
// The position that a name as "C7" gives (rows from 0); false for a name that is none.
bool parseCellName(std::string_view name, CellPosition& position);

// The rows a spreadsheet program holds, the header row included.
inline constexpr std::size_t MostSheetRows = 1048576;
// The characters (UTF-16 units) a cell holds in a spreadsheet program.
inline constexpr std::size_t MostCellCharacters = 32767;

} // namespace tw
