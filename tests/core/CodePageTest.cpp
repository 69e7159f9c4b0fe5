#include "text/CodePage.h"
#include "text/CodePageEnvironment.h"
#include "text/CodePages.h"
#include "text/EscapedBytes.h"
#include "text/UnicodeLowerCase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tw {
namespace {

const CodePage& windows1252() { return codePage(CodePageId::Windows1252); }
const CodePage& shiftJis() { return codePage(CodePageId::ShiftJis); }
const CodePage& utf8() { return codePage(CodePageId::Utf8); }

std::vector<const CodePage*> allPages()
{
    std::vector<const CodePage*> pages;
    for (const CodePageInfo& info : supportedCodePages())
        pages.push_back(&codePage(info.id));
    return pages;
}

std::vector<const CodePage*> doubleBytePages()
{
    std::vector<const CodePage*> pages;
    for (CodePageId id : {CodePageId::ShiftJis, CodePageId::Gbk, CodePageId::Uhc, CodePageId::Big5})
        pages.push_back(&codePage(id));
    return pages;
}

std::string lowered(const CodePage& page, std::string text)
{
    page.lowerInPlace(text.data(), text.size());
    return text;
}

std::string roundTrip(const CodePage& page, std::string_view bytes)
{
    return page.fromDisplay(page.toDisplay(bytes));
}

std::string pageName(const CodePage& page)
{
    return std::to_string(static_cast<std::uint32_t>(page.id()));
}

TEST(CodePage, EverySupportedNumberGivesItsOwnPage)
{
    const std::vector<std::uint32_t> numbers = {1250, 1251, 1252, 1253, 1254, 932, 936, 949, 950, 65001};
    ASSERT_EQ(supportedCodePages().size(), numbers.size());
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        const CodePageInfo& info = supportedCodePages()[k];
        EXPECT_EQ(static_cast<std::uint32_t>(info.id), numbers[k]);
        EXPECT_FALSE(info.name.empty());
        EXPECT_EQ(parseCodePage(std::to_string(numbers[k])), info.id);
        EXPECT_EQ(codePage(info.id).id(), info.id);
    }
    for (const char* unknown : {"", "437", "1255", "01252", "1252 ", "+932", "cp1252", "65001x"})
        EXPECT_EQ(parseCodePage(unknown), std::nullopt) << unknown;
    EXPECT_EQ(unknownCodePageMessage("1255"),
              "Unknown code page '1255'; use one of 1250, 1251, 1252, 1253, 1254, 932, 936, 949, 950, 65001");
}

struct LowerCase {
    CodePageId page;
    std::string text;
    std::string expected;
};

