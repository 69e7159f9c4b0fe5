#pragma once

#include "talktable/TalkRecords.h"

#include <string>
#include <string_view>
#include <vector>

namespace tw::testing {

// The texts of a dialog.tlk as the game reads them: each at StringsOffset + TextOffset, none for
// an empty one. The file must hold them all.
inline std::vector<std::string> textsTheGameReads(std::string_view file)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.data());
    const std::uint32_t count = readLittleEndian32(bytes + 10);
    const std::uint32_t stringsOffset = readLittleEndian32(bytes + 14);
    std::vector<std::string> texts;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = bytes + HeaderSize + EntrySize * i;
        const std::uint32_t length = readLittleEndian32(entry + 22);
        const std::size_t position = std::size_t(stringsOffset) + readLittleEndian32(entry + 18);
        texts.emplace_back(length == 0 ? std::string_view() : file.substr(position, length));
    }
    return texts;
}

} // namespace tw::testing
