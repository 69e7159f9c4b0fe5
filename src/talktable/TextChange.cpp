/*
 * Builds the change that copies `bytes` and stores their count as the four little-endian
 * TextLength bytes.
 */
#include "talktable/TextChange.h"

#include "base/LittleEndian.h"

namespace tw {

TextChange textChangeTo(std::uint32_t entry, std::string_view bytes)
{
    TextChange change {entry, {}, EntryText::copyOf(bytes)};
    writeLittleEndian32(change.TextLength, static_cast<std::uint32_t>(bytes.size()));
    return change;
}

} // namespace tw