// For each code page, letters that fold as Windows folds them and characters that must not fold.
TEST(CodePage, LowerCasesEachPagesLettersAndNothingElse)
{
    const LowerCase cases[] = {
        // Š Ś Ť Ž Ź Ł Ą Ş Ż Ľ Ő Ř fold; × ß ˇ § and the small letters stay.
        {CodePageId::Windows1250, "\x8A\x8C\x8D\x8E\x8F\xA3\xA5\xAA\xAF\xBC\xD5\xD8",
         "\x9A\x9C\x9D\x9E\x9F\xB3\xB9\xBA\xBF\xBE\xF5\xF8"},
        {CodePageId::Windows1250, "\xD7\xDF\xA1\xA7\x9A\xB9\xF5", "\xD7\xDF\xA1\xA7\x9A\xB9\xF5"},
        // Ђ Ѓ Љ Ќ Ё Є І Ґ Ј Ѕ А Я fold; № € and the small letters stay.
        {CodePageId::Windows1251, "\x80\x81\x8A\x8D\xA8\xAA\xB2\xA5\xA3\xBD\xC0\xDF",
         "\x90\x83\x9A\x9D\xB8\xBA\xB3\xB4\xBC\xBE\xE0\xFF"},
        {CodePageId::Windows1251, "\xB9\x88\xE0\xFF" "Ab", "\xB9\x88\xE0\xFF" "ab"},
        // Š Œ Ž Ÿ À Þ fold; × ß µ ª ƒ stay.
        {CodePageId::Windows1252, "\x8A\x8C\x8E\x9F\xC0\xDE", "\x9A\x9C\x9E\xFF\xE0\xFE"},
        {CodePageId::Windows1252, "\xD7\xDF\xB5\xAA\x83", "\xD7\xDF\xB5\xAA\x83"},
        // Ά Έ Ή Ί Ό Ύ Ώ Α Ω fold; ς ΐ µ stay.
        {CodePageId::Windows1253, "\xA2\xB8\xB9\xBA\xBC\xBE\xBF\xC1\xD9",
         "\xDC\xDD\xDE\xDF\xFC\xFD\xFE\xE1\xF9"},
        {CodePageId::Windows1253, "\xF2\xC0\xB5", "\xF2\xC0\xB5"},
        // Ğ Ş Ç Š Ÿ fold; ı × ß stay.
        {CodePageId::Windows1254, "\xD0\xDE\xC7\x8A\x9F", "\xF0\xFE\xE7\x9A\xFF"},
        {CodePageId::Windows1254, "\xFD\xD7\xDF", "\xFD\xD7\xDF"},
        // ASCII, Ａ, Α, А and the Roman numeral Ⅰ under both its codes fold (ⅰ as Windows writes it);
        // ア, ⅰ and the half-width ｱ stay.
        {CodePageId::ShiftJis, "AZ\x82\x60\x83\x9F\x84\x40\x87\x54\xFA\x4A",
         "az\x82\x81\x83\xBF\x84\x70\xFA\x40\xFA\x40"},
        {CodePageId::ShiftJis, "\x83\x41\xFA\x40\xB1", "\x83\x41\xFA\x40\xB1"},
        // A trail byte that looks like a capital stays: ア is 83 41, and the 60 after 81 82 is no Ａ.
        {CodePageId::ShiftJis, "\x83\x41\x83\x5A" "B", "\x83\x41\x83\x5A" "b"},
        {CodePageId::ShiftJis, "\x81\x82\x60", "\x81\x82\x60"},
        {CodePageId::ShiftJis, "A\x82", "a\x82"},
        // Ａ Α А Ⅰ fold; 啊 and ａ stay.
        {CodePageId::Gbk, "\xA3\xC1\xA6\xA1\xA7\xA1\xA2\xF1" "Q", "\xA3\xE1\xA6\xC1\xA7\xD1\xA2\xA1" "q"},
        {CodePageId::Gbk, "\xB0\xA1\xA3\xE1", "\xB0\xA1\xA3\xE1"},
        // Ａ Α А Ⅰ Æ Ł fold; 가 stays.
        {CodePageId::Uhc, "\xA3\xC1\xA5\xC1\xAC\xA1\xA5\xB0\xA8\xA1\xA8\xA9",
         "\xA3\xE1\xA5\xE1\xAC\xD1\xA5\xA1\xA9\xA1\xA9\xA9"},
        {CodePageId::Uhc, "\xB0\xA1", "\xB0\xA1"},
        // Ａ and Α fold (α is A3 5C, whose trail byte is that of a backslash); Ⅰ stays, as 950 has no ⅰ.
        {CodePageId::Big5, "\xA2\xCF\xA3\x44", "\xA2\xE9\xA3\x5C"},
        {CodePageId::Big5, "\xA2\xB9\xA4\x40", "\xA2\xB9\xA4\x40"},
        // UTF-8: À É, Greek, Cyrillic and full-width Ａ fold; İ, the Kelvin sign and ẞ, whose lower
        // case has another length, stay; bytes that are no character stay.
        {CodePageId::Utf8, "\xC3\x80\xC3\x89", "\xC3\xA0\xC3\xA9"},
        {CodePageId::Utf8, "\xCE\x91\xCE\xA9\xD0\x90\xD0\xAF", "\xCE\xB1\xCF\x89\xD0\xB0\xD1\x8F"},
        {CodePageId::Utf8, "\xEF\xBC\xA1", "\xEF\xBD\x81"},
        {CodePageId::Utf8, "\xC4\xB0\xE2\x84\xAA\xE1\xBA\x9E", "\xC4\xB0\xE2\x84\xAA\xE1\xBA\x9E"},
        {CodePageId::Utf8, "A\xC3" "B\xFF" "C\x80", "a\xC3" "b\xFF" "c\x80"},
    };
    for (const LowerCase& c : cases)
        EXPECT_EQ(lowered(codePage(c.page), c.text), c.expected)
            << static_cast<std::uint32_t>(c.page) << " " << ::testing::PrintToString(c.text);
}

