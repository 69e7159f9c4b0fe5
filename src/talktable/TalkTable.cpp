/*
 * Holds a loaded talk table and applies edits to it that can be reversed. adopt installs a staged
 * load whose texts point into one block; each exchange call swaps a change's content with the
 * table's, so applying the same change object again undoes it. Records, texts, marks and loaded
 * starts are parallel vectors (loadedStarts_ one longer), and the header's EntryCount and
 * StringsOffset follow entries added or taken. Further text blocks are kept alive, in address
 * order, while texts point into them.
 */
#include "talktable/TalkTable.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace tw {

std::string_view TalkTable::shownText(std::uint32_t i) const
{
    const std::string_view held = textBytes(i);
    // A text may carry NULs within its length; what is shown ends at the first one.
    return held.substr(0, held.find('\0'));
}

void TalkTable::adopt(StagedTable&& staged)
{
    const std::size_t count = staged.entries.size();
    std::vector<EntryText> texts(count);
    std::vector<std::uint64_t> starts(count + 1);
    std::uint64_t at = 0;
    // Loaded texts lie back to back, so each begins where the one before ends: lengths 5, 0 and 3
    // give starts 0, 5 and 5, and a final 8.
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
    loadedCount_ = static_cast<std::uint32_t>(count);
    loadedFields_.clear();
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
    // Unsigned subtraction wraps: shrinking from 10 to 7 bytes returns 0xFFFFFFFD, which added to
    // later offsets moves them back by 3.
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
    // When i is 0xFFFFFFFF, i + 1 wraps to 0 and the j > i test keeps the loop from running over
    // every entry.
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
        // Counts only changes whose bytes really differ; a change that puts back the same text
        // still swaps but is not counted.
        changed += textBytes(change.EntryNumber) != before;
        if (growth != 0)
            growths.emplace_back(change.EntryNumber, growth);
    }
    if (growths.empty())
        return changed;
    // Sorting by entry gives the order the running sum needs; several changes to one entry are all
    // summed.
    if (!std::is_sorted(growths.begin(), growths.end()))
        std::sort(growths.begin(), growths.end());
    std::uint32_t sum = 0;
    auto next = growths.begin();
    // An entry's own growth is added only after its offset moves, so only later entries shift:
    // growths of +4 at entry 2 and -1 at entry 5 leave entry 2 as it is, add 4 to entries 3 to 5
    // and 3 to every entry after.
    for (std::uint32_t j = growths.front().first; j < EntryCount(); ++j) {
        entries_[j].setTextOffset(entries_[j].textOffset() + sum);
        for (; next != growths.end() && next->first == j; ++next)
            sum += next->second;
    }
    return changed;
}

bool TalkTable::differsFromLoaded(std::uint32_t i) const
{
    if (i >= loadedCount_)
        return true;
    // A text still at its loaded place in the block cannot differ, so bytes are compared only for
    // texts that were replaced.
    if (texts_[i].data() != textBlock_.get() + loadedStarts_[i] && textBytes(i) != loadedText(i))
        return true;
    const auto loaded = loadedFields_.find(i);
    return loaded != loadedFields_.end() && loaded->second != fields(i);
}

namespace {

// Comparator for lower_bound over blocks in address order: finds the first block that ends after
// `text`.
bool blockEndsBefore(const std::shared_ptr<const std::string>& block, const char* text)
{
    return block->data() + block->size() <= text;
}

} // namespace

void TalkTable::holdTexts(std::shared_ptr<const std::string> block)
{
    if (!block || block->empty())
        return;
    const auto at = std::lower_bound(heldBlocks_.begin(), heldBlocks_.end(), block->data(), blockEndsBefore);
    if (at == heldBlocks_.end() || *at != block)
        heldBlocks_.insert(at, std::move(block));
}

std::shared_ptr<const std::string> TalkTable::blockHolding(const EntryText& text) const
{
    const char* data = text.data();
    if (!data || text.ownsBuffer() || heldBlocks_.empty())
        return nullptr;
    const auto at = std::lower_bound(heldBlocks_.begin(), heldBlocks_.end(), data, blockEndsBefore);
    // The first block ending after the text holds it only if that block also starts at or before
    // it.
    return at != heldBlocks_.end() && (*at)->data() <= data ? *at : nullptr;
}

void TalkTable::releaseUnusedBlocks()
{
    if (heldBlocks_.empty())
        return;
    std::vector<bool> used(heldBlocks_.size());
    for (std::uint32_t i = 0; i < EntryCount(); ++i) {
        const char* data = texts_[i].data();
        // Empty texts keep no block alive, even when they point into one.
        if (!data || texts_[i].ownsBuffer() || entries_[i].textLength() == 0)
            continue;
        const auto at = std::lower_bound(heldBlocks_.begin(), heldBlocks_.end(), data, blockEndsBefore);
        if (at != heldBlocks_.end() && (*at)->data() <= data)
            used[std::size_t(at - heldBlocks_.begin())] = true;
    }
    std::size_t kept = 0;
    for (std::size_t b = 0; b < heldBlocks_.size(); ++b)
        if (used[b])
            heldBlocks_[kept++] = std::move(heldBlocks_[b]);
    heldBlocks_.resize(kept);
}

