// Find-all over a table: the four search stages picked by two options, and regular expressions.
#include "search/FindAll.h"

#include "support/TableBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw {
namespace {

using testing::tableOf;
using Entries = std::vector<std::uint32_t>;

struct FindCase {
    CodePageId page;
    std::vector<std::string> texts;
    EntryQuery query;
    Entries found;
};

std::string describe(const FindCase& c)
{
    return ::testing::PrintToString(c.query.text) + (c.query.matchCase ? " case" : "") +
           (c.query.wholeText ? " whole" : "") + (c.query.regularExpression ? " regex" : "") + " in " +
           std::to_string(static_cast<std::uint32_t>(c.page));
}

EntryQuery query(std::string text, bool matchCase, bool wholeText, bool regularExpression = false)
{
    return {std::move(text), matchCase, wholeText, regularExpression};
}

void expectFound(std::initializer_list<FindCase> cases)
{
    for (const FindCase& c : cases) {
        const auto table = tableOf(c.texts);
        CompiledQuery compiled = compileQuery(*table, codePage(c.page), c.query);
        ASSERT_TRUE(compiled.matcher) << describe(c);
        EXPECT_EQ(findAll(*table, *compiled.matcher), c.found) << describe(c);
    }
}

TEST(FindAll, EveryMatchingEntryInAscendingOrderByTheStageOfTheOptions)
{
    // 0 equals the query, 1 equals it ignoring case, 2 holds it, 3 holds it ignoring case, 4 neither;
    // 5 equals it again, 6 holds it after a NUL, where no stage looks.
    const std::vector<std::string> texts = {"Lair", "LAIR", "a Lair here", "the lair", "lane", "Lair",
                                            std::string("x\0Lair", 6)};
    const Entries exact = {0, 5};
    expectFound({
        {CodePageId::Windows1252, texts, query("Lair", true, true), exact},
        {CodePageId::Windows1252, texts, query("Lair", false, true), {0, 1, 5}},
        {CodePageId::Windows1252, texts, query("Lair", true, false), {0, 2, 5}},
        {CodePageId::Windows1252, texts, query("Lair", false, false), {0, 1, 2, 3, 5}},
        // The query "0" is found like any other, unlike in Search.
        {CodePageId::Windows1252, {"0", "10", "x"}, query("0", true, false), {0, 1}},
        // Letters beyond A-Z fold by the code page, as in the search.
        {CodePageId::Windows1252, {"CR\xC8ME", "cr\xE8me", "creme"}, query("cr\xE8me", false, true), {0, 1}},
        // Only copies that begin on a character count (82 A0 82 A2 holds A0 82 across two characters).
        {CodePageId::ShiftJis, {"\x82\xA0\x82\xA2", "\xA0\x82"}, query("\xA0\x82", true, false), {1}},
        {CodePageId::ShiftJis, {"\x82\x81", "\x82\x60"}, query("\x82\x60", false, true), {0, 1}},
    });
}

TEST(FindAll, RegularExpressionsMatchTheTextAsCharacters)
{
    expectFound({
        // è is one byte in 1252 and one character to the pattern.
        {CodePageId::Windows1252, {"cr\xE8me", "crme", "cr\xE8\xE8me"}, query("^cr.me$", true, false, true), {0}},
        // Without Match case letters match in any case, accented ones too.
        {CodePageId::Windows1252, {"CR\xC8ME", "cr\xE8me"}, query("cr\xC3\xA8me", false, false, true), {0, 1}},
        {CodePageId::Windows1252, {"CR\xC8ME", "cr\xE8me"}, query("cr\xC3\xA8me", true, false, true), {1}},
        // Whole text: the pattern must cover the text from its start to its end.
        {CodePageId::Windows1252, {"ab", "abc", "xab"}, query("ab", true, true, true), {0}},
        {CodePageId::Windows1252, {"ab", "abc", "xab"}, query("ab", true, false, true), {0, 1, 2}},
        // Lines: a text's LF breaks are seen as they are held; the text ends at its first NUL.
        {CodePageId::Windows1252, {"one\ntwo", std::string("one\0two", 7)}, query("one\\ntwo", true, false, true), {0}},
        // An empty pattern matches every text, the empty one too.
        {CodePageId::Windows1252, {"", "a"}, query("", true, false, true), {0, 1}},
        // あ (82 A0) is one character in 932; in UTF-8 é (C3 A9) is one character.
        {CodePageId::ShiftJis, {"\x82\xA0", "\x82\xA0\x82\xA0", "a"}, query("^.$", true, false, true), {0, 2}},
        {CodePageId::ShiftJis, {"\x82\xA0", "x"}, query("\xE3\x81\x82", true, true, true), {0}},
        {CodePageId::Utf8, {"caf\xC3\xA9", "cafe"}, query("caf\\w$", true, false, true), {0, 1}},
        {CodePageId::Utf8, {"caf\xC3\xA9", "cafe"}, query("caf[^e]$", true, false, true), {0}},
    });
}

TEST(FindAll, ABadPatternGivesItsErrorAndTheCharacterWhereItGaveUp)
{
    const auto table = tableOf({"a"});
    // "é" is two bytes in UTF-8 but one character: the unclosed group is found after three characters.
    CompiledQuery compiled = compileQuery(*table, codePage(CodePageId::Windows1252), query("\xC3\xA9(a", true, false, true));
    EXPECT_FALSE(compiled.matcher);
    ASSERT_TRUE(compiled.error);
    EXPECT_EQ(compiled.error->offset, 3u);
    EXPECT_NE(compiled.error->message.find("parenthesis"), std::string::npos) << compiled.error->message;

    compiled = compileQuery(*table, codePage(CodePageId::Windows1252), query("a{2,1}", true, false, true));
    ASSERT_TRUE(compiled.error);
    EXPECT_FALSE(compiled.error->message.empty());
}

} // namespace
} // namespace tw