TEST(CodePage, Windows1252FoldsExactlyTheLettersWindowsFolds)
{
    for (int b = 0; b < 256; ++b) {
        const bool capital = (b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7);
        int expected = capital ? b + 0x20 : b;
        if (b == 0x8A || b == 0x8C || b == 0x8E)
            expected = b + 0x10;
        if (b == 0x9F)
            expected = 0xFF;
        EXPECT_EQ(static_cast<unsigned char>(lowered(windows1252(), std::string(1, char(b)))[0]), expected) << b;
    }
}

// The byte spans of a text's characters, as the page's boundaries cut it.
std::vector<std::string_view> characters(const CodePage& page, std::string_view text)
{
    std::vector<std::string_view> spans;
    std::size_t begin = 0;
    for (std::size_t position = 1; position <= text.size(); ++position) {
        if (page.startsCharacter(text, position)) {
            spans.push_back(text.substr(begin, position - begin));
            begin = position;
        }
    }
    return spans;
}

// Every character of every page, between others, keeps its length under lower-casing, so that no
// boundary moves; one that the page shows as a character stays or becomes its own lower case.
TEST(CodePage, NoCharacterChangesLengthUnderLowerCasing)
{
    for (const CodePage* page : allPages()) {
        for (int a = 0; a < 256; ++a) {
            for (int b = 0; b < 256; ++b) {
                const std::string text = {'x', static_cast<char>(a), static_cast<char>(b), 'Y'};
                const std::string lower = lowered(*page, text);
                const std::vector<std::string_view> before = characters(*page, text);
                const std::vector<std::string_view> after = characters(*page, lower);
                ASSERT_EQ(after.size(), before.size()) << pageName(*page) << " bytes " << a << " " << b;
                for (std::size_t k = 0; k < before.size(); ++k) {
                    ASSERT_EQ(after[k].size(), before[k].size()) << pageName(*page) << " bytes " << a << " " << b;
                    const std::u16string shown = page->toDisplay(before[k]);
                    if (shown.size() != 1 || isEscapedByte(shown[0]) || after[k] == before[k])
                        continue;
                    EXPECT_EQ(page->toDisplay(after[k]), std::u16string(1, char16_t(unicodeLowerCase(shown[0]))))
                        << pageName(*page) << " bytes " << a << " " << b;
                }
            }
        }
    }
}

TEST(CodePage, LeadBytes)
{
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        for (CodePageId single : {CodePageId::Windows1250, CodePageId::Windows1251, CodePageId::Windows1252,
                                  CodePageId::Windows1253, CodePageId::Windows1254})
            EXPECT_FALSE(codePage(single).isLeadByte(byte)) << b;
        EXPECT_EQ(shiftJis().isLeadByte(byte), (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) << b;
        for (CodePageId chinese : {CodePageId::Gbk, CodePageId::Uhc, CodePageId::Big5})
            EXPECT_EQ(codePage(chinese).isLeadByte(byte), b >= 0x81 && b <= 0xFE) << b;
        EXPECT_EQ(utf8().isLeadByte(byte), b >= 0xC2 && b <= 0xF4) << b;
    }
}

struct Boundaries {
    const CodePage* page;
    std::string text;
    std::vector<bool> starts; // for every position, the end included
};

