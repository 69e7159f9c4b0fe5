#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The code pages that texts, language files and paths can be in, by their Windows numbers; the
// list with their names is in text/CodePages.h.
enum class CodePageId : std::uint32_t {
    Windows1250 = 1250,
    Windows1251 = 1251,
    Windows1252 = 1252,
    Windows1253 = 1253,
    Windows1254 = 1254,
    ShiftJis = 932,
    Gbk = 936,
    Uhc = 949,
    Big5 = 950,
    Utf8 = 65001,
};

// The services of one code page. Texts stay bytes everywhere; they become display text (UTF-16)
// only at the window's edge, and every byte sequence comes back byte for byte: bytes that do not
// decode are shown as the private-use characters U+F700 + byte and turn back into that byte.
class CodePage {
public:
    virtual ~CodePage() = default;

    virtual CodePageId id() const = 0;

    // Lower-cases `text` in place as Windows does: each character is decoded, lower-cased and
    // encoded again, and one whose lower case does not encode to the same number of bytes stays as
    // it is, so the length in bytes never changes. A lead byte always takes the byte after it.
    virtual void lowerInPlace(char* text, std::size_t length) const = 0;

    // Every character of this page whose lower case is that of the one character `character`,
    // itself included; none when `character` is not one whole character (a lead byte alone, a cut
    // UTF-8 sequence).
    virtual std::vector<std::string> caseVariants(std::string_view character) const = 0;

    // Whether `byte` begins a character of two or more bytes whose later bytes are not characters
    // of their own (932: 0x81-0x9F and 0xE0-0xFC; 936, 949, 950: 0x81-0xFE; single-byte pages: never).
    virtual bool isLeadByte(unsigned char byte) const = 0;

    // Whether a match starting at `position` of `text` begins on a character boundary.
    virtual bool startsCharacter(std::string_view text, std::size_t position) const = 0;

    virtual std::u16string toDisplay(std::string_view bytes) const = 0;
    // Characters that the code page cannot hold become "?".
    virtual std::string fromDisplay(std::u16string_view text) const = 0;

    // Paths are texts in the code page; the file system takes UTF-8.
    std::string toFileSystem(std::string_view bytes) const;
    std::string fromFileSystem(std::string_view utf8) const;
};

// The one object of each code page, made at first use.
const CodePage& codePage(CodePageId id);

// UTF-8 and UTF-16 conversions of well-formed text (ill-formed units become U+FFFD).
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

} // namespace tw
