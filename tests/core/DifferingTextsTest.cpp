/*
 * Checks markDifferingTexts, which compares two tables entry by entry and sets the patch mark on
 * the changed table's entries whose stored bytes differ. The original table is never marked, marks
 * already set stay, and tables with different entry counts are refused with nothing marked.
 */
#include "patch/DifferingTexts.h"
#include "support/TableBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tw {
namespace {

using testing::tableOf;

const CodePage& Western = codePage(CodePageId::Windows1252);

// Collects every entry's patch mark in entry order, so one comparison checks the whole table.
std::vector<int> marks(const TalkTable& table)
{
    std::vector<int> result;
    for (std::uint32_t i = 0; i < table.EntryCount(); ++i)
        result.push_back(table.PatchMark(i));
    return result;
}

TEST(DifferingTexts, MarksExactlyTheEntriesWhoseHeldBytesDiffer)
{
    using namespace std::string_literals;
    // The s suffix keeps the NUL and the bytes after it; a plain literal would end at the NUL.
    auto original = tableOf({"same", "old", "a\0tail"s, "prefix", "", "case", "a\0tail"s});
    auto changed = tableOf({"same", "new", "a\0TAIL"s, "prefix and more", "", "Case", "a\0tail"s});

    ASSERT_TRUE(markDifferingTexts(*original, *changed, Western).ok());

    // Bytes after a NUL count, a longer text counts, equal texts (empty ones too) are left alone.
    EXPECT_EQ(marks(*changed), (std::vector<int> {0, 1, 1, 1, 0, 1, 0}));
    EXPECT_EQ(marks(*original), (std::vector<int> {0, 0, 0, 0, 0, 0, 0}));
}

TEST(DifferingTexts, KeepsMarksThatWereAlreadySet)
{
    auto original = tableOf({"one", "two"});
    auto changed = tableOf({"one", "two"});
    // Entry 0's texts are equal, so its mark of 1 can only survive if marking never clears a mark.
    changed->setPatchMark(0, 1);

    ASSERT_TRUE(markDifferingTexts(*original, *changed, Western).ok());
    EXPECT_EQ(marks(*changed), (std::vector<int> {1, 0}));
}

TEST(DifferingTexts, RefusesTablesOfDifferentSizesAndMarksNothing)
{
    auto original = tableOf({"one", "two"});
    auto changed = tableOf({"one", "changed", "three"});

    Result result = markDifferingTexts(*original, *changed, Western);

    ASSERT_FALSE(result.ok());
    // The reason gives the original's count first, then the changed table's.
    EXPECT_NE(result.reason().find("different entry counts (2 and 3)"), std::string::npos) << result.reason();
    EXPECT_EQ(marks(*changed), (std::vector<int> {0, 0, 0}));
}

} // namespace
} // namespace tw
