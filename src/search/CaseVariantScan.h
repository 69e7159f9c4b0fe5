#pragma once

#include "search/BytePairScan.h"
#include "text/CodePage.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace tw {

// Whether a text may hold a lower-cased query once the text is lower-cased too: some position holds
// a byte that begins a character whose lower case is the query's first character, and the byte
// where the query would end there ends one whose lower case is its last. A text without such a
// position cannot hold the query, so most texts need not be lower-cased at all.
class CaseVariantScan {
public:
    CaseVariantScan(const CodePage& codePage, std::string_view loweredQuery);

    bool mayOccurIn(const char* text, std::size_t length) const;

private:
    static constexpr std::size_t MostBytes = 4;

    std::size_t queryLength_;
    // None when the characters have more first or last bytes than it tests at once: then every
    // text may hold the query.
    std::optional<BytePairScan<MostBytes>> scan_;
};

} // namespace tw
