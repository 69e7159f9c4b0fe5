#pragma once

#include "base/Result.h"
#include "text/CodePage.h"

#include <string>
#include <string_view>

namespace tw {

// Texts leave the program as UTF-8 (PO files, JSON, a UTF-8 terminal) and come back from it.

// The text's characters in UTF-8; a byte that the code page has no character for becomes the
// private-use character that stands for it, so fromUtf8 gives back every byte as it was.
std::string toUtf8(const CodePage& codePage, std::string_view bytes);

// The UTF-8 text as bytes of the code page, private-use stand-ins becoming their bytes again.
// Refuses text that is not well-formed UTF-8 and a character that the code page cannot hold,
// naming it; `bytes` is then unspecified.
Result fromUtf8(const CodePage& codePage, std::string_view utf8, std::string& bytes);

} // namespace tw
