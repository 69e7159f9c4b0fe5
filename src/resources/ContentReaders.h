#pragma once

#include "resources/ResourceBytes.h"
#include "resources/ResourceContents.h"

namespace tw {

// The reader of each type of resource; readResourceContents picks one by the type.
ReadOutcome readDialogContents(ResourceBytes& bytes, ResourceContents& contents);
ReadOutcome readCreatureContents(ResourceBytes& bytes, ResourceContents& contents);
ReadOutcome readItemContents(ResourceBytes& bytes, ResourceContents& contents);
ReadOutcome readSpellContents(ResourceBytes& bytes, ResourceContents& contents);
ReadOutcome readStoreContents(ResourceBytes& bytes, ResourceContents& contents);
ReadOutcome readAreaContents(ResourceBytes& bytes, ResourceContents& contents);

// Notes the entry that a field names, unless it names none.
inline void addUse(ResourceContents& contents, std::uint32_t entry, UseField field, std::int32_t number = -1)
{
    if (entry != NoEntry)
        contents.uses.push_back({entry, field, number});
}

// What a reader gives once it has read every field: nothing from a resource cut short.
inline ReadOutcome finished(const ResourceBytes& bytes, ResourceContents& contents)
{
    if (!bytes.cutShort())
        return ReadOutcome::Read;
    contents = ResourceContents();
    return ReadOutcome::CutShort;
}

} // namespace tw
