#pragma once

#include "base/Result.h"
#include "talktable/EntryFields.h"
#include "talktable/EntryText.h"
#include "talktable/TalkRecords.h"
#include "talktable/TextChange.h"
#include "talktable/TrailingEntries.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tw {

// A whole table read from a file and checked, waiting to replace what the store holds. Its texts
// lie back to back in `textBlock` as in the file, so that a load reads them in one piece and needs
// no buffer per entry.
// How the texts of a table lay in its file. The game reads each text at StringsOffset + TextOffset.
enum class TextLayout {
    BackToBack, // every text where reading them back to back in entry order finds it: kept as read
    ByOffsets,  // texts in another order or shared: read where the game reads them, and held back to
                // back in entry order with StringsOffset and every TextOffset recomputed
};

struct StagedTable {
    TalkHeader header {};
    std::vector<TalkEntry> entries;
    std::unique_ptr<char[]> textBlock;
    TextLayout layout = TextLayout::BackToBack;
};

// The in-memory talk table: the header, and for each of its EntryCount() entries the entry record,
// its text and its patch mark. It grows and shrinks with the table it holds.
class TalkTable {
public:

    const TalkHeader& header() const { return header_; }
    std::uint32_t EntryCount() const { return header_.entryCount(); }
    // True once a table has been read from a file; a store that never was is not written anywhere.
    bool hasBeenLoaded() const { return loaded_; }
    // How the texts lay in the file the table was read from.
    TextLayout layout() const { return layout_; }

    const TalkEntry& entry(std::uint32_t i) const { return entries_[i]; }
    // The TextLength bytes of entry i, as saved and exported.
    std::string_view textBytes(std::uint32_t i) const
    {
        const char* data = texts_[i].data();
        return data ? std::string_view(data, entries_[i].textLength()) : std::string_view();
    }
    // Entry i's text up to its first NUL, as the text box and the search see it.
    std::string_view shownText(std::uint32_t i) const;
    // The TextLength bytes that entry i held when the table was read.
    std::string_view loadedText(std::uint32_t i) const
    {
        return std::string_view(textBlock_.get() + loadedStarts_[i], loadedStarts_[i + 1] - loadedStarts_[i]);
    }

    std::int16_t PatchMark(std::uint32_t i) const { return marks_[i]; }
    void setPatchMark(std::uint32_t i, std::int16_t mark) { marks_[i] = mark; }

    // Puts a freshly read table in place of the one held, every mark cleared.
    void adopt(StagedTable&& staged);

    // Gives entry i the new text, marks it and moves every later TextOffset by the change of
    // length, modulo 2^32. Does nothing for an entry that is not in use.
    void ReplaceEntryText(std::uint32_t i, std::string_view text);
    // The same for a text that comes from a patch record: `lengthBytes` are the record's four
    // TextLength bytes, stored as they are, and `text` already holds that many bytes and a NUL.
    // The previous length is the entry's TextLength, also when its text holds a NUL before its end.
    void ImportEntryText(std::uint32_t i, const std::uint8_t lengthBytes[4], EntryText text);
    // Adds d, modulo 2^32, to the TextOffset of every entry after i that is in use.
    void ShiftTextOffsets(std::uint32_t i, std::uint32_t d);

    // Gives the changes to their entries in order, each taking the entry's previous text, length
    // and mark in exchange; every change must name an entry of the table. The offsets end exactly
    // as ImportEntryText record by record leaves them, but in one pass over the later entries.
    // Returns how many changes gave their entry other bytes than it held.
    std::size_t exchangeTexts(std::span<TextChange> changes);
    // Holds the bytes that texts given to entries lie in (a patch file read whole), so that many
    // texts need no buffer each; a block is held while a text of the table lies in it.
    void holdTexts(std::shared_ptr<const std::string> block);
    // The held block that `text` (a text of at least one byte) lies in; null for a text with a
    // buffer of its own or one as loaded.
    std::shared_ptr<const std::string> blockHolding(const EntryText& text) const;
    // Lets go of the held blocks that no text of the table lies in any more.
    void releaseUnusedBlocks();
    std::size_t heldBlockCount() const { return heldBlocks_.size(); }

    // Entry i's fields besides its text.
    EntryFields fields(std::uint32_t i) const { return EntryFields::of(entries_[i]); }
    // Whether entry i differs from the table as read: its text or its fields, or it was added since.
    bool differsFromLoaded(std::uint32_t i) const;
    // Gives the changes their entries' fields in order, each taking the fields its entry held in
    // exchange; every change must name an entry of the table.
    void exchangeFields(std::span<FieldChange> changes);

    // Adds `count` entries without text or sound, every field 0, at the end: their texts begin where
    // the texts end, and their texts as loaded are empty. StringsOffset moves with the entry table,
    // so every TextOffset still finds its text; a table without text bytes whose StringsOffset lies
    // beyond where its texts begin gets that place instead, since no text needs the old one.
    EntryCountChange entriesAdded(std::uint32_t count) const;
    // Takes the last `count` entries (at most EntryCount()) away; StringsOffset moves with them.
    EntryCountChange entriesRemoved(std::uint32_t count) const;
    // Gives the change to the table; when memory runs out the table stays as it was.
    void exchangeTrailingEntries(EntryCountChange& change);

private:
    // Puts the change into its entry and the entry's previous state into the change; the length
    // that the entry's text gained, modulo 2^32.
    std::uint32_t exchange(TextChange& change);
    void putTrailingEntries(TrailingEntries& entries);
    TrailingEntries takeTrailingEntries(std::uint32_t count);

    TalkHeader header_ {};
    std::vector<TalkEntry> entries_;
    std::vector<EntryText> texts_;
    std::vector<std::int16_t> marks_;
    std::vector<std::uint64_t> loadedStarts_; // where each entry's text as read begins in textBlock_, and the end
    std::unique_ptr<char[]> textBlock_;
    std::vector<std::shared_ptr<const std::string>> heldBlocks_; // in the order of their addresses
    std::uint32_t loadedCount_ = 0;
    // The fields as read of the entries whose fields were changed since; the rest are as read.
    std::unordered_map<std::uint32_t, EntryFields> loadedFields_;
    bool loaded_ = false;
    TextLayout layout_ = TextLayout::BackToBack;
};

} // namespace tw
