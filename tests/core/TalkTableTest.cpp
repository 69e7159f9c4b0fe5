/*
 * Exercises TalkTable's in-memory edits on tables loaded through TableBuilder: replacing or
 * importing one entry's text, reloading over a used table, exchanging a batch of texts, and
 * reading a text up to its first NUL. When an entry's length changes by d, d is added modulo 2^32
 * to the offset of every later entry. Earlier entries and the entry itself do not move, and each
 * edit sets that entry's patch mark.
 */
#include "support/TableBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tw {
namespace {

using testing::TableBuilder;

// Collects each entry's text offset in entry order, so a test can compare the whole offset column
// at once.
std::vector<std::uint32_t> offsets(const TalkTable& table)
{
    std::vector<std::uint32_t> result;
    for (std::uint32_t i = 0; i < table.EntryCount(); ++i)
        result.push_back(table.entry(i).textOffset());
    return result;
}

TEST(ReplaceEntryText, ShorterTextMovesEveryLaterOffsetModulo2To32)
{
    TableBuilder builder;
    builder.add("first").add("0123456789").add("x").add("y");
    builder.textOffsets = {0, 5, 2, 100};
    TalkTable table;
    builder.loadInto(table);

    table.ReplaceEntryText(1, "abcd");

    EXPECT_EQ(table.entry(1).textLength(), 4u);
    EXPECT_EQ(table.textBytes(1), "abcd");
    // Entry 1 shrinks from 10 bytes to 4, so later offsets drop by 6: 100 becomes 94, and 2 wraps
    // to 2^32 - 4 = 4294967292.
    EXPECT_EQ(offsets(table), (std::vector<std::uint32_t> {0, 5, 4294967292u, 94}));
    EXPECT_EQ(table.PatchMark(1), 1);
    EXPECT_EQ(table.PatchMark(0), 0);
    EXPECT_EQ(table.PatchMark(2), 0);
}

TEST(ReplaceEntryText, LongerTextMovesLaterOffsetsForward)
{
    TalkTable table;
    TableBuilder().add("ab").add("cd").add("ef").loadInto(table);

    table.ReplaceEntryText(0, "abc\ndef");

    // Entry 0 grows from 2 bytes to 7, so offsets 2 and 4 move forward by 5.
    EXPECT_EQ(offsets(table), (std::vector<std::uint32_t> {0, 7, 9}));
}

TEST(ReplaceEntryText, LastEntryAndEqualTextMoveNoOffset)
{
    TalkTable table;
    TableBuilder().add("one").add("two").add("three").loadInto(table);
    const auto before = offsets(table);

    table.ReplaceEntryText(2, "a much longer last text");
    EXPECT_EQ(offsets(table), before);

    // With the same text and the same length no offset moves, yet the entry is still marked as
    // patched.
    table.ReplaceEntryText(0, "one");
    EXPECT_EQ(offsets(table), before);
    EXPECT_EQ(table.entry(0).textLength(), 3u);
    EXPECT_EQ(table.PatchMark(0), 1);
}

TEST(ReplaceEntryText, EntryBeyondTheTableChangesNothing)
{
    TalkTable table;
    TableBuilder().add("one").loadInto(table);

    table.ReplaceEntryText(1, "stray");
    table.ReplaceEntryText(0xFFFFFFFFu, "stray");

    EXPECT_EQ(table.EntryCount(), 1u);
    // Out-of-range numbers, the largest included, are ignored and leave no mark.
    EXPECT_EQ(table.PatchMark(0), 0);
    EXPECT_EQ(table.textBytes(0), "one");
}

TEST(ImportEntryText, TakesTheHeldLengthAsPreviousEvenWithANulInside)
{
    TalkTable table;
    TableBuilder().add(std::string("ab\0cdef", 7)).add("x").loadInto(table);
    const std::uint8_t length[4] = {2, 0, 0, 0};

    // The four bytes give a little-endian length of 2. The held text counts all 7 bytes, not the 2
    // before its NUL, so entry 1 moves from 7 to 2.
    table.ImportEntryText(0, length, EntryText::copyOf("zz"));

    EXPECT_EQ(table.entry(0).textLength(), 2u);
    EXPECT_EQ(table.entry(1).textOffset(), 2u);
    EXPECT_EQ(table.PatchMark(0), 1);
}

TEST(TalkTable, AdoptingASmallerTableHoldsOnlyItsEntriesWithMarksCleared)
{
    TalkTable table;
    TableBuilder().add("a").add("b").add("c").loadInto(table);
    table.ReplaceEntryText(0, "A");
    table.ReplaceEntryText(2, "C");

    // Loading into a used table replaces it outright: the third entry and both marks go, and the
    // offsets come from the new texts.
    TableBuilder().add("x").add("y").loadInto(table);

    EXPECT_EQ(table.EntryCount(), 2u);
    EXPECT_EQ(table.PatchMark(0), 0);
    EXPECT_EQ(table.PatchMark(1), 0);
    EXPECT_EQ(table.textBytes(0), "x");
    EXPECT_EQ(table.entry(1).textOffset(), 1u);
}

// Record-by-record shifting and the one pass must leave the same offsets, also when an entry is
// named twice, the records come out of order and lengths wrap around 2^32.
TEST(TalkTable, ExchangingTextsShiftsOffsetsAsRecordByRecordImportsDo)
{
    TableBuilder builder;
    builder.add("zero").add("one").add("two").add("three").add("four").add("five");
    builder.textOffsets = {0, 4, 0xFFFFFFF0u, 7, 100, 3};
    const auto change = [](std::uint32_t entry, std::uint32_t length, std::string_view text) {
        // Builds one record from the entry number, a 4-byte little-endian length and the new
        // bytes.
        TextChange made {entry, {}, EntryText::copyOf(text)};
        writeLittleEndian32(made.TextLength, length);
        return made;
    };
    const auto changes = [&] {
        std::vector<TextChange> list;
        list.push_back(change(3, 1, "T"));
        list.push_back(change(0, 9, "new zero!"));
        list.push_back(change(3, 2, std::string("T\0", 2)));
        list.push_back(change(1, 3, "one")); // the same bytes: marked, not counted as changed
        list.push_back(change(5, 0, ""));
        return list;
    };
    TalkTable oneByOne;
    builder.loadInto(oneByOne);
    // Traced record by record: entry 3 shrinks by 4, moving 100 to 96 and 3 to 2^32 - 1. Entry 0
    // then grows by 5, moving 4 to 9, 0xFFFFFFF0 to 0xFFFFFFF5, 7 to 12, 96 to 101, and 2^32 - 1
    // around to 4. Entry 3 then grows by 1, giving 102 and 5.
    for (TextChange& c : changes())
        oneByOne.ImportEntryText(c.EntryNumber, c.TextLength, std::move(c.TextBytes));
    TalkTable onePass;
    builder.loadInto(onePass);
    std::vector<TextChange> list = changes();

    // There are five records, and one holds bytes the entry already had, so four count as changes.
    EXPECT_EQ(onePass.exchangeTexts(list), 4u);

    EXPECT_EQ(offsets(onePass), offsets(oneByOne));
    for (std::uint32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(onePass.textBytes(i), oneByOne.textBytes(i)) << i;
        EXPECT_EQ(onePass.PatchMark(i), oneByOne.PatchMark(i)) << i;
    }
    // The changes now hold what the entries held; given back in reverse order they undo it all.
    std::reverse(list.begin(), list.end());
    onePass.exchangeTexts(list);
    TalkTable loaded;
    builder.loadInto(loaded);
    EXPECT_EQ(offsets(onePass), offsets(loaded));
    for (std::uint32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(onePass.textBytes(i), loaded.textBytes(i)) << i;
        // Undoing every exchange also clears every patch mark.
        EXPECT_EQ(onePass.PatchMark(i), 0) << i;
    }
}

TEST(TalkTable, ShownTextEndsAtTheFirstNul)
{
    TalkTable table;
    TableBuilder().add(std::string("visible\0hidden", 14)).loadInto(table);

    EXPECT_EQ(table.shownText(0), "visible");
    EXPECT_EQ(table.textBytes(0).size(), 14u);
}

} // namespace
} // namespace tw
