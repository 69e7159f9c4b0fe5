#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tw {

// Where a word to check the spelling of lies in a text of characters (UTF-16).
struct WordSpan {
    std::size_t position;
    std::size_t length;
};

// The words of a text whose spelling is checked: runs of letters, an apostrophe between two letters
// belonging to the word ("don't"). Tokens "<…>" and tags "[…]" are passed over, and so are words
// with a digit ("2nd") or a byte that the code page has no character for in them, and East Asian
// scripts, which write no spaces between words.
std::vector<WordSpan> spellingWords(std::u16string_view text);

// The words of a text as a translator counts them: the runs of letters split as above, those with a
// digit or an unknown byte included, and each character of an East Asian script as one word.
std::size_t countWords(std::u16string_view text);

} // namespace tw
