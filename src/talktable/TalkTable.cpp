#include "talktable/TalkTable.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tw {

std::string_view TalkTable::shownText(std::uint32_t i) const
{
    const std::string_view held = textBytes(i);
    return held.substr(0, held.find('\0'));
}

void TalkTable::adopt(StagedTable&& staged)
{
    const std::size_t count = staged.entries.size();
    std::vector<EntryText> texts(count);
    std::vector<std::uint64_t> starts(count + 1);
    std::uint64_t at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        texts[i] = EntryText::inBlock(staged.textBlock.get() + at);
        starts[i] = at;
        at += staged.entries[i].textLength();
    }
    starts[count] = at;
    marks_.assign(count, 0);
    texts_ = std::move(texts);
    loadedStarts_ = std::move(starts);
    entries_ = std::move(staged.entries);
    header_ = staged.header;
    textBlock_ = std::move(staged.textBlock);
    heldBlocks_.clear();
    layout_ = staged.layout;
    loaded_ = true;
}

std::uint32_t TalkTable::exchange(TextChange& change)
{
    const std::uint32_t i = change.EntryNumber;
    const std::uint32_t previous = entries_[i].textLength();
    std::swap(texts_[i], change.TextBytes);
    std::swap(marks_[i], change.PatchMark);
    std::swap_ranges(entries_[i].TextLength, entries_[i].TextLength + 4, change.TextLength);
    return entries_[i].textLength() - previous;
}

void TalkTable::ReplaceEntryText(std::uint32_t i, std::string_view text)
{
    if (i >= EntryCount())
        return;
    TextChange change {i, {}, EntryText::copyOf(text)};
    writeLittleEndian32(change.TextLength, static_cast<std::uint32_t>(text.size()));
    ShiftTextOffsets(i, exchange(change));
}

void TalkTable::ImportEntryText(std::uint32_t i, const std::uint8_t lengthBytes[4], EntryText text)
{
    if (i >= EntryCount())
        return;
    TextChange change {i, {}, std::move(text)};
    std::memcpy(change.TextLength, lengthBytes, 4);
    ShiftTextOffsets(i, exchange(change));
}

void TalkTable::ShiftTextOffsets(std::uint32_t i, std::uint32_t d)
{
    if (d == 0)
        return;
    const std::uint32_t count = EntryCount();
    TalkEntry* entries = entries_.data();
    for (std::uint32_t j = i + 1; j < count && j > i; ++j)
        entries[j].setTextOffset(entries[j].textOffset() + d);
}

// Shifting record by record adds, to each entry's offset, the growth of every earlier entry that a
// record changed; additions modulo 2^32 can be made in any order, so one running sum over the
// entries from the first changed one gives the same offsets.
std::size_t TalkTable::exchangeTexts(std::span<TextChange> changes)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> growths; // entry, growth
    growths.reserve(changes.size());
    std::size_t changed = 0;
    for (TextChange& change : changes) {
        const std::string_view before = textBytes(change.EntryNumber);
        const std::uint32_t growth = exchange(change);
        changed += textBytes(change.EntryNumber) != before;
        if (growth != 0)
            growths.emplace_back(change.EntryNumber, growth);
    }
    if (growths.empty())
        return changed;
    if (!std::is_sorted(growths.begin(), growths.end()))
        std::sort(growths.begin(), growths.end());
    std::uint32_t sum = 0;
    auto next = growths.begin();
    for (std::uint32_t j = growths.front().first; j < EntryCount(); ++j) {
        entries_[j].setTextOffset(entries_[j].textOffset() + sum);
        for (; next != growths.end() && next->first == j; ++next)
            sum += next->second;
    }
    return changed;
}

} // namespace tw
