#pragma once

#include "check/TableFindings.h"
#include "talktable/TalkTable.h"
#include "text/CodePage.h"

#include <cstdint>
#include <optional>

namespace tw {

// How many entries (or words) fall in each group. Every entry is empty, translated or untranslated;
// needing review and having findings cut across those three.
struct GroupCounts {
    std::uint64_t empty = 0;        // the text is empty
    std::uint64_t translated = 0;   // a text that reads differently from the reference
    std::uint64_t untranslated = 0; // a text that still reads as the reference
    std::uint64_t needsReview = 0;  // marked for review (no entry is yet)
    std::uint64_t withFindings = 0; // the checks found something in the text

    bool operator==(const GroupCounts&) const = default;
};

// The figures of one table: its entries, and the words of the reference in each group of them,
// the work a translator quotes and a lead plans with.
struct TextStatistics {
    std::uint64_t entries = 0;
    GroupCounts entryCounts;
    GroupCounts words;

    bool operator==(const TextStatistics&) const = default;
};

struct TableStatistics {
    TextStatistics table;
    std::optional<TextStatistics> female; // when there is a female table
};

// What the statistics read. Without a reference the table as read is its own: a text is then
// translated when it was changed since (its patch mark is set), and its words are its own. An
// entry beyond the reference's last has an empty reference. `findings` (when given) tells which
// entries have findings, in the text and in the female text.
struct CountedTables {
    const TalkTable& table;
    const CodePage& codePage;
    const TalkTable* reference = nullptr;
    const CodePage* referenceCodePage = nullptr;
    const TalkTable* female = nullptr;
    const TableFindings* findings = nullptr;
};

// Words are counted as the spelling check splits a text (see countWords), East Asian scripts by
// characters.
TableStatistics tableStatistics(const CountedTables& tables);

} // namespace tw