void TalkTable::exchangeFields(std::span<FieldChange> changes)
{
    for (FieldChange& change : changes) {
        const EntryFields held = fields(change.EntryNumber);
        // try_emplace keeps the first value recorded, so the fields as loaded survive any number
        // of later changes.
        if (change.EntryNumber < loadedCount_)
            loadedFields_.try_emplace(change.EntryNumber, held);
        change.Fields.putInto(entries_[change.EntryNumber]);
        change.Fields = held;
    }
}

EntryCountChange TalkTable::entriesAdded(std::uint32_t count) const
{
    std::uint64_t textBytes = 0;
    for (const TalkEntry& entry : entries_)
        textBytes += entry.textLength();
    const std::uint64_t areaStart = HeaderSize + std::uint64_t(EntrySize) * EntryCount();
    std::uint32_t stringsOffset = readLittleEndian32(header_.StringsOffset);
    // A StringsOffset past the end of all texts is not used; the texts are then placed right after
    // the entry records.
    if (stringsOffset > areaStart + textBytes)
        stringsOffset = static_cast<std::uint32_t>(areaStart);
    TalkEntry empty {};
    // Each new empty entry points at the end of the text area, measured from StringsOffset.
    empty.setTextOffset(static_cast<std::uint32_t>(areaStart + textBytes - stringsOffset));
    TrailingEntries entries;
    entries.records.assign(count, empty);
    entries.texts.resize(count);
    entries.marks.assign(count, 0);
    // New entries have no loaded text: each gets the last start, so its loaded text is empty.
    entries.loadedStarts.assign(count, loadedStarts_.empty() ? 0 : loadedStarts_.back());
    return {count, std::move(entries), stringsOffset + count * EntrySize};
}

EntryCountChange TalkTable::entriesRemoved(std::uint32_t count) const
{
    return {count, std::nullopt, readLittleEndian32(header_.StringsOffset) - count * EntrySize};
}

void TalkTable::exchangeTrailingEntries(EntryCountChange& change)
{
    // Held entries are put back, otherwise the last `count` are taken into the change, so each
    // call reverses the one before.
    if (change.held) {
        putTrailingEntries(*change.held);
        change.held.reset();
    } else {
        change.held = takeTrailingEntries(change.count);
    }
    const std::uint32_t stringsOffset = readLittleEndian32(header_.StringsOffset);
    writeLittleEndian32(header_.StringsOffset, change.stringsOffset);
    change.stringsOffset = stringsOffset;
}

// Everything that can fail is reserved before the table changes.
void TalkTable::putTrailingEntries(TrailingEntries& added)
{
    const std::size_t count = EntryCount() + std::size_t(added.count());
    // A table with no loaded starts gets the leading 0 that the starts of added entries follow.
    if (loadedStarts_.empty())
        loadedStarts_.push_back(0);
    entries_.reserve(count);
    texts_.reserve(count);
    marks_.reserve(count);
    loadedStarts_.reserve(count + 1);
    entries_.insert(entries_.end(), added.records.begin(), added.records.end());
    std::move(added.texts.begin(), added.texts.end(), std::back_inserter(texts_));
    marks_.insert(marks_.end(), added.marks.begin(), added.marks.end());
    // The last start is where the first added entry's text as loaded begins; each added one gives
    // where the next begins.
    loadedStarts_.insert(loadedStarts_.end(), added.loadedStarts.begin(), added.loadedStarts.end());
    writeLittleEndian32(header_.EntryCount, static_cast<std::uint32_t>(count));
}

TrailingEntries TalkTable::takeTrailingEntries(std::uint32_t count)
{
    const std::size_t kept = EntryCount() - count;
    TrailingEntries taken;
    taken.records.assign(entries_.begin() + kept, entries_.end());
    taken.texts.reserve(count);
    taken.marks.assign(marks_.begin() + kept, marks_.end());
    // loadedStarts_ keeps one more element than the entries, so the taken part begins one later
    // and kept + 1 remain.
    taken.loadedStarts.assign(loadedStarts_.begin() + kept + 1, loadedStarts_.end());
    std::move(texts_.begin() + kept, texts_.end(), std::back_inserter(taken.texts));
    entries_.resize(kept);
    texts_.resize(kept);
    marks_.resize(kept);
    loadedStarts_.resize(kept + 1);
    writeLittleEndian32(header_.EntryCount, static_cast<std::uint32_t>(kept));
    return taken;
}

} // namespace tw
