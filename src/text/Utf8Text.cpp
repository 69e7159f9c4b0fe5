#include "text/Utf8Text.h"

#include "text/EscapedBytes.h"
#include "text/Utf.h"

#include <cstdio>

namespace tw {
namespace {

std::string codePointName(char32_t c)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

} // namespace

std::string toUtf8(const CodePage& codePage, std::string_view bytes)
{
    return utf16ToUtf8(codePage.toDisplay(bytes));
}

Result fromUtf8(const CodePage& codePage, std::string_view utf8, std::string& bytes)
{
    bytes.clear();
    bytes.reserve(utf8.size());
    std::u16string character;
    std::size_t position = 0;
    while (position < utf8.size()) {
        // ASCII is itself in every code page: most characters of most texts need no converter.
        if (static_cast<unsigned char>(utf8[position]) < 0x80) {
            bytes.push_back(utf8[position++]);
            continue;
        }
        const Utf8Sequence sequence = decodeUtf8Sequence(utf8, position);
        if (sequence.length == 0)
            return Result::refused("The text is not UTF-8: byte " + std::to_string(position) + " begins no character.");
        character.clear();
        appendUtf16(character, sequence.codePoint);
        const std::string encoded = codePage.fromDisplay(character);
        // The code page writes "?" for a character it cannot hold; the stand-in of byte "?" is held.
        const bool held = encoded != "?" || sequence.codePoint == U'?' || isEscapedByte(sequence.codePoint);
        if (!held)
            return Result::refused("Code page " + std::to_string(static_cast<std::uint32_t>(codePage.id())) +
                                   " cannot hold \"" + std::string(utf8.substr(position, sequence.length)) + "\" (" +
                                   codePointName(sequence.codePoint) + ").");
        bytes += encoded;
        position += sequence.length;
    }
    return Result::success();
}

} // namespace tw
