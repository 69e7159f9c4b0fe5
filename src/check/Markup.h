#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tw {

// The markup of a text that the game reads: tokens "<CHARNAME>" and tags "[SND01]". Texts are
// characters (UTF-16), so that a trail byte of a double-byte code page is never taken for a bracket.
struct Brackets {
    char16_t open;
    char16_t close;
};
inline constexpr Brackets TokenBrackets {u'<', u'>'};
inline constexpr Brackets TagBrackets {u'[', u']'};

// The pairs of one kind in a text, each from its opening bracket to the first closing one after it,
// brackets included; an opening bracket followed by another before any closing one, or by none,
// is unclosed.
struct MarkupScan {
    std::vector<std::u16string_view> pairs;
    std::size_t unclosed = 0;
};
MarkupScan scanMarkup(std::u16string_view text, Brackets brackets);

} // namespace tw
