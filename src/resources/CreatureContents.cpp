#include "resources/ContentReaders.h"

#include <array>

namespace tw {
namespace {

// Where each version of a creature keeps its sound set and its dialog; the names are at the same
// places in all of them.
struct CreatureLayout {
    std::string_view version;
    std::uint64_t soundSet;
    std::uint32_t soundSlots;
    std::uint64_t dialog;
    std::uint64_t headerSize;
};

constexpr std::array<CreatureLayout, 4> Layouts = {{
    {"CRE V1.0", 0xA4, 100, 0x2CC, 0x2D4},
    {"CRE V1.2", 0xA4, 100, 0x370, 0x378},
    {"CRE V9.0", 0xA4, 100, 0x334, 0x33C},
    {"CRE V2.2", 0xAC, 64, 0x626, 0x62E},
}};

} // namespace

ReadOutcome readCreatureContents(ResourceBytes& bytes, ResourceContents& contents)
{
    for (const CreatureLayout& layout : Layouts) {
        if (!bytes.startsWith(layout.version))
            continue;
        if (!bytes.holds(0, layout.headerSize))
            return finished(bytes, contents);
        addUse(contents, bytes.u32(0x08), UseField::Name);
        addUse(contents, bytes.u32(0x0C), UseField::ShortName);
        for (std::uint32_t slot = 0; slot < layout.soundSlots; ++slot)
            addUse(contents, bytes.u32(layout.soundSet + 4 * slot), UseField::SoundSet, static_cast<std::int32_t>(slot));
        contents.dialog = bytes.resref(layout.dialog);
        return finished(bytes, contents);
    }
    return ReadOutcome::UnknownVersion;
}

} // namespace tw
