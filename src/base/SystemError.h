#pragma once

#include <string>

namespace tw {

// The text of the C library's error code, for failure reasons.
std::string systemError(int code);

} // namespace tw
