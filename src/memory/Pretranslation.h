#pragma once

#include "memory/MemorySet.h"
#include "memory/MemorySources.h"
#include "talktable/TalkTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tw {

// The tables a pretranslation reads: the reference (the source language), the table it fills and
// the female table beside it, in the table's code page, when there is one.
struct PretranslatedTables {
    TableTexts reference;
    TableTexts table;
    const TalkTable* female = nullptr;
};

// An entry that a pretranslation fills.
struct FilledEntry {
    std::uint32_t entry = 0;
    int similarity = 100;    // 100: the memory's source is the entry's reference text exactly
    std::string source;      // the memory's source, UTF-8
    std::string text;        // the new text, bytes in the table's code page
    std::optional<std::string> femaleText; // the new female text, when the female text is filled too
    std::string memory;      // the name of the memory the translation comes from
    // A fuzzy fill, or an exact one where the memories give more than one translation (the first
    // memory listed wins): a person must look at it.
    bool needsReview = false;
};

// An entry that a memory has a translation for, but that the table cannot take.
struct UnfilledEntry {
    std::uint32_t entry = 0;
    std::string reason;
};

struct Pretranslation {
    std::vector<FilledEntry> filled;     // in entry order
    std::vector<UnfilledEntry> unfilled; // in entry order
};

// Fills every untranslated entry (its text still reads as its reference text, which is not empty)
// from the memories: with the translation of an equal source always, otherwise with the best match
// of at least `minimumSimilarity` (100: exact matches only). The female text of such an entry is
// filled too where it also still reads as the reference: with the memory's female translation, or
// without one with the translation. A translation that the table's code page cannot hold is not
// filled but reported. Nothing is changed here: the caller gives the texts to the table as one step.
Pretranslation pretranslate(const PretranslatedTables& tables, const MemorySet& memories, int minimumSimilarity = 100);

} // namespace tw
