#pragma once

#include "talktable/EntryFields.h"
#include "talktable/TalkTable.h"
#include "talktable/TextChange.h"
#include "talktable/TrailingEntries.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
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
    // The blocks of bytes (patch files read whole) that texts of the step lie in, held for them.
    std::vector<std::shared_ptr<const std::string>> textBlocks;
    // Set when giving the step changed no byte of the table (a patch of the texts held), only marks:
    // such a step does not make the table differ from its file.
    bool marksOnly = false;

    // The entries whose texts or fields the step changes, without those it adds or takes.
    std::vector<std::uint32_t> changedEntries() const;
    // The memory that the step holds: texts with buffers of their own, entries taken away and its
    // texts that lie in blocks it holds (a text as loaded is the table's, and weighs nothing).
    std::size_t heldBytes() const;
    bool changesTable() const { return !marksOnly && (entryCount || !texts.empty() || !fields.empty()); }
    bool changesFemaleTable() const { return femaleEntryCount || !femaleTexts.empty() || !femaleFields.empty(); }
};

// How many of a step's texts gave their entries other bytes than they held, in each table.
struct GivenTexts {
    std::size_t texts = 0;
    std::size_t femaleTexts = 0;
};

// Gives a new step to the table, and its female part to `femaleTable`, which is there whenever the
// step has one: in each table entries added or taken first, then the texts and the fields, each list
// in its order (a later change of the same entry wins).
GivenTexts giveStep(TalkTable& table, TableStep& step, TalkTable* femaleTable = nullptr);

enum class StepDirection { Undo, Redo };
// Takes a given step back, or gives a step taken back again; its female part goes to `femaleTable`,
// which is there whenever the step has one.
void exchangeStep(TalkTable& table, TalkTable* femaleTable, TableStep& step, StepDirection direction);

} // namespace tw
