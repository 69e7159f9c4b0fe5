#pragma once

#include "base/Result.h"
#include "talktable/TalkTable.h"
#include "text/CodePage.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The changes that a PO file makes, each list in entry order: to the table, and to the female
// table beside it.
struct PoChanges {
    std::vector<TextChange> texts;
    std::vector<TextChange> femaleTexts;
    // The entries of the table whose messages are fuzzy (their texts are not taken: they need
    // review), and those whose translated messages are not (reviewed), ascending.
    std::vector<std::uint32_t> fuzzyEntries;
    std::vector<std::uint32_t> reviewedEntries;
};

// The changes that a whole PO file makes to `table`: every message with a msgstr gives the entry
// its msgctxt names that text, converted from UTF-8 into `codePage`, and marks it; a msgctxt
// "N/female" names entry N of `femaleTable` (in the same code page) instead. Messages without a
// msgstr, fuzzy ones (a translator's guess, not yet a translation) and obsolete ones are passed
// over. The file is checked whole: a syntax error, an entry number that is not one of its table's,
// a female text without a female table, a character the code page cannot hold and two messages
// with different texts for one text refuse it with the reason. `where` names the contents in
// reasons.
Result readPoChanges(const TalkTable& table, const TalkTable* femaleTable, const CodePage& codePage,
                     std::string_view contents, const std::string& where, PoChanges& changes);

} // namespace tw
