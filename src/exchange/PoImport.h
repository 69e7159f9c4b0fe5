#pragma once

#include "base/Result.h"
#include "fileio/FileSystem.h"
#include "talktable/TalkTable.h"
#include "text/CodePage.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tw {

// Reads a whole PO file into `table`, as a patch import does: every message with a msgstr gives
// the entry its msgctxt names that text, converted from UTF-8 into `codePage`, and marks it.
// Messages without a msgstr, fuzzy ones (a translator's guess, not yet a translation) and obsolete
// ones are passed over. The file is checked whole first: a syntax error, an entry number that is
// not one of the table's, a character the code page cannot hold and two messages with different
// texts for one entry refuse it with the reason, and the table is as it was. `changedTexts`
// counts the entries whose bytes the import changed. `where` names the contents in reasons.
Result importPoContents(TalkTable& table, const CodePage& codePage, std::string_view contents,
                        const std::string& where, std::size_t* changedTexts = nullptr);

// The same for the PO file at `path`.
Result importPo(FileSystem& fileSystem, TalkTable& table, const CodePage& codePage, const std::string& path,
                std::size_t* changedTexts = nullptr);

} // namespace tw
