/*
 * Builds TMX units for one talk table against its reference. It walks only the entries both tables
 * hold, compares shown texts with textsDiffer, and converts each text from its code page to UTF-8.
 */
#include "exchange/TmxExport.h"

#include "text/TextComparison.h"
#include "text/Utf8Text.h"

#include <algorithm>

namespace tw {

std::vector<TmxUnit> translatedUnits(const PoTable& table, const PoTable& reference, const TalkTable* femaleTable)
{
    std::vector<TmxUnit> units;
    // With 500 entries in the table and 480 in the reference, entries 480 to 499 yield no unit.
    const std::uint32_t count = std::min(table.table.EntryCount(), reference.table.EntryCount());
    for (std::uint32_t entry = 0; entry < count; ++entry) {
        const TextInCodePage source {reference.table.shownText(entry), reference.codePage};
        if (source.bytes.empty())
            continue;
        const TextInCodePage text {table.table.shownText(entry), table.codePage};
        const std::string sourceUtf8 = toUtf8(source.codePage, source.bytes);
        if (!text.bytes.empty() && textsDiffer(text, source))
            units.push_back({std::to_string(entry), sourceUtf8, toUtf8(text.codePage, text.bytes), {}});
        if (!femaleTable || entry >= femaleTable->EntryCount())
            continue;
        const TextInCodePage female {femaleTable->shownText(entry), table.codePage};
        // A female text equal byte for byte to the entry's own text adds nothing, so it gets no
        // unit even when it differs from the source.
        if (!female.bytes.empty() && female.bytes != text.bytes && textsDiffer(female, source))
            units.push_back({std::to_string(entry) + "/female", sourceUtf8, toUtf8(female.codePage, female.bytes),
                             std::string(TmxFemaleNote)});
    }
    return units;
}

} // namespace tw
