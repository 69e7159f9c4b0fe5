#pragma once

#include "talktable/TalkTable.h"

#include <string>

namespace tw::testing {

// Everything a table holds for its entries in use, marks included, as one text to compare.
inline std::string tableSnapshot(const TalkTable& table)
{
    std::string bytes(reinterpret_cast<const char*>(&table.header()), HeaderSize);
    for (std::uint32_t i = 0; i < table.EntryCount(); ++i) {
        bytes.append(reinterpret_cast<const char*>(&table.entry(i)), EntrySize);
        bytes.append(table.textBytes(i));
        bytes += char('0' + table.PatchMark(i));
    }
    return bytes;
}

} // namespace tw::testing
