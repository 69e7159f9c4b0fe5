/*
 * Reads an item's two names and two descriptions, and a V1.1 item's conversable label, after
 * checking the version and the header's length.
 */
#include "resources/ContentReaders.h"

namespace tw {

ReadOutcome readItemContents(ResourceBytes& bytes, ResourceContents& contents)
{
    const bool talking = bytes.startsWith("ITM V1.1");
    if (!bytes.startsWith("ITM V1  ") && !talking && !bytes.startsWith("ITM V2.0"))
        return ReadOutcome::UnknownVersion;
    // A header shorter than its version needs adds no uses, and holds has already marked the bytes
    // as cut short.
    if (!bytes.holds(0, talking ? 0x7E : 0x72))
        return finished(bytes, contents);
    addUse(contents, bytes.u32(0x08), UseField::UnidentifiedName);
    addUse(contents, bytes.u32(0x0C), UseField::Name);
    addUse(contents, bytes.u32(0x50), UseField::UnidentifiedDescription);
    addUse(contents, bytes.u32(0x54), UseField::Description);
    // Only V1.1 reaches 0x7A.
    if (talking)
        addUse(contents, bytes.u32(0x7A), UseField::ConversableLabel);
    return finished(bytes, contents);
}

} // namespace tw
