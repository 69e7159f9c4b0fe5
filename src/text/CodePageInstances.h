#pragma once

#include "text/CodePage.h"
#include "text/CodePages.h"

namespace tw {

// The one object of each code page, made at first use. A converted page fails with
// std::runtime_error when the C library has no converter for it.
const CodePage& convertedCodePage(const CodePageInfo& info);
const CodePage& utf8CodePage();

} // namespace tw
