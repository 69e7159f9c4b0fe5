#pragma once

#include "base/Result.h"
#include "exchange/Sheet.h"

#include <string>
#include <string_view>

namespace tw {

// The kinds of spreadsheet file, told by the name's extension.
enum class SheetFormat { Xlsx, Csv, Tsv };

// The format that the path's extension (.xlsx, .csv or .tsv, in any case) names; any other is refused.
Result sheetFormatOf(std::string_view path, SheetFormat& format);

// The file of the sheet in the format.
Result formatSheet(const Sheet& sheet, SheetFormat format, std::string& bytes);
// The sheet that the file holds; `where` names it in reasons.
Result parseSheet(std::string_view bytes, SheetFormat format, const std::string& where, Sheet& sheet);

} // namespace tw
