#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

// The msgctxt that says which text a message carries: entry N's text is "N", the female table's
// text of entry N is "N/female".
std::string entryContext(std::uint32_t n);
std::string femaleContext(std::uint32_t n);

// What a msgctxt names: the entry number as written (not yet checked) and whether it is the
// female table's text of that entry.
struct ContextTarget {
    std::string_view number;
    bool female = false;
};
ContextTarget targetOf(std::string_view context);

} // namespace tw
