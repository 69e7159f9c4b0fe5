#pragma once

#include "base/Result.h"
#include "talktable/TalkTable.h"
#include "text/CodePage.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The changes that a whole PO file makes to `table`, in entry order: every message with a msgstr
// gives the entry its msgctxt names that text, converted from UTF-8 into `codePage`, and marks it.
// Messages without a msgstr, fuzzy ones (a translator's guess, not yet a translation) and obsolete
// ones are passed over. The file is checked whole: a syntax error, an entry number that is not one
// of the table's, a character the code page cannot hold and two messages with different texts for
// one entry refuse it with the reason. `where` names the contents in reasons.
Result readPoChanges(const TalkTable& table, const CodePage& codePage, std::string_view contents,
                     const std::string& where, std::vector<TextChange>& changes);

// Reads a whole PO file into `table`, as a patch import does; a refused file leaves the table as
// it was. `changedTexts` counts the entries whose bytes the import changed.
Result importPoContents(TalkTable& table, const CodePage& codePage, std::string_view contents,
                        const std::string& where, std::size_t* changedTexts = nullptr);

} // namespace tw
