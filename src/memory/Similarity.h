#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// How alike two texts are, from 0 to 100, on the texts as characters (code points; a line break is
// a character, tokens and tags are compared as they stand):
//
//     similarity = floor(100 × (1 − distance ÷ longer length))
//
// where distance is the Levenshtein distance over characters (the fewest insertions, deletions and
// substitutions of one character that turn one text into the other) and the longer length is that
// of the longer text in characters. Two empty texts are 100. Only equal texts reach 100: one edit
// in 1,000 characters still gives 99. A memory's matches are ranked by it and an exact match is an
// equal text.
int similarity(std::u32string_view one, std::u32string_view other);

// The similarity of two UTF-8 texts.
int similarityOfUtf8(std::string_view one, std::string_view other);

// The characters of a UTF-8 text; a byte that is no well-formed sequence counts as one character.
std::u32string codePointsOf(std::string_view utf8);

// The Levenshtein distance of the two texts when it is at most `most`, otherwise most + 1. Only
// the band of `most` diagonals around the main one is computed, so a bound that rules a text out
// costs little.
std::size_t boundedDistance(std::u32string_view one, std::u32string_view other, std::size_t most);

// The greatest distance that still gives at least `minimum` similarity between texts whose longer
// one has `longerLength` characters.
std::size_t mostDistanceFor(int minimum, std::size_t longerLength);

// A run of characters of a memory's source that an entry's text does not have there: replaced or
// inserted characters, which a view marks.
struct DifferingRun {
    std::size_t begin = 0; // in characters of the source
    std::size_t length = 0;
};

// The runs of `source` that differ from `text` in one alignment of the fewest edits.
std::vector<DifferingRun> differingRuns(std::u32string_view source, std::u32string_view text);

} // namespace tw
