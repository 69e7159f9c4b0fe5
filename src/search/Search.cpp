/*
 * Finds the next entry matching the query, trying the stages from the narrowest to the widest.
 */
#include "search/Search.h"

#include "search/StageMatcher.h"

namespace tw {

std::optional<SearchMatch> searchEntries(const TalkTable& table, const CodePage& codePage, std::string_view query,
                                         std::uint32_t start, std::int32_t stage)
{
    if (query == "0")
        return std::nullopt;
    StageMatcher matcher(table, codePage, query);
    const std::uint32_t count = table.EntryCount();
    for (std::int32_t k = ExactText; k <= ContainsTextIgnoringCase; ++k) {
        // Stages below the remembered one are skipped so Search Next never goes back to a narrower
        // stage, and a stage that cannot match is not scanned at all.
        if (stage > k || !matcher.canMatch(k))
            continue;
        for (std::uint32_t i = start; i < count; ++i)
            if (matcher.matches(k, i))
                return SearchMatch {i, k};
    }
    return std::nullopt;
}

} // namespace tw
