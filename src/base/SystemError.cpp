/*
 * Turns a C library error number into its text through std::strerror.
 */
#include "base/SystemError.h"

#include <cstring>

namespace tw {

std::string systemError(int code)
{
    return std::strerror(code);
}

} // namespace tw
