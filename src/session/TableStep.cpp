#include "session/TableStep.h"

#include "base/LittleEndian.h"

#include <algorithm>
#include <functional>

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

std::size_t givePart(TalkTable& table, TablePart part)
{
    if (part.entryCount)
        table.exchangeTrailingEntries(*part.entryCount);
    const std::size_t changed = table.exchangeTexts(part.texts);
    table.exchangeFields(part.fields);
    return changed;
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

std::size_t ownedBytes(const EntryText& text, std::uint32_t length)
{
    return text.ownsBuffer() ? std::size_t(length) + 1 : 0;
}

bool liesIn(const std::vector<std::shared_ptr<const std::string>>& blocks, const char* text)
{
    return std::any_of(blocks.begin(), blocks.end(), [text](const std::shared_ptr<const std::string>& block) {
        return text >= block->data() && text < block->data() + block->size();
    });
}

// A text of the step's blocks weighs its length: the block goes once no step and no entry holds it.
std::size_t heldBytesOf(const std::vector<TextChange>& texts, const std::optional<EntryCountChange>& entryCount,
                        const std::vector<std::shared_ptr<const std::string>>& blocks)
{
    std::size_t bytes = 0;
    for (const TextChange& change : texts) {
        const std::uint32_t length = readLittleEndian32(change.TextLength);
        bytes += sizeof(TextChange) + ownedBytes(change.TextBytes, length);
        if (!change.TextBytes.ownsBuffer() && !blocks.empty() && liesIn(blocks, change.TextBytes.data()))
            bytes += length;
    }
    if (entryCount && entryCount->held) {
        const TrailingEntries& held = *entryCount->held;
        bytes += std::size_t(held.count()) * (sizeof(TalkEntry) + sizeof(EntryText));
        for (std::uint32_t i = 0; i < held.count(); ++i)
            bytes += ownedBytes(held.texts[i], held.records[i].textLength());
    }
    return bytes;
}

// The blocks that the step's texts lie in pass with them: the table holds those of the texts it
// takes, the step those of the texts it takes back, and the table lets go of a block that none of
// its texts lies in any more, so that a step dropped from the history frees what it brought in.
void passBlocks(TalkTable& table, TableStep& step, const std::function<void()>& exchange)
{
    for (const std::shared_ptr<const std::string>& block : step.textBlocks)
        table.holdTexts(block);
    exchange();
    step.textBlocks.clear();
    if (table.heldBlockCount() == 0)
        return;
    for (const TextChange& change : step.texts)
        if (std::shared_ptr<const std::string> block = table.blockHolding(change.TextBytes);
            block && std::find(step.textBlocks.begin(), step.textBlocks.end(), block) == step.textBlocks.end())
            step.textBlocks.push_back(std::move(block));
    if (!step.textBlocks.empty())
        table.releaseUnusedBlocks();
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
    return heldBytesOf(texts, entryCount, textBlocks) + heldBytesOf(femaleTexts, femaleEntryCount, {});
}

// Only the table takes texts that lie in blocks (patch files are the table's alone).
GivenTexts giveStep(TalkTable& table, TableStep& step, TalkTable* femaleTable)
{
    GivenTexts given;
    passBlocks(table, step, [&] { given.texts = givePart(table, malePart(step)); });
    if (femaleTable)
        given.femaleTexts = givePart(*femaleTable, femalePart(step));
    return given;
}

// The two tables' parts touch nothing of each other, so either may go first.
void exchangeStep(TalkTable& table, TalkTable* femaleTable, TableStep& step, StepDirection direction)
{
    if (femaleTable)
        exchangePart(*femaleTable, femalePart(step), direction);
    passBlocks(table, step, [&] { exchangePart(table, malePart(step), direction); });
}

} // namespace tw
