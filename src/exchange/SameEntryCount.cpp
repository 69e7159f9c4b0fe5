/*
 * Compares the entry count of a table read beside another with the other's, and builds a refusal
 * naming both counts.
 */
#include "exchange/SameEntryCount.h"

namespace tw {

Result sameEntryCount(const std::string& what, std::uint32_t theirs, std::uint32_t count)
{
    if (theirs == count)
        return Result::success();
    return Result::refused("The " + what + " has " + std::to_string(theirs) + " entries and the table " +
                           std::to_string(count) + "; they must have the same count.");
}

} // namespace tw
