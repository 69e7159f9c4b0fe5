/*
 * Reads the talk table entries that item and spell resources name, after checking the signature
 * and version at their start. Each reader first checks that the bytes its version needs are all
 * there, then hands four entry numbers at fixed offsets to one shared helper, which pairs them in
 * order with the fields the reader passes. A V1.1 item adds one more entry.
 */
#include "resources/ContentReaders.h"

#include <array>

namespace tw {
namespace {

// Items and spells keep their two names and two descriptions at the same places in every version.
void readNamesAndDescriptions(ResourceBytes& bytes, const std::array<UseField, 4>& fields, ResourceContents& contents)
{
    // The offsets pair in order with the caller's four fields, so the entry at 0x08 is an item's
    // unidentified name but a spell's name.
    constexpr std::array<std::uint64_t, 4> Offsets = {0x08, 0x0C, 0x50, 0x54};
    for (std::size_t n = 0; n < Offsets.size(); ++n)
        addUse(contents, bytes.u32(Offsets[n]), fields[n]);
}

} // namespace

ReadOutcome readItemContents(ResourceBytes& bytes, ResourceContents& contents)
{
    // Of the three item versions, only V1.1 has the longer header and the conversable label at
    // 0x7A.
    const bool talking = bytes.startsWith("ITM V1.1");
    if (!bytes.startsWith("ITM V1  ") && !talking && !bytes.startsWith("ITM V2.0"))
        return ReadOutcome::UnknownVersion;
    // When the first 0x72 bytes (0x7E for V1.1) are not all there, holds marks the bytes as cut
    // short and no use is added.
    if (!bytes.holds(0, talking ? 0x7E : 0x72))
        return finished(bytes, contents);
    readNamesAndDescriptions(bytes, {UseField::UnidentifiedName, UseField::Name, UseField::UnidentifiedDescription,
                                     UseField::Description},
                             contents);
    // The label at 0x7A is read only when the version is V1.1, since the other versions' headers
    // do not reach it.
    if (talking)
        addUse(contents, bytes.u32(0x7A), UseField::ConversableLabel);
    return finished(bytes, contents);
}

ReadOutcome readSpellContents(ResourceBytes& bytes, ResourceContents& contents)
{
    // "SPL V1  " needs 0x72 bytes and "SPL V2.0" needs 0x82. Any other start is refused as an
    // unknown version.
    const bool first = bytes.startsWith("SPL V1  ");
    if (!first && !bytes.startsWith("SPL V2.0"))
        return ReadOutcome::UnknownVersion;
    if (!bytes.holds(0, first ? 0x72 : 0x82))
        return finished(bytes, contents);
    readNamesAndDescriptions(bytes, {UseField::Name, UseField::IdentifiedName, UseField::Description,
                                     UseField::IdentifiedDescription},
                             contents);
    return finished(bytes, contents);
}

} // namespace tw
