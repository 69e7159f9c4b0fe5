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
// the same of the female table, any of them together. Given to the table, each change takes what it
// replaced in exchange, so the same step given back undoes it.
struct TableStep {
    std::optional<EntryCountChange> entryCount;
    std::vector<TextChange> texts;
    std::vector<FieldChange> fields;
    // The female table's part: its texts, and entries added or taken with the table's.
    std::optional<EntryCountChange> femaleEntryCount;
    std::vector<TextChange> femaleTexts;
    std::vector<FieldChange> femaleFields;

    // The entries whose texts or fields the step changes, without those it adds or takes.
    std::vector<std::uint32_t> changedEntries() const;
    // What the step holds of texts and entries taken away, as the history weighs it.
    std::size_t heldBytes() const;
    bool changesFemaleTable() const { return femaleEntryCount || !femaleTexts.empty() || !femaleFields.empty(); }
};

// Gives a new step to the table, and its female part to `femaleTable`, which is there whenever the
// step has one: in each table entries added or taken first, then the texts and the fields, each list
// in its order (a later change of the same entry wins).
void giveStep(TalkTable& table, TableStep& step, TalkTable* femaleTable = nullptr);

enum class StepDirection { Undo, Redo };
// Takes a given step back, or gives a step taken back again; its female part goes to `femaleTable`,
// which is there whenever the step has one.
void exchangeStep(TalkTable& table, TalkTable* femaleTable, TableStep& step, StepDirection direction);

} // namespace tw
