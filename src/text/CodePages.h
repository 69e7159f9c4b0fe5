#pragma once

#include "text/CodePage.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tw {

// Byte values from `low` to `high`, both included; empty as made by default.
struct ByteRange {
    unsigned char low = 1;
    unsigned char high = 0;

    bool holds(unsigned char byte) const { return byte >= low && byte <= high; }
};

// One code page that the program handles, and where it comes from.
struct CodePageInfo {
    CodePageId id;
    std::string_view name;               // what it is for: "Cyrillic"
    const char* converter;               // the C library's converter for it; none for UTF-8, which is ours
    std::array<ByteRange, 2> leadBytes;  // the bytes that begin a double-byte character; none in a single-byte page
    // The locale character sets that are this page or a part of it, in lower-case letters and digits.
    std::array<std::string_view, 5> characterSets;
};

// Every code page the program handles, in the order in which they are listed to people.
std::span<const CodePageInfo> supportedCodePages();
const CodePageInfo& codePageInfo(CodePageId id);

// The code page whose number `text` is, written as its decimal digits.
std::optional<CodePageId> parseCodePage(std::string_view text);
// "Unknown code page '<text>'; use one of 1250, 1251, ..." for a value that parseCodePage refuses.
std::string unknownCodePageMessage(std::string_view text);

// The code page that a locale's character set ("CP1251", "Shift_JIS", "ISO-8859-1") stands for;
// UTF-8 is none, since the game's tables are in the Windows code pages.
std::optional<CodePageId> codePageOfCharacterSet(std::string_view name);

} // namespace tw
