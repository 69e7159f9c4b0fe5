#pragma once

#include "search/FindAll.h"

namespace tw {

// Compiles `query.text` as a PCRE2 pattern in UTF-8, matched against each entry's text (up to its
// first NUL) decoded through the code page into characters. Without `matchCase` letters match in
// any case; with `wholeText` the pattern must match the whole text.
CompiledQuery compileRegularExpression(const TalkTable& table, const CodePage& codePage, const EntryQuery& query);

} // namespace tw
