/*
 * Decodes a workbook's _xHHHH_ escapes. Wherever looksEscaped sees "_x", four hexadecimal digits
 * and "_", unescapedText writes that code point as UTF-8 in place of the seven characters.
 */
#include "exchange/XlsxEscape.h"

#include "base/HexDigit.h"
#include "text/Utf.h"

#include <algorithm>

namespace tw {

constexpr std::size_t EscapeLength = 7; // "_x" HHHH "_"

bool looksEscaped(std::string_view text)
{
    return text.size() >= EscapeLength && text.starts_with("_x") && text[6] == '_' &&
           std::all_of(text.begin() + 2, text.begin() + 6, [](char c) { return hexDigit(c) >= 0; });
}

std::string unescapedText(std::string_view text)
{
    if (text.find("_x") == std::string_view::npos)
        return std::string(text);
    std::string unescaped;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!looksEscaped(text.substr(i))) {
            unescaped += text[i++];
            continue;
        }
        char32_t code = 0;
        for (std::size_t k = i + 2; k < i + 6; ++k)
            code = code * 16 + char32_t(hexDigit(text[k]));
        appendUtf8(unescaped, code);
        i += EscapeLength;
    }
    return unescaped;
}

} // namespace tw
