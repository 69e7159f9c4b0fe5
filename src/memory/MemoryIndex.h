#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tw {

// A source text that a lookup found, by its number in the memory, and its similarity.
struct SourceMatch {
    std::uint32_t sourceId = 0;
    int similarity = 0;
};

// The index of a memory's distinct source texts that lets a fuzzy lookup compare a query with a few
// hundred of them instead of all: each text is cut into words (runs of letters and digits, ASCII
// letters in either case alike) and pairs of neighbouring words, and in Chinese, Japanese and
// Korean, pairs of neighbouring characters; a lookup counts the words each source shares with the
// query, the rarest words first
// and the commonest left out once a bound of postings is read, and computes the exact similarity
// only of the sources that share the most, of a length that can reach the minimum. A source that
// shares no word with the query can only be found when the query has no word at all. Tested
// against a full scan: the best match is the best there is in at least 99 of 100 lookups.
class MemoryIndex {
public:
    using SourceText = std::function<std::string_view(std::uint32_t sourceId)>;

    // Indexes the sources 0 … count − 1, each given in UTF-8 by `text`.
    void build(std::size_t count, const SourceText& text);

    // The best `count` sources of at least `minimum` similarity to the query (UTF-8), best first;
    // of equal similarity, the one with the lower number first. `text` gives the sources as in
    // build.
    std::vector<SourceMatch> lookup(std::string_view query, std::size_t count, int minimum, const SourceText& text) const;

    // The same by comparing the query with every source: what the index must find.
    std::vector<SourceMatch> scanAll(std::string_view query, std::size_t count, int minimum, const SourceText& text) const;

private:
    std::vector<std::uint32_t> candidates(std::u32string_view query, int minimum) const;
    // Whether a source of `length` characters can reach `minimum` against a query of `queryLength`.
    static bool lengthCanMatch(std::size_t length, std::size_t queryLength, int minimum);

    std::vector<std::uint32_t> lengths_; // of each source, in characters
    std::vector<std::uint16_t> tokenCounts_; // of each source, its distinct words
    std::unordered_map<std::uint64_t, std::uint32_t> tokenIds_;
    std::vector<std::uint32_t> postingStarts_; // where each token's sources begin, and the end
    std::vector<std::uint32_t> postings_;      // the sources of each token, ascending
};

} // namespace tw
