#pragma once

#include "talktable/EntryText.h"
#include "talktable/TalkRecords.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tw {

// Entries at the end of a table while they are not in it: their records, texts, patch marks and
// where their texts as loaded begin, so that putting them back gives the table exactly as it was.
struct TrailingEntries {
    std::vector<TalkEntry> records;
    std::vector<EntryText> texts;
    std::vector<std::int16_t> marks;
    std::vector<std::uint64_t> loadedStarts;

    std::uint32_t count() const { return static_cast<std::uint32_t>(records.size()); }
};

// Entries added at the end of a table or taken from it. Giving it to the table puts `held` at the
// end, or, with none held, takes the last `count` entries into `held`, and exchanges the table's
// StringsOffset for `stringsOffset`; so giving it again undoes it.
struct EntryCountChange {
    std::uint32_t count = 0;
    std::optional<TrailingEntries> held;
    std::uint32_t stringsOffset = 0;
};

} // namespace tw