TEST(CodePage, StartsCharacter)
{
    const Boundaries cases[] = {
        {&windows1252(), "\x82\x60\x82", {true, true, true, true}},
        {&shiftJis(), "\x82\x60\x82\x60", {true, false, true, false, true}},
        // Bytes in the lead-byte range that are trail bytes pair up from the start.
        {&shiftJis(), "\x81\x81\x81\x81" "A", {true, false, true, false, true, true}},
        {&shiftJis(), "A\x81\x81\x81", {true, true, false, true, false}},
        {&shiftJis(), "\xB1\x81\x40", {true, true, false, true}},
        // 中 is A4 A4 in Big5, and A1 A4 is a character of its own in GBK.
        {&codePage(CodePageId::Big5), "\xA4\xA4" "A", {true, false, true, true}},
        {&codePage(CodePageId::Gbk), "A\xA1\xA4\xA4", {true, true, false, true, false}},
        {&utf8(), "a\xC3\xA9\xE2\x82\xAC", {true, true, false, true, false, false, true}},
    };
    for (const Boundaries& c : cases)
        for (std::size_t position = 0; position <= c.text.size(); ++position)
            EXPECT_EQ(c.page->startsCharacter(c.text, position), c.starts[position])
                << pageName(*c.page) << " at " << position;
}

// The definition of a boundary: walk the characters from the start, a lead byte taking the next.
bool startsCharacterByWalking(const CodePage& page, std::string_view text, std::size_t position)
{
    std::size_t i = 0;
    while (i < position)
        i += page.isLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    return i == position;
}

