#pragma once

#include "text/CodePage.h"

#include <string_view>

namespace tw {

// A text and the code page its bytes are in.
struct TextInCodePage {
    std::string_view bytes;
    const CodePage& codePage;
};

// Whether two texts read differently: in one code page when their bytes differ, across two code
// pages when their characters differ (a byte that does not decode counts as itself). Every "differs
// from the other table" of the program asks this.
bool textsDiffer(const TextInCodePage& one, const TextInCodePage& other);

} // namespace tw
