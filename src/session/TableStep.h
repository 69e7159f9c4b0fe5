#pragma once

#include "talktable/EntryFields.h"
#include "talktable/TalkTable.h"
#include "talktable/TextChange.h"
#include "talktable/TrailingEntries.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tw {

// One step of a table's history: entries added at the end or taken from it, texts and fields, and
// texts of the female table, any of them together. Given to the table, each change takes what it replaced in exchange, so the
// same step given back undoes it.
struct TableStep {
    std::optional<EntryCountChange> entryCount;
    std::vector<TextChange> texts;
    std::vector<FieldChange> fields;
    std::vector<TextChange> femaleTexts;

    // The entries whose texts or fields the step changes, without those it adds or takes.
    std::vector<std::uint32_t> changedEntries() const;
    // What the step holds of texts and entries taken away, as the history weighs it.
    std::size_t heldBytes() const;
};

// Gives a new step to the table: entries added or taken first, then the texts and the fields, each
// list in its order (a later change of the same entry wins).
void giveStep(TalkTable& table, TableStep& step);

enum class StepDirection { Undo, Redo };
// Takes a given step back, or gives a step taken back again; its female texts go to `femaleTable`,
// which is there whenever the step has any.
void exchangeStep(TalkTable& table, TalkTable* femaleTable, TableStep& step, StepDirection direction);

} // namespace tw
