#pragma once

#include "text/TextComparison.h"

#include <cstdint>
#include <string_view>

namespace tw {

// How far an entry's text has come from its reference: what a sheet's state column and the
// statistics tell. Every "is this entry done" of the program asks entryState, so that a state
// added later (an entry marked for review) reaches them all from here.
enum class EntryState {
    Unchanged,       // without a reference: not changed since the table was read
    Changed,         // differs from the reference; without one, marked as changed
    SameAsReference, // reads as the reference
};

// The state of a text; `reference` is null when there is no reference table, and `patchMark` is
// the entry's mark in its table.
EntryState entryState(const TextInCodePage& text, const TextInCodePage* reference, std::int16_t patchMark);

// The state as a sheet names it: "changed", "same as reference", or empty.
std::string_view entryStateName(EntryState state);

} // namespace tw
