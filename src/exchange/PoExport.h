#pragma once

#include "base/Result.h"
#include "fileio/FileSystem.h"
#include "talktable/TalkTable.h"
#include "text/CodePage.h"

#include <cstdint>
#include <string>
#include <unordered_set>

namespace tw {

// A table and the code page its texts are in.
struct PoTable {
    const TalkTable& table;
    const CodePage& codePage;
    // The entries that need review: their translated messages are written fuzzy.
    const std::unordered_set<std::uint32_t>* needsReview = nullptr;
};

enum class PoEntries {
    All,
    // The entries whose text differs from the reference table's; without one, the entries marked as
    // changed (those a patch export would write).
    Changed,
};

// The PO file of `table`: one message per entry, msgctxt its reference number, msgid the text of
// `reference` (or, without one, the table's own), msgstr the table's text where it differs from
// that and empty where it is the same, and a "#." comment naming the entry's sound. Entries whose
// source text is empty are left out. A reference of another entry count is refused.
//
// With `femaleTable` (in the table's code page), an entry whose female text differs from its text
// gets a second message right after its own: msgctxt "N/female", the same msgid, msgstr the female
// text as above. With PoEntries::Changed it goes when the entry's own message goes, or when the
// female text itself is changed: differs from the reference, or without one is marked. A female
// table of another entry count is refused.
Result formatPo(const PoTable& table, const PoTable* reference, PoEntries entries, std::string& bytes,
                const TalkTable* femaleTable = nullptr);

// The same, written to the file at `path`; on failure a file already there is as it was.
Result exportPo(FileSystem& fileSystem, const PoTable& table, const PoTable* reference, PoEntries entries,
                const std::string& path, const TalkTable* femaleTable = nullptr);

} // namespace tw
