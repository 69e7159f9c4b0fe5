/*
 * Decides an entry's state by comparing its text with the reference, or without one by its patch
 * mark, and names states for a sheet.
 */
#include "check/EntryState.h"

namespace tw {

EntryState entryState(const TextInCodePage& text, const TextInCodePage* reference, std::int16_t patchMark)
{
    // Without a reference, only a mark of 1 counts as changed.
    if (!reference)
        return patchMark == 1 ? EntryState::Changed : EntryState::Unchanged;
    return textsDiffer(text, *reference) ? EntryState::Changed : EntryState::SameAsReference;
}

std::string_view entryStateName(EntryState state)
{
    switch (state) {
    case EntryState::Changed:
        return "changed";
    case EntryState::SameAsReference:
        return "same as reference";
    case EntryState::Unchanged:
        break;
    }
    return "";
}

} // namespace tw
