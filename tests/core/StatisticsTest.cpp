// Statistics of a table: its entries and the reference's words in each group.
#include "check/SpellingWords.h"
#include "check/TableStatistics.h"

#include "support/TableBuilder.h"

#include <gtest/gtest.h>

using namespace tw;
using namespace tw::testing;

namespace {

TEST(Statistics, WordsAreCountedAsTheSpellingCheckSplitsThemEastAsianScriptsByCharacter)
{
    struct Case {
        std::u16string text;
        std::size_t words;
    };
    const Case cases[] = {
        {u"", 0},
        {u"Hello, world! Don't go.", 4},
        {u"<CHARNAME> takes the 2nd [b]sword[/b]", 4},
        {u"\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8", 8},
        {u"\uD55C\uAD6D\uC5B4 text \u4E2D\u6587", 6},
        {u"\u041F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(countWords(c.text), c.words) << std::string(c.text.begin(), c.text.end());
}

// The reference has 2, 1, 3, 0 and 2 words ("2nd" is a word, the token is not). Entry 0 is
// translated, 1 and 4 read as the reference, 2 and 3 are empty; the checks find entry 2 empty. The
// female table translates entry 1 too.
TEST(Statistics, CountsEachGroupOfATableAndItsFemaleTable)
{
    const auto reference = TableBuilder().add("Hello world").add("Gold").add("Good bye friend").add("").add("<CHARNAME> is 2nd").loaded();
    const auto table = TableBuilder().add("Bonjour le monde").add("Gold").add("").add("").add("<CHARNAME> is 2nd").loaded();
    const auto female = TableBuilder().add("Bonjour le monde").add("Golda").add("").add("").add("<CHARNAME> is 2nd").loaded();
    const CodePage& latin = codePage(CodePageId::Windows1252);
    TableFindings::Options options;
    options.checks = CheckSet::all().remove(Check::Spelling);
    TableFindings findings({*table, latin, reference.get(), &latin, female.get()}, options);
    findings.checkAll();

    const TableStatistics statistics = tableStatistics({*table, latin, reference.get(), &latin, female.get(), &findings});

    EXPECT_EQ(statistics.table.entries, 5u);
    EXPECT_EQ(statistics.table.entryCounts, (GroupCounts {2, 1, 2, 0, 1}));
    EXPECT_EQ(statistics.table.words, (GroupCounts {3, 2, 3, 0, 3}));
    ASSERT_TRUE(statistics.female);
    EXPECT_EQ(statistics.female->entryCounts, (GroupCounts {2, 2, 1, 0, 0}));
    EXPECT_EQ(statistics.female->words, (GroupCounts {3, 3, 2, 0, 0}));

    // Without a reference the table as read is its own: untranslated, its own words counted.
    const TableStatistics alone = tableStatistics({*table, latin});
    EXPECT_EQ(alone.table.entryCounts, (GroupCounts {2, 0, 3, 0, 0}));
    EXPECT_EQ(alone.table.words, (GroupCounts {0, 0, 6, 0, 0}));
    EXPECT_FALSE(alone.female);
}

} // namespace
