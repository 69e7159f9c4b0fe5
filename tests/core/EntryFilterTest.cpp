// The entry list's filter and the comparison with a reference table.
#include "session/EntryFilter.h"

#include "support/TableBuilder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tw {
namespace {

using namespace testing;
using Entries = std::vector<std::uint32_t>;

// A reference table read from a file of the given texts.
struct ReferenceFile {
    TempFolder folder;
    std::unique_ptr<ReferenceTable> reference;

    ReferenceFile(const std::vector<std::string>& texts, CodePageId page)
    {
        TableBuilder builder;
        builder.texts = texts;
        writeFile(folder / "reference.tlk", builder.fileBytes());
        reference = std::make_unique<ReferenceTable>(folder / "reference.tlk", codePage(page));
        EXPECT_TRUE(reference->read(FileSystem::real()).ok());
    }
};

// Changed entries are, here, the marked ones.
Entries filtered(const TalkTable& table, const ReferenceComparison* comparison, EntryFilterOptions options)
{
    options.isChanged = [&table](std::uint32_t n) { return table.PatchMark(n) == 1; };
    EntryFilter filter(table, codePage(CodePageId::Windows1252), comparison, options);
    return findAll(table, filter);
}

TEST(ReferenceComparison, CountsTheEntriesThatDifferAndFollowsEachStoredText)
{
    const auto edited = tableOf({"Hello", "Bonjour", "same", std::string("cut\0a", 5), "beyond"});
    // Four entries: entry 4 has no reference text. Entry 3 reads the same up to its NUL.
    ReferenceFile file({"Hello", "Good day", "same", std::string("cut\0b", 5)}, CodePageId::Windows1252);
    ReferenceComparison comparison(*edited, codePage(CodePageId::Windows1252), *file.reference);
    EXPECT_EQ(comparison.differingCount(), 2u);
    EXPECT_TRUE(comparison.isSame(0));
    EXPECT_FALSE(comparison.isSame(1));
    EXPECT_TRUE(comparison.isSame(3));
    EXPECT_FALSE(comparison.isSame(4));
    EXPECT_FALSE(comparison.isSame(5)); // beyond the edited table

    edited->ReplaceEntryText(1, "Good day");
    comparison.compareEntry(1);
    EXPECT_EQ(comparison.differingCount(), 1u);
    edited->ReplaceEntryText(0, "Hello!");
    comparison.compareEntry(0);
    comparison.compareEntry(0); // told twice, counted once
    EXPECT_EQ(comparison.differingCount(), 2u);
    EXPECT_FALSE(comparison.isSame(0));
    comparison.compareEntry(9); // no such entry
    EXPECT_EQ(comparison.differingCount(), 2u);
}

TEST(ReferenceComparison, TablesInDifferentCodePagesAreComparedAsCharacters)
{
    // é is E9 in 1252 and C3 A9 in UTF-8; あ is 82 A0 in 932 and E3 81 82 in UTF-8.
    ReferenceFile file({"caf\xC3\xA9", "\xE3\x81\x82", "abc"}, CodePageId::Utf8);
    const auto western = tableOf({"caf\xE9", "x", "abc"});
    EXPECT_EQ(ReferenceComparison(*western, codePage(CodePageId::Windows1252), *file.reference).differingCount(), 1u);
    const auto japanese = tableOf({"caf\xC3\xA9", "\x82\xA0", "abc"});
    ReferenceComparison comparison(*japanese, codePage(CodePageId::ShiftJis), *file.reference);
    EXPECT_FALSE(comparison.isSame(0));
    EXPECT_TRUE(comparison.isSame(1));
    EXPECT_TRUE(comparison.isSame(2));
}

TEST(EntryFilter, AnEmptyFieldLetsEveryEntryThroughAndTheOptionsNarrowIt)
{
    const auto table = tableOf({"Dragon", "", "the dragon", "Bridge", "dragon"});
    table->ReplaceEntryText(2, "the dragon!");
    table->ReplaceEntryText(3, "Bridge");
    ReferenceFile file({"Dragon", "", "the dragon!", "Pont"}, CodePageId::Windows1252);
    ReferenceComparison comparison(*table, codePage(CodePageId::Windows1252), *file.reference);

    EXPECT_EQ(filtered(*table, nullptr, {}), (Entries {0, 1, 2, 3, 4}));
    EXPECT_EQ(filtered(*table, nullptr, {{"", true, true, false}, false, false}), (Entries {0, 1, 2, 3, 4}));
    EXPECT_EQ(filtered(*table, nullptr, {{"dragon", false, false, false}, true, false}), (Entries {2}));
    EXPECT_EQ(filtered(*table, &comparison, {{}, false, true}), (Entries {0, 1, 2}));
    EXPECT_EQ(filtered(*table, &comparison, {{"DRAGON", false, false, false}, false, true}), (Entries {0, 2}));
    EXPECT_EQ(filtered(*table, &comparison, {{}, true, true}), (Entries {2}));
    // Without a reference table no entry is the same as it.
    EXPECT_EQ(filtered(*table, nullptr, {{}, false, true}), Entries {});
    // An empty regular expression matches every text.
    EXPECT_EQ(filtered(*table, nullptr, {{"", true, false, true}, false, false}), (Entries {0, 1, 2, 3, 4}));
}

TEST(EntryFilter, OnlyWhereFemaleDiffersComparesTheTextsAsShown)
{
    const auto table = tableOf({"He is here", "his", std::string("cut\0male", 9), "", "Dragon", "last"});
    // Entry 2 reads the same up to its NUL; the female table ends before entry 5.
    const auto female = tableOf({"She is here", "his", std::string("cut\0female", 11), "x", "Dragon"});
    const auto filteredBy = [&](const EntryFilterOptions& options, const TalkTable* femaleTable) {
        EntryFilter filter(*table, codePage(CodePageId::Windows1252), nullptr, options, nullptr, femaleTable);
        return findAll(*table, filter);
    };
    EntryFilterOptions onlyFemale;
    onlyFemale.onlyFemaleDiffers = true;
    EXPECT_EQ(filteredBy(onlyFemale, female.get()), (Entries {0, 3, 5}));
    EXPECT_EQ(filteredBy({}, female.get()), (Entries {0, 1, 2, 3, 4, 5}));
    // Together with a query, and without a female table no female text differs.
    onlyFemale.query.text = "here";
    EXPECT_EQ(filteredBy(onlyFemale, female.get()), Entries {0});
    EXPECT_EQ(filteredBy(onlyFemale, nullptr), Entries {});

    // A text stored after the filter was made is compared as it is now.
    EntryFilterOptions everyDifference;
    everyDifference.onlyFemaleDiffers = true;
    female->ReplaceEntryText(0, "He is here");
    table->ReplaceEntryText(1, "His");
    EXPECT_EQ(filteredBy(everyDifference, female.get()), (Entries {1, 3, 5}));
}

TEST(EntryFilter, ABadPatternLetsNothingThroughAndKeepsItsError)
{
    const auto table = tableOf({"a", "b"});
    EntryFilter filter(*table, codePage(CodePageId::Windows1252), nullptr, {{"[a", true, false, true}});
    ASSERT_TRUE(filter.error());
    EXPECT_EQ(filter.error()->offset, 2u);
    EXPECT_EQ(findAll(*table, filter), Entries {});
}

TEST(ReferenceTable, AFileThatCannotBeReadGivesItsReasonAndNoEntries)
{
    TempFolder folder;
    writeFile(folder / "cut.tlk", numberedTable(3).fileBytes().substr(0, 30));
    for (const std::string& path : {folder / "missing.tlk", folder / "cut.tlk"}) {
        ReferenceTable reference(path, codePage(CodePageId::Windows1252));
        const Result read = reference.read(FileSystem::real());
        EXPECT_FALSE(read.ok()) << path;
        EXPECT_FALSE(read.reason().empty());
        EXPECT_EQ(reference.table().EntryCount(), 0u);
        EXPECT_EQ(reference.shownText(0), std::nullopt);
    }
}

} // namespace
} // namespace tw
