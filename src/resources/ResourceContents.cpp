/*
 * Empties the contents, then sends the bytes to the reader for the resource's type, which picks
 * the layout by the signature at their start.
 */
#include "resources/ResourceContents.h"

#include "resources/ContentReaders.h"

namespace tw {

ReadOutcome readResourceContents(ResourceType type, std::string_view resourceBytes, ResourceContents& contents)
{
    contents = ResourceContents();
    ResourceBytes bytes(resourceBytes);
    switch (type) {
    case ResourceType::Dialog: return readDialogContents(bytes, contents);
    case ResourceType::Creature: return readCreatureContents(bytes, contents);
    case ResourceType::Item: return readItemContents(bytes, contents);
    case ResourceType::Spell: return readSpellContents(bytes, contents);
    case ResourceType::Store: return readStoreContents(bytes, contents);
    case ResourceType::Area: return readAreaContents(bytes, contents);
    }
    // This is reached only by a value outside the listed enumerators, such as a code cast from a
    // number, and it gives no contents.
    return ReadOutcome::UnknownVersion;
}

} // namespace tw
