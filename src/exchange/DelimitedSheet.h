#pragma once

#include "base/Result.h"
#include "exchange/Sheet.h"

#include <string>
#include <string_view>

namespace tw {

// Comma-separated (RFC 4180) or tab-separated values: UTF-8 after a byte order mark, so that
// spreadsheet programs take the letters right; records end in CR LF. A cell that holds the
// separator, a quote or a line break is quoted, its quotes doubled; line breaks stay in their cells.
void formatDelimited(const Sheet& sheet, char separator, std::string& bytes);

// Reads such a file whole; the byte order mark may be there or not, records may end in LF. Text that
// is not UTF-8 and a quote out of place (inside a cell that is not quoted, after a quoted cell's
// closing quote, or never closed) refuse it, naming the row and the cell.
Result parseDelimited(std::string_view bytes, char separator, const std::string& where, Sheet& sheet);

} // namespace tw
