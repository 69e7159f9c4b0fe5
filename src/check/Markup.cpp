#include "check/Markup.h"

namespace tw {

MarkupScan scanMarkup(std::u16string_view text, Brackets brackets)
{
    constexpr std::size_t none = std::u16string_view::npos;
    MarkupScan scan;
    std::size_t open = text.find(brackets.open);
    if (open == none)
        return scan;
    // The first closing bracket after `open`; both only move forward, so a text of thousands of
    // brackets is read once.
    std::size_t close = text.find(brackets.close, open + 1);
    while (open != none) {
        if (close != none && close < open)
            close = text.find(brackets.close, open + 1);
        const std::size_t nextOpen = text.find(brackets.open, open + 1);
        if (close == none || (nextOpen != none && nextOpen < close)) {
            ++scan.unclosed;
            open = nextOpen;
            continue;
        }
        scan.pairs.push_back(text.substr(open, close + 1 - open));
        open = text.find(brackets.open, close + 1);
    }
    return scan;
}

} // namespace tw
