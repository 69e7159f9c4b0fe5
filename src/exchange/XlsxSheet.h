#pragma once

#include "base/Result.h"
#include "exchange/Sheet.h"

#include <string>
#include <string_view>

namespace tw {

// The sheet as an XLSX workbook of one sheet: the header row bold and frozen, the columns as wide as
// reading their texts needs (up to a limit, longer texts wrapping), every cell a text except those
// of number columns. The sheet must fit a spreadsheet (see checkSheetLimits).
Result formatXlsx(const Sheet& sheet, std::string& bytes);

// Reads the sheet named "talk table" of an XLSX workbook, or without one its first sheet: the
// texts of its cells as the program shows them (a shared or inline text, a number as written), its
// formulas and its merged cells. A workbook that is not one, or whose parts do not read, is refused.
Result parseXlsx(std::string_view bytes, const std::string& where, Sheet& sheet);

} // namespace tw
