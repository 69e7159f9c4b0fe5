#pragma once

#include <cstddef>
#include <string_view>

namespace tw {

// One line of a text whose lines end with CR LF, LF or a CR alone.
struct TextLine {
    std::size_t begin = 0; // first byte of the line
    std::size_t end = 0;   // end of its text, before its line break
    std::size_t next = 0;  // where the following line begins (the text's size after the last line)

    std::string_view in(std::string_view text) const { return text.substr(begin, end - begin); }
};

// The line that begins at `begin`.
inline TextLine lineAt(std::string_view text, std::size_t begin)
{
    const std::size_t lineBreak = text.find_first_of("\r\n", begin);
    TextLine line;
    line.begin = begin;
    line.end = lineBreak == std::string_view::npos ? text.size() : lineBreak;
    line.next = lineBreak == std::string_view::npos ? text.size() : lineBreak + 1;
    if (line.next < text.size() && text[lineBreak] == '\r' && text[line.next] == '\n')
        ++line.next;
    return line;
}

} // namespace tw
