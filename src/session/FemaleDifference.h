#pragma once

#include "talktable/TalkTable.h"
#include "text/CodePage.h"

#include <cstdint>

namespace tw {

// Whether entry n's female text reads differently from its text, both compared as far as they are
// shown (up to the first NUL) in the one code page that the two tables share. An entry that the
// female table does not hold differs.
bool femaleTextDiffers(const TalkTable& table, const TalkTable& femaleTable, const CodePage& codePage, std::uint32_t n);

} // namespace tw
