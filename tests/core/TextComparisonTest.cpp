/*
 * Checks textsDiffer on pairs of texts, each tagged with a code page. Within one page the bytes
 * are compared, so a change of letter case or two encodings of one character count as a
 * difference. Across pages the decoded characters are compared, and an undecodable byte matches
 * only the same undecodable byte. Each case runs both ways round, so the result must not depend on
 * argument order.
 */
#include "text/TextComparison.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(TextComparison, BytesInOneCodePageCharactersAcrossTwo)
{
    struct Case {
        const char* what;
        std::string_view one;
        CodePageId onePage;
        std::string_view other;
        CodePageId otherPage;
        bool differ;
    };
    // Empty texts never differ, whatever their pages.
    const Case cases[] = {
        {"same bytes", "Caf\xE9", CodePageId::Windows1252, "Caf\xE9", CodePageId::Windows1252, false},
        {"other letter case", "cafe", CodePageId::Windows1252, "Cafe", CodePageId::Windows1252, true},
        // NEC's and IBM's codes of the Roman numeral one: one character, other bytes.
        {"two codes of one character", "\x87\x54", CodePageId::ShiftJis, "\xFA\x4A", CodePageId::ShiftJis, true},
        {"same characters, other bytes", "Caf\xC3\xA9", CodePageId::Utf8, "Caf\xE9", CodePageId::Windows1252, false},
        {"same bytes, other characters", "\xE9", CodePageId::Windows1251, "\xE9", CodePageId::Windows1252, true},
        {"one undecodable byte in both", "a\x81", CodePageId::Windows1252, "a\x81", CodePageId::Windows1253, false},
        {"an undecodable byte in UTF-8", "a\x81", CodePageId::Windows1252, "a\x81", CodePageId::Utf8, false},
        {"an undecodable byte and a character", "\x81", CodePageId::Windows1252, "\xC2\x81", CodePageId::Utf8, true},
        {"two undecodable bytes", "\x81", CodePageId::Windows1252, "\x90", CodePageId::Windows1253, true},
        {"empty texts", "", CodePageId::ShiftJis, "", CodePageId::Windows1252, false},
    };
    for (const Case& c : cases) {
        const TextInCodePage one {c.one, codePage(c.onePage)};
        const TextInCodePage other {c.other, codePage(c.otherPage)};
        EXPECT_EQ(textsDiffer(one, other), c.differ) << c.what;
        EXPECT_EQ(textsDiffer(other, one), c.differ) << c.what << ", the other way round";
    }
}

} // namespace
} // namespace tw
