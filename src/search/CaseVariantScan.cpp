/*
 * Prefilters texts for a lower-cased query. It takes the query's first and last characters,
 * collects the bytes that begin the first one's case variants and end the last one's, and builds a
 * BytePairScan over them at distance queryLength - 1. mayOccurIn then only asks whether any
 * candidate position exists.
 */
#include "search/CaseVariantScan.h"

#include <algorithm>
#include <vector>

namespace tw {
namespace {

struct CharacterSpans {
    std::string_view first;
    std::string_view last;
};

CharacterSpans firstAndLastCharacters(const CodePage& codePage, std::string_view text)
{
    // The first span grows past the bytes that start no character, and the last span walks back to
    // where the final character starts; a one-character query gives the whole query for both.
    std::size_t firstEnd = 1;
    while (firstEnd < text.size() && !codePage.startsCharacter(text, firstEnd))
        ++firstEnd;
    std::size_t lastBegin = text.size() - 1;
    while (lastBegin > 0 && !codePage.startsCharacter(text, lastBegin))
        --lastBegin;
    return {text.substr(0, firstEnd), text.substr(lastBegin)};
}

// The distinct bytes that the case variants of `character` have at their start or their end,
// repeated to fill the set; none when there are more.
template <std::size_t SetSize>
std::optional<std::array<unsigned char, SetSize>> variantBytes(const CodePage& codePage, std::string_view character,
                                                               bool atEnd)
{
    std::vector<unsigned char> bytes;
    for (const std::string& variant : codePage.caseVariants(character)) {
        const auto byte = static_cast<unsigned char>(atEnd ? variant.back() : variant.front());
        if (std::find(bytes.begin(), bytes.end(), byte) == bytes.end())
            bytes.push_back(byte);
    }
    if (bytes.empty() || bytes.size() > SetSize)
        return std::nullopt;
    std::array<unsigned char, SetSize> set {};
    // Repeating the distinct bytes fills the fixed-size set without adding new ones: {a, A}
    // becomes {a, A, a, A}.
    for (std::size_t k = 0; k < SetSize; ++k)
        set[k] = bytes[k % bytes.size()];
    return set;
}

} // namespace

CaseVariantScan::CaseVariantScan(const CodePage& codePage, std::string_view loweredQuery)
    : queryLength_(loweredQuery.size())
{
    if (loweredQuery.empty())
        return;
    const CharacterSpans ends = firstAndLastCharacters(codePage, loweredQuery);
    const auto first = variantBytes<MostBytes>(codePage, ends.first, false);
    const auto last = variantBytes<MostBytes>(codePage, ends.last, true);
    if (first && last)
        scan_.emplace(*first, *last, queryLength_ - 1);
}

bool CaseVariantScan::mayOccurIn(const char* text, std::size_t length) const
{
    // An empty query occurs in no text, as in searchEntries.
    if (length < queryLength_ || queryLength_ == 0)
        return false;
    if (!scan_)
        return true;
    // The end leaves room for the last byte: with length 10 and a 3-byte query, positions 0 to 7
    // are tested and the last byte reads at most index 9; accepting every candidate stops at the
    // first one.
    return scan_->find(text, length - queryLength_ + 1, 0, [](std::size_t) { return true; }) != scan_->npos;
}

} // namespace tw
