#pragma once

#include <string>
#include <string_view>

namespace tw {

// A workbook writes a character that XML cannot hold (a CR alone, a control character) as
// "_xHHHH_", its code in four hexadecimal digits.

// Whether the text begins with such an escape.
bool looksEscaped(std::string_view text);
// The text with its escapes read back into the characters they stand for.
std::string unescapedText(std::string_view text);

} // namespace tw
