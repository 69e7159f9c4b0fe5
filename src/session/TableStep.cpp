#include "session/TableStep.h"

#include "base/LittleEndian.h"

#include <algorithm>

namespace tw {

std::vector<std::uint32_t> TableStep::changedEntries() const
{
    std::vector<std::uint32_t> entries;
    entries.reserve(texts.size() + fields.size() + femaleTexts.size());
    for (const TextChange& change : texts)
        entries.push_back(change.EntryNumber);
    for (const TextChange& change : femaleTexts)
        entries.push_back(change.EntryNumber);
    for (const FieldChange& change : fields)
        entries.push_back(change.EntryNumber);
    return entries;
}

std::size_t TableStep::heldBytes() const
{
    std::size_t bytes = 0;
    for (const TextChange& change : texts)
        bytes += readLittleEndian32(change.TextLength);
    for (const TextChange& change : femaleTexts)
        bytes += readLittleEndian32(change.TextLength);
    if (entryCount && entryCount->held)
        bytes += std::size_t(entryCount->held->count()) * (sizeof(TalkEntry) + sizeof(EntryText));
    return bytes;
}

void giveStep(TalkTable& table, TableStep& step)
{
    if (step.entryCount)
        table.exchangeTrailingEntries(*step.entryCount);
    table.exchangeTexts(step.texts);
    table.exchangeFields(step.fields);
}

// An undo gives the changes back in reverse order, entries added or taken last; reversing the lists
// each time leaves them in the order of the next exchange.
void exchangeStep(TalkTable& table, TalkTable* femaleTable, TableStep& step, StepDirection direction)
{
    std::reverse(step.texts.begin(), step.texts.end());
    std::reverse(step.fields.begin(), step.fields.end());
    std::reverse(step.femaleTexts.begin(), step.femaleTexts.end());
    // The female table's texts touch nothing of the table, so they may go first either way.
    if (femaleTable)
        femaleTable->exchangeTexts(step.femaleTexts);
    if (direction == StepDirection::Redo) {
        giveStep(table, step);
        return;
    }
    table.exchangeFields(step.fields);
    table.exchangeTexts(step.texts);
    if (step.entryCount)
        table.exchangeTrailingEntries(*step.entryCount);
}

} // namespace tw
