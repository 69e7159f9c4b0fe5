#include "session/TableStep.h"

#include "base/LittleEndian.h"

#include <algorithm>

namespace tw {

namespace {

// One table's part of a step.
struct TablePart {
    std::optional<EntryCountChange>& entryCount;
    std::vector<TextChange>& texts;
    std::vector<FieldChange>& fields;
};

TablePart malePart(TableStep& step)
{
    return {step.entryCount, step.texts, step.fields};
}

TablePart femalePart(TableStep& step)
{
    return {step.femaleEntryCount, step.femaleTexts, step.femaleFields};
}

void givePart(TalkTable& table, TablePart part)
{
    if (part.entryCount)
        table.exchangeTrailingEntries(*part.entryCount);
    table.exchangeTexts(part.texts);
    table.exchangeFields(part.fields);
}

// An undo gives the changes back in reverse order, entries added or taken last; reversing the lists
// each time leaves them in the order of the next exchange.
void exchangePart(TalkTable& table, TablePart part, StepDirection direction)
{
    std::reverse(part.texts.begin(), part.texts.end());
    std::reverse(part.fields.begin(), part.fields.end());
    if (direction == StepDirection::Redo) {
        givePart(table, part);
        return;
    }
    table.exchangeFields(part.fields);
    table.exchangeTexts(part.texts);
    if (part.entryCount)
        table.exchangeTrailingEntries(*part.entryCount);
}

std::size_t heldBytesOf(const std::vector<TextChange>& texts, const std::optional<EntryCountChange>& entryCount)
{
    std::size_t bytes = 0;
    for (const TextChange& change : texts)
        bytes += readLittleEndian32(change.TextLength);
    if (entryCount && entryCount->held)
        bytes += std::size_t(entryCount->held->count()) * (sizeof(TalkEntry) + sizeof(EntryText));
    return bytes;
}

} // namespace

std::vector<std::uint32_t> TableStep::changedEntries() const
{
    std::vector<std::uint32_t> entries;
    entries.reserve(texts.size() + fields.size() + femaleTexts.size() + femaleFields.size());
    for (const std::vector<TextChange>* changes : {&texts, &femaleTexts})
        for (const TextChange& change : *changes)
            entries.push_back(change.EntryNumber);
    for (const std::vector<FieldChange>* changes : {&fields, &femaleFields})
        for (const FieldChange& change : *changes)
            entries.push_back(change.EntryNumber);
    return entries;
}

std::size_t TableStep::heldBytes() const
{
    return heldBytesOf(texts, entryCount) + heldBytesOf(femaleTexts, femaleEntryCount);
}

void giveStep(TalkTable& table, TableStep& step, TalkTable* femaleTable)
{
    givePart(table, malePart(step));
    if (femaleTable)
        givePart(*femaleTable, femalePart(step));
}

// The two tables' parts touch nothing of each other, so either may go first.
void exchangeStep(TalkTable& table, TalkTable* femaleTable, TableStep& step, StepDirection direction)
{
    if (femaleTable)
        exchangePart(*femaleTable, femalePart(step), direction);
    exchangePart(table, malePart(step), direction);
}

} // namespace tw
