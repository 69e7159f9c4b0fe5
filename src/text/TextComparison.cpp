#include "text/TextComparison.h"

namespace tw {

bool textsDiffer(const TextInCodePage& one, const TextInCodePage& other)
{
    if (one.codePage.id() == other.codePage.id())
        return one.bytes != other.bytes;
    // The display text shows an undecodable byte as the private-use character of that byte.
    return one.codePage.toDisplay(one.bytes) != other.codePage.toDisplay(other.bytes);
}

} // namespace tw
