/*
 * Finds byte-exact copies of a query by letting a BytePairScan propose only the positions where
 * the query's first and last bytes both stand, then comparing each such position in full.
 */
#include "search/SubstringFinder.h"

#include <cstring>

namespace tw {
namespace {

std::array<unsigned char, 1> byteAt(std::string_view query, std::size_t position)
{
    return {query.empty() ? static_cast<unsigned char>(0) : static_cast<unsigned char>(query[position])};
}

} // namespace

SubstringFinder::SubstringFinder(std::string_view query)
    : query_(query), candidates_(byteAt(query, 0), byteAt(query, query.empty() ? 0 : query.size() - 1),
                                 query.empty() ? 0 : query.size() - 1)
{
}

std::size_t SubstringFinder::find(const char* text, std::size_t length, std::size_t from) const
{
    // A copy of n bytes can begin no later than length - n: with length 10 and a 3-byte query,
    // positions 0 to 7 are scanned, so 8 positions, and a `from` of 8 already finds nothing.
    if (query_.empty() || length < query_.size() || from > length - query_.size())
        return npos;
    return candidates_.find(text, length - query_.size() + 1, from, [this, text](std::size_t position) {
        return std::memcmp(text + position, query_.data(), query_.size()) == 0;
    });
}

} // namespace tw
