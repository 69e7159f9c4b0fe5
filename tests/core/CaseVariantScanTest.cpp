#include "search/CaseVariantScan.h"
#include "text/CodePages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace tw {
namespace {

std::vector<std::string> sorted(std::vector<std::string> texts)
{
    std::sort(texts.begin(), texts.end());
    return texts;
}

struct VariantsCase {
    CodePageId page;
    std::string character;
    std::vector<std::string> variants;
};

TEST(CaseVariants, AreTheCharactersOfTheSameLowerCase)
{
    const VariantsCase cases[] = {
        {CodePageId::Windows1252, "s", {"S", "s"}},
        {CodePageId::Windows1252, "\x9A", {"\x8A", "\x9A"}},
        {CodePageId::Windows1252, "\xD7", {"\xD7"}},
        // İ lower-cases to i as I does.
        {CodePageId::Windows1254, "i", {"I", "i", "\xDD"}},
        // ⅰ is FA 40 and also EE EF, Ⅰ both 87 54 and FA 4A.
        {CodePageId::ShiftJis, "\xFA\x40", {"\x87\x54", "\xEE\xEF", "\xFA\x40", "\xFA\x4A"}},
        {CodePageId::ShiftJis, "\x82\x81", {"\x82\x60", "\x82\x81"}},
        {CodePageId::Gbk, "\xA3\xE1", {"\xA3\xC1", "\xA3\xE1"}},
        // The Kelvin sign lower-cases to k in three bytes, not one, so it stays and is no variant.
        {CodePageId::Utf8, "k", {"K", "k"}},
        {CodePageId::Utf8, "\xCF\x89", {"\xCE\xA9", "\xCF\x89"}},
        // Not one whole character: a lead byte alone, two characters, a cut sequence.
        {CodePageId::ShiftJis, "\x82", {}},
        {CodePageId::ShiftJis, "ab", {}},
        {CodePageId::Utf8, "\xCF", {}},
    };
    for (const VariantsCase& c : cases)
        EXPECT_EQ(sorted(codePage(c.page).caseVariants(c.character)), c.variants)
            << static_cast<std::uint32_t>(c.page) << " " << ::testing::PrintToString(c.character);
}

std::string lowered(const CodePage& page, std::string text)
{
    page.lowerInPlace(text.data(), text.size());
    return text;
}

// Whether `query` lower-cased occurs in `text` lower-cased at a character boundary of the text.
bool occursIgnoringCase(const CodePage& page, const std::string& text, const std::string& query)
{
    const std::string lowerText = lowered(page, text);
    const std::string lowerQuery = lowered(page, query);
    for (std::size_t at = lowerText.find(lowerQuery); at != std::string::npos; at = lowerText.find(lowerQuery, at + 1))
        if (page.startsCharacter(lowerText, at))
            return true;
    return false;
}

// Texts made of letters in both cases, characters with two codes and stray bytes, and queries cut
// from them anywhere, whole characters or not: the scan never rules out a text that holds one.
TEST(CaseVariantScan, NeverRulesOutATextThatHoldsTheQuery)
{
    struct Alphabet {
        CodePageId page;
        std::vector<std::string> pieces;
    };
    const Alphabet alphabets[] = {
        {CodePageId::Windows1252, {"a", "A", "s", "S", "\x8A", "\x9A", "\xC9", "\xE9", "\xFF", "\x9F", " "}},
        {CodePageId::Windows1254, {"i", "I", "\xDD", "\xFD", "g", "\xD0", "\xF0"}},
        {CodePageId::ShiftJis,
         {"a", "A", "\x82\x60", "\x82\x81", "\x87\x54", "\xFA\x4A", "\xFA\x40", "\x83\x41", "\x82", "\x83\x9F", "\x83\xBF"}},
        {CodePageId::Big5, {"\xA3\x44", "\xA3\x5C", "\\", "\xA2\xCF", "\xA2\xE9", "x", "\xA4"}},
        {CodePageId::Utf8,
         {"k", "K", "\xE2\x84\xAA", "\xCE\xA9", "\xCF\x89", "\xE2\x84\xA6", "\xC3\x89", "\xC3\xA9", "\xCF", "\x89"}},
    };
    std::mt19937 random(936);
    for (const Alphabet& alphabet : alphabets) {
        const CodePage& page = codePage(alphabet.page);
        std::uniform_int_distribution<std::size_t> pick(0, alphabet.pieces.size() - 1);
        int holding = 0;
        for (int round = 0; round < 1500; ++round) {
            auto piecesText = [&] {
                std::string text;
                for (int k = 0; k < 8; ++k)
                    text += alphabet.pieces[pick(random)];
                return text;
            };
            const std::string text = piecesText();
            // Cut from the text itself or from another one, so that it is held in another case or not at all.
            const std::string source = round % 2 ? text : piecesText();
            const std::size_t begin = std::uniform_int_distribution<std::size_t>(0, source.size() - 1)(random);
            const std::size_t longest = std::min<std::size_t>(5, source.size() - begin);
            const std::string query = source.substr(begin, std::uniform_int_distribution<std::size_t>(1, longest)(random));
            if (!occursIgnoringCase(page, text, query))
                continue;
            ++holding;
            const CaseVariantScan scan(page, lowered(page, query));
            ASSERT_TRUE(scan.mayOccurIn(text.data(), text.size()))
                << static_cast<std::uint32_t>(alphabet.page) << " " << ::testing::PrintToString(text) << " "
                << ::testing::PrintToString(query);
        }
        EXPECT_GT(holding, 300) << static_cast<std::uint32_t>(alphabet.page);
    }
}

TEST(CaseVariantScan, RulesOutTextsWithoutACandidate)
{
    const CodePage& page = codePage(CodePageId::Windows1252);
    const CaseVariantScan scan(page, "silver");
    EXPECT_FALSE(scan.mayOccurIn("the sword is old", 16));
    EXPECT_FALSE(scan.mayOccurIn("silve", 5));
    EXPECT_TRUE(scan.mayOccurIn("a SILVER ring", 13));
    // Only the bytes where the query would begin and end are tested.
    EXPECT_TRUE(scan.mayOccurIn("summer", 6));
}

} // namespace
} // namespace tw
