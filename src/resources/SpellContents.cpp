/*
 * Reads a spell's name, identified name, description and identified description, once the version
 * is known and its header is all there.
 */
#include "resources/ContentReaders.h"

namespace tw {

ReadOutcome readSpellContents(ResourceBytes& bytes, ResourceContents& contents)
{
    const bool first = bytes.startsWith("SPL V1  ");
    if (!first && !bytes.startsWith("SPL V2.0"))
        return ReadOutcome::UnknownVersion;
    // V1 needs its first 0x72 bytes and V2.0 its first 0x82. A shorter header adds no uses.
    if (!bytes.holds(0, first ? 0x72 : 0x82))
        return finished(bytes, contents);
    addUse(contents, bytes.u32(0x08), UseField::Name);
    addUse(contents, bytes.u32(0x0C), UseField::IdentifiedName);
    addUse(contents, bytes.u32(0x50), UseField::Description);
    addUse(contents, bytes.u32(0x54), UseField::IdentifiedDescription);
    return finished(bytes, contents);
}

} // namespace tw
