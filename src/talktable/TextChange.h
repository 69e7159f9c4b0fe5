#pragma once

#include "talktable/EntryText.h"

#include <cstdint>
#include <string_view>

namespace tw {

// One entry's text, length and patch mark, on their way into the table or kept from it. Giving a
// table a change hands back what the entry held before in the same change, so giving the changes
// back in reverse order undoes them.
struct TextChange {
    std::uint32_t EntryNumber = 0;
    std::uint8_t TextLength[4] {}; // stored as they are, also when the text holds a NUL before its end
    EntryText TextBytes;           // TextLength bytes (and a NUL after them when the buffer is its own)
    std::int16_t PatchMark = 1;
};

// The change that gives entry `entry` a copy of `bytes`, and marks it.
TextChange textChangeTo(std::uint32_t entry, std::string_view bytes);

} // namespace tw
