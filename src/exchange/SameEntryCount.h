#pragma once

#include "base/Result.h"

#include <cstdint>
#include <string>

namespace tw {

// Refuses a table read beside another (`what`: "reference table", "female table") whose entry count
// differs from the other's: an export pairs their entries one by one.
Result sameEntryCount(const std::string& what, std::uint32_t theirs, std::uint32_t count);

} // namespace tw