std::string randomBytes(std::mt19937& random, std::size_t maxLength, const std::vector<unsigned char>& alphabet)
{
    std::uniform_int_distribution<std::size_t> length(0, maxLength);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string bytes(length(random), '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(alphabet[pick(random)]);
    return bytes;
}

std::vector<unsigned char> everyByte()
{
    std::vector<unsigned char> bytes;
    for (int b = 0; b < 256; ++b)
        bytes.push_back(static_cast<unsigned char>(b));
    return bytes;
}

TEST(CodePage, DoubleByteBoundariesAreThoseOfWalkingFromTheStart)
{
    std::mt19937 random(932);
    // Mostly lead-byte values, so that long runs of them occur.
    const std::vector<unsigned char> alphabet = {0x81, 0x82, 0x9F, 0xA1, 0xE0, 0xFC, 0xFE, 0x40, 0x41, 0xA0, 0xB1, 0xFD, 0xFF};
    for (const CodePage* page : doubleBytePages()) {
        for (int round = 0; round < 2000; ++round) {
            const std::string text = randomBytes(random, 24, alphabet);
            for (std::size_t position = 0; position <= text.size(); ++position)
                ASSERT_EQ(page->startsCharacter(text, position), startsCharacterByWalking(*page, text, position))
                    << pageName(*page) << " round " << round << " at " << position;
        }
    }
}

TEST(CodePage, EveryByteAndEveryPairComesBackUnchanged)
{
    for (const CodePage* page : allPages()) {
        for (int a = 0; a < 256; ++a) {
            const std::string single(1, static_cast<char>(a));
            ASSERT_EQ(roundTrip(*page, single), single) << pageName(*page) << " byte " << a;
            for (int b = 0; b < 256; ++b) {
                const std::string pair = {static_cast<char>(a), static_cast<char>(b)};
                ASSERT_EQ(roundTrip(*page, pair), pair) << pageName(*page) << " bytes " << a << " " << b;
            }
        }
    }
}

TEST(CodePage, RandomByteStringsComeBackUnchanged)
{
    std::mt19937 random(65001);
    const std::vector<unsigned char> anyByte = everyByte();
    // Lead bytes, trail bytes, UTF-8 continuation bytes and the bytes of U+F7xx in UTF-8.
    const std::vector<unsigned char> tricky = {0x81, 0x87, 0x90, 0xED, 0xEE, 0xEF, 0xFA, 0x9C, 0x9F, 0x80,
                                               0xBF, 0xC3, 0xA9, 0xF0, 0xF4, 0x8F, 0x5C, 0x0A, 0x0D, 0x00};
    for (const CodePage* page : allPages()) {
        for (int round = 0; round < 3000; ++round) {
            const std::string bytes = randomBytes(random, 40, round % 2 ? anyByte : tricky);
            ASSERT_EQ(roundTrip(*page, bytes), bytes) << pageName(*page) << " round " << round;
        }
    }
}

struct Display {
    const CodePage* page;
    std::string bytes;
    std::u16string shown;
};

TEST(CodePage, ShowsCharactersAndEscapesWhatDoesNotDecode)
{
    const Display cases[] = {
        {&windows1252(), "Caf\xE9 \x80\x9F", u"Caf\u00E9 \u20AC\u0178"},
        {&windows1252(), "\x81\x8D\x8F\x90\x9D", u"\uF781\uF78D\uF78F\uF790\uF79D"},
        {&shiftJis(), "A\x82\xA0\xB1\x83\x5C", u"A\u3042\uFF71\u30BD"},
        {&shiftJis(), "\x81\xE0", u"\u2252"},
        // The same character under a second code (NEC row 13, NEC-selected IBM): shown as two bytes.
        {&shiftJis(), "\x87\x90\xEE\xEF", u"\uF787\uF790\uF7EE\uF7EF"},
        // A lead byte that forms no character is shown alone; the byte after it is read on its own.
        {&shiftJis(), "\x81\n\x82", u"\uF781\n\uF782"},
        {&shiftJis(), "\x80\xA0\xFD", u"\uF780\uF7A0\uF7FD"},
        {&codePage(CodePageId::Windows1250), "\x8A\xE8\xF8", u"\u0160\u010D\u0159"},
        {&codePage(CodePageId::Windows1251), "\xCF\xF0\xE8\xE2\xE5\xF2\x98", u"\u041F\u0440\u0438\u0432\u0435\u0442\uF798"},
        {&codePage(CodePageId::Windows1253), "\xC1\xE8\xDE\xED\xE1\xAA", u"\u0391\u03B8\u03AE\u03BD\u03B1\uF7AA"},
        {&codePage(CodePageId::Windows1254), "\xDD\xFD\xF0", u"\u0130\u0131\u011F"},
        {&codePage(CodePageId::Gbk), "\xD6\xD0\xCE\xC4\x80", u"\u4E2D\u6587\u20AC"},
        {&codePage(CodePageId::Uhc), "\xC7\xD1\xB1\xB9", u"\uD55C\uAD6D"},
        {&codePage(CodePageId::Big5), "\xA4\xA4\xA4\xE5", u"\u4E2D\u6587"},
        // Big5's user-defined rows are no characters: the lead byte is shown alone.
        {&codePage(CodePageId::Big5), "\xFA\x40", u"\uF7FA@"},
        {&utf8(), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", u"\u00E9\u20AC\U0001F600"},
        // Overlong, surrogate, beyond U+10FFFF, cut short, stray continuation, never a UTF-8 byte.
        {&utf8(), "\xC0\x80", u"\uF7C0\uF780"},
        {&utf8(), "\xE0\x80\xAF", u"\uF7E0\uF780\uF7AF"},
        {&utf8(), "\xED\xA0\x80", u"\uF7ED\uF7A0\uF780"},
        {&utf8(), "\xF4\x90\x80\x80", u"\uF7F4\uF790\uF780\uF780"},
        {&utf8(), "\xE2\x82" "a", u"\uF7E2\uF782a"},
        {&utf8(), "\x80\xFF", u"\uF780\uF7FF"},
        // U+F700 and U+F7FF written in UTF-8 must not come back as single bytes.
        {&utf8(), "\xEF\x9C\x80\xEF\x9F\xBF", u"\uF7EF\uF79C\uF780\uF7EF\uF79F\uF7BF"},
    };
    for (const Display& c : cases) {
        EXPECT_EQ(c.page->toDisplay(c.bytes), c.shown) << pageName(*c.page) << " " << c.bytes;
        EXPECT_EQ(c.page->fromDisplay(c.shown), c.bytes) << pageName(*c.page) << " " << c.bytes;
    }
}

struct Encoding {
    const CodePage* page;
    std::u16string text;
    std::string bytes;
};

TEST(CodePage, CharactersThatThePageCannotHoldBecomeQuestionMarks)
{
    const std::u16string unpaired = {u'a', char16_t(0xD800), u'b', char16_t(0xDC00)};
    const Encoding cases[] = {
        {&windows1252(), u"\u3042\u0081\u0100\U0001F600", "????"},
        {&windows1252(), unpaired, "a?b?"},
        {&shiftJis(), u"\u00E9\u20AC\U0001F600", "???"},
        {&shiftJis(), unpaired, "a?b?"},
        {&utf8(), unpaired, "a?b?"},
        {&utf8(), u"\U0001F600", "\xF0\x9F\x98\x80"},
    };
    for (const Encoding& c : cases)
        EXPECT_EQ(c.page->fromDisplay(c.text), c.bytes) << pageName(*c.page);
}

TEST(CodePage, Utf8AndUtf16ReplaceIllFormedUnits)
{
    EXPECT_EQ(utf8ToUtf16("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), u"a\u00E9\u20AC\U0001F600");
    EXPECT_EQ(utf16ToUtf8(u"a\u00E9\u20AC\U0001F600"), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(utf8ToUtf16("a\xFF" "b\xC3"), u"a\uFFFDb\uFFFD");
    EXPECT_EQ(utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(utf16ToUtf8(std::u16string {char16_t(0xDC00), u'x', char16_t(0xD800)}), "\xEF\xBF\xBDx\xEF\xBF\xBD");
}

TEST(CodePage, PathsReachTheFileSystemInUtf8AndComeBack)
{
    EXPECT_EQ(windows1252().toFileSystem("/games/Caf\xE9/"), "/games/Caf\xC3\xA9/");
    EXPECT_EQ(windows1252().fromFileSystem("/games/Caf\xC3\xA9/"), "/games/Caf\xE9/");
    // ソ ends in 0x5C, the byte of "\" in ASCII.
    EXPECT_EQ(shiftJis().toFileSystem("/\x83\x5C/"), "/\xE3\x82\xBD/");
    EXPECT_EQ(shiftJis().fromFileSystem("/\xE3\x82\xBD/"), "/\x83\x5C/");
    EXPECT_EQ(windows1252().fromFileSystem("/\xE3\x81\x82/"), "/?/");
    // A byte that the page cannot show names the file by the character that stands for it; a name
    // on disk that is not UTF-8 keeps its bytes.
    EXPECT_EQ(windows1252().toFileSystem("\x81"), "\xEF\x9E\x81");
    EXPECT_EQ(windows1252().fromFileSystem("caf\xE9"), "caf\xE9");

    std::mt19937 random(1);
    const std::vector<unsigned char> anyByte = everyByte();
    for (const CodePage* page : allPages()) {
        for (int round = 0; round < 500; ++round) {
            const std::string path = randomBytes(random, 30, anyByte);
            ASSERT_EQ(page->fromFileSystem(page->toFileSystem(path)), path) << pageName(*page);
        }
    }
    const std::string anyBytes = "\xFF\x80/\xC3\xA9";
    EXPECT_EQ(utf8().toFileSystem(anyBytes), anyBytes);
    EXPECT_EQ(utf8().fromFileSystem(anyBytes), anyBytes);
}

// Sets the variables that choose the code page for one test and puts them back afterwards.
class CodePageEnvironment : public ::testing::Test {
protected:
    static constexpr const char* Variables[] = {"TALKWARDEN_CODEPAGE", "LC_ALL", "LC_CTYPE", "LANG"};

    void SetUp() override
    {
        for (const char* name : Variables) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }

    void TearDown() override
    {
        for (std::size_t k = 0; k < saved_.size(); ++k) {
            if (saved_[k])
                setenv(Variables[k], saved_[k]->c_str(), 1);
            else
                unsetenv(Variables[k]);
        }
    }

    static void set(const char* name, const char* value)
    {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    std::vector<std::optional<std::string>> saved_;
};

struct Environment {
    const char* codePage;
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    CodePageId expected;
    bool unknown = false;
};

TEST_F(CodePageEnvironment, ChoosesTheVariableThenTheLocaleThen1252)
{
    // The tests run in the "C" locale, whose character set is none of ours.
    const Environment cases[] = {
        {nullptr, nullptr, nullptr, nullptr, CodePageId::Windows1252},
        {"932", nullptr, nullptr, nullptr, CodePageId::ShiftJis},
        {"1251", nullptr, nullptr, "de_DE.ISO-8859-1", CodePageId::Windows1251},
        {"950", nullptr, nullptr, nullptr, CodePageId::Big5},
        {"65001", nullptr, nullptr, "ja_JP.SJIS", CodePageId::Utf8},
        {"1252", "ja_JP.SJIS", nullptr, nullptr, CodePageId::Windows1252},
        // A value that is no code page is reported and gives 1252, whatever the locale says.
        {"437", "ja_JP.SJIS", nullptr, nullptr, CodePageId::Windows1252, true},
        {"cp1251", nullptr, nullptr, nullptr, CodePageId::Windows1252, true},
        {"", nullptr, nullptr, "ja_JP.SJIS", CodePageId::ShiftJis},
        {nullptr, nullptr, "ja_JP.Shift_JIS", nullptr, CodePageId::ShiftJis},
        {nullptr, nullptr, nullptr, "ja_JP.cp932@kana", CodePageId::ShiftJis},
        {nullptr, "", "", "ja_JP.WINDOWS-31J", CodePageId::ShiftJis},
        {nullptr, nullptr, nullptr, "de_DE.ISO-8859-1", CodePageId::Windows1252},
        {nullptr, nullptr, nullptr, "ru_RU.CP1251", CodePageId::Windows1251},
        {nullptr, nullptr, nullptr, "pl_PL.windows-1250", CodePageId::Windows1250},
        {nullptr, nullptr, nullptr, "tr_TR.ISO-8859-9", CodePageId::Windows1254},
        {nullptr, nullptr, nullptr, "zh_CN.GB2312", CodePageId::Gbk},
        {nullptr, nullptr, nullptr, "zh_CN.GBK", CodePageId::Gbk},
        {nullptr, nullptr, nullptr, "ko_KR.EUC-KR", CodePageId::Uhc},
        {nullptr, nullptr, nullptr, "zh_TW.BIG5", CodePageId::Big5},
        // ISO-8859-7 puts other letters where 1253 has them.
        {nullptr, nullptr, nullptr, "el_GR.ISO-8859-7", CodePageId::Windows1252},
        // LC_ALL overrides LANG even when its character set is not one of ours.
        {nullptr, "C.UTF-8", nullptr, "ja_JP.SJIS", CodePageId::Windows1252},
        {nullptr, nullptr, "ja_JP", "ja_JP.SJIS", CodePageId::Windows1252},
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", CodePageId::Windows1252},
    };
    for (const Environment& c : cases) {
        set("TALKWARDEN_CODEPAGE", c.codePage);
        set("LC_ALL", c.lcAll);
        set("LC_CTYPE", c.lcCtype);
        set("LANG", c.lang);
        const CodePageChoice choice = codePageFromEnvironment();
        const std::string described = std::string(c.codePage ? c.codePage : "-") + " " + (c.lcAll ? c.lcAll : "-") +
                                      " " + (c.lcCtype ? c.lcCtype : "-") + " " + (c.lang ? c.lang : "-");
        EXPECT_EQ(choice.id, c.expected) << described;
        EXPECT_EQ(choice.problem, c.unknown ? unknownCodePageMessage(c.codePage) : "") << described;
    }
}

} // namespace
} // namespace tw
