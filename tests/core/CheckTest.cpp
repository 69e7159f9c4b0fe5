// The checks of a text against its reference, in the code pages whose bytes can fool a check that
// reads bytes: a trail byte of 932 can be "[" or "]".
#include "check/DictionaryNames.h"
#include "check/DismissedFindings.h"
#include "check/TableFindings.h"
#include "support/FailingFileSystem.h"
#include "support/TableBuilder.h"
#include "support/TempFolder.h"
#include "text/CodePages.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using testing::TempFolder;
using testing::tableOf;

// Every case is tried in these three pages: a single-byte one, 932, whose trail bytes can equal
// "[", "]" and other ASCII, and UTF-8.
constexpr CodePageId Western = CodePageId::Windows1252;
constexpr CodePageId Japanese = CodePageId::ShiftJis;
constexpr CodePageId Utf8 = CodePageId::Utf8;

// One text and its reference (none: the reference has no such entry), written as characters and
// checked as bytes of each code page that can hold them both.
struct CheckCase {
    const char* what;
    Check check;
    // Written as UTF-16 characters so one case yields different bytes in each code page; bytesIn
    // makes those bytes.
    std::u16string text;
    // nullopt gives an empty reference table, so the entry has no reference at all. That differs
    // from an empty reference text, as the two Empty cases show.
    std::optional<std::u16string> reference;
    std::vector<std::string> found; // the findings in words; none: nothing is found
};

// "ー" is 0x81 0x5B ("[") and "‐" 0x81 0x5D ("]") in 932.
const CheckCase Cases[] = {
    {"a token that moved", Check::Tokens, u"<CHARNAME>, bonjour.", u"Hello, <CHARNAME>.", {}},
    {"a missing token", Check::Tokens, u"Bonjour.", u"Hello, <CHARNAME>.", {"<CHARNAME> is missing"}},
    {"a translated token", Check::Tokens, u"Bonjour <NOMPERSO> et <GABBER>.", u"Hello <CHARNAME> and <GABBER>.",
     {"<CHARNAME> is missing", "<NOMPERSO> is not in the reference"}},
    {"a token too many", Check::Tokens, u"<PRO_HESHE> <PRO_HESHE>", u"<PRO_HESHE>",
     {"<PRO_HESHE> appears 2 times, in the reference 1"}},
    {"tokens among trail bytes", Check::Tokens, u"ソー<CHARNAME>‐", u"<CHARNAME>", {}},
    {"a token in Japanese", Check::Tokens, u"こんにちは。", u"こんにちは、<CHARNAME>。", {"<CHARNAME> is missing"}},

    {"the same tags", Check::Tags, u"[SND01] Salut", u"[SND01] Hi", {}},
    {"a dropped tag", Check::Tags, u"Salut", u"[SND01] Hi", {"[SND01] is missing"}},
    {"an added tag", Check::Tags, u"[b]Salut[/b]", u"Hi", {"[/b] is not in the reference", "[b] is not in the reference"}},
    {"trail bytes are no tags", Check::Tags, u"ーあ‐", u"ー", {}},
    {"a tag among trail bytes", Check::Tags, u"ー[音声]‐", u"ー‐", {"[音声] is not in the reference"}},

    {"as many line breaks", Check::LineBreaks, u"Un\r\nDeux", u"One\nTwo", {}},
    {"a merged line", Check::LineBreaks, u"Un Deux", u"One\nTwo", {"0 line breaks, the reference has 1"}},
    {"a line break too many", Check::LineBreaks, u"一\n二\n", u"一\n二", {"2 line breaks, the reference has 1"}},

    {"the same edges", Check::EdgeSpaces, u" Salut\n", u" Hi\r\n", {}},
    {"a lost leading space", Check::EdgeSpaces, u"Salut", u" Hi",
     {"the spaces or line breaks at the start differ from the reference"}},
    {"an added trailing break", Check::EdgeSpaces, u"ー‐\n", u"ー‐",
     {"the spaces or line breaks at the end differ from the reference"}},
    {"both edges", Check::EdgeSpaces, u"\nSalut ", u"Hi",
     {"the spaces or line breaks at the start differ from the reference",
      "the spaces or line breaks at the end differ from the reference"}},

    {"a double space of the reference", Check::DoubleSpace, u"Un.  Deux.", u"One.  Two.", {}},
    {"a double space of its own", Check::DoubleSpace, u"Un  deux", u"One two",
     {"two spaces in a row, which the reference does not have"}},
    {"one space between Japanese words", Check::DoubleSpace, u"ー ー", u"ー", {}},

    {"a translated text", Check::Empty, u"Salut", u"Hi", {}},
    {"both empty", Check::Empty, u"", u"", {}},
    {"an empty text", Check::Empty, u"", u"Hi", {"the text is empty, the reference is not"}},
    {"no reference entry", Check::Empty, u"", std::nullopt, {}},

    {"closed markup", Check::Unclosed, u"<CHARNAME> [SND01]", std::nullopt, {}},
    {"an open token", Check::Unclosed, u"Hello <CHARNAME", std::nullopt, {"\"<\" is not closed"}},
    {"a token opened twice", Check::Unclosed, u"<<GABBER>", u"<GABBER>", {"\"<\" is not closed"}},
    {"an open tag", Check::Unclosed, u"[SND01 ー", std::nullopt, {"\"[\" is not closed"}},
    {"a lead byte before [", Check::Unclosed, u"ーー", std::nullopt, {}},

    {"known words", Check::Spelling, u"Hello, <CHARNAME>! Don't go.", std::nullopt, {}},
    {"unknown words once each", Check::Spelling, u"Helo wrld, helo [SND01] Helo", std::nullopt,
     {"\"Helo\" is not in the dictionary", "\"wrld\" is not in the dictionary", "\"helo\" is not in the dictionary"}},
    {"markup and digits are no words", Check::Spelling, u"<CHARNAMEE> [SNDX] 2nd", std::nullopt, {}},
    {"a word behind a trail byte", Check::Spelling, u"ーHelo‐", std::nullopt, {"\"Helo\" is not in the dictionary"}},
    {"Japanese beside English", Check::Spelling, u"こんにちは、world。", std::nullopt, {}},
};

// A male text with its female text and the reference, written as characters; the female findings of
// the one check.
struct FemaleCase {
    const char* what;
    Check check;
    std::u16string male;
    std::u16string female;
    std::u16string reference;
    // Only the findings marked inFemaleText, in the order the checks give them.
    std::vector<std::string> found;
};

// Each case also runs with the reference in UTF-8, so the female text meets its reference as
// characters, not bytes. The case with an English reference and a Japanese male text can run only
// in 932 and UTF-8.
const FemaleCase FemaleCases[] = {
    {"a female text as the male one", Check::Tokens, u"Salut <CHARNAME>", u"Salut <CHARNAME>", u"Hi", {}},
    {"a token the female text dropped", Check::Tokens, u"Salut <CHARNAME>", u"Salut", u"Hi <CHARNAME>",
     {"the female text lacks <CHARNAME> of the male text"}},
    {"a female token of its own", Check::Tokens, u"Il est là", u"<PRO_HESHE> est là", u"He is here",
     {"the female text has <PRO_HESHE>, the male text has not"}},
    {"a moved female token", Check::Tokens, u"<CHARNAME>, salut", u"Salut, <CHARNAME>", u"Hi", {}},

    {"a female tag twice", Check::Tags, u"[SND01] Salut", u"[SND01] Salut [SND01]", u"[SND01] Hi",
     {"[SND01] appears 2 times in the female text, in the male text 1"}},
    {"a female tag among trail bytes", Check::Tags, u"ー‐", u"ー[音声]‐", u"ー‐",
     {"the female text has [音声], the male text has not"}},
    {"trail bytes in the female text are no tags", Check::Tags, u"ー", u"ーあ‐", u"ー", {}},

    {"a line break lost in the female text", Check::LineBreaks, u"Un\nDeux", u"Une Deux", u"One\nTwo",
     {"the female text has 0 line breaks, the male text 1"}},
    {"female line breaks as the male ones", Check::LineBreaks, u"Un\r\nDeux", u"Une\nDeux", u"One Two", {}},

    {"a female text left as the reference", Check::FemaleMissing, u"Le café", u"Café", u"Café",
     {"the female text still reads as the reference, the male text is translated"}},
    {"a female text left as an English reference", Check::FemaleMissing, u"こんにちは", u"Hello", u"Hello",
     {"the female text still reads as the reference, the male text is translated"}},
    {"both left as the reference", Check::FemaleMissing, u"Hello", u"Hello", u"Hello", {}},
    {"both translated", Check::FemaleMissing, u"Bonjour", u"Bonjour madame", u"Hello", {}},
    {"only the female text translated", Check::FemaleMissing, u"Hello", u"Bonjour", u"Hello", {}},
};

// The bytes of `text` in the code page, when it holds every character.
std::optional<std::string> bytesIn(CodePageId id, std::u16string_view text)
{
    // Converts the characters to the page's bytes and back. A character the page cannot hold, such
    // as ー in 1252, does not come back unchanged, so the result is nullopt and the caller skips
    // that page.
    const std::string bytes = codePage(id).fromDisplay(text);
    return codePage(id).toDisplay(bytes) == text ? std::optional(bytes) : std::nullopt;
}

// EXPECT rather than ASSERT, because this helper returns a value. On failure it returns null, and
// the caller's ASSERT_TRUE stops the test.
std::unique_ptr<Spelling> english(const SpellingPlaces& places = {})
{
    std::unique_ptr<Spelling> spelling;
    const Result opened = Spelling::open(FileSystem::real(), places, "en_US", spelling);
    EXPECT_TRUE(opened.ok()) << opened.reason();
    return spelling;
}

// Uses the default FindingTexts and keeps the order, so expectations compare in the order the
// checks produce.
std::vector<std::string> described(const std::vector<Finding>& findings)
{
    std::vector<std::string> texts;
    for (const Finding& finding : findings)
        texts.push_back(describeFinding(finding, FindingTexts()));
    return texts;
}

// Each case runs in every page that holds both its text and its reference. Only its own check is
// on, the English dictionary is used, nothing is dismissed, and untranslated entries are checked
// too.
TEST(Checks, EachCheckFindsWhatItShouldInEachCodePage)
{
    std::unique_ptr<Spelling> spelling = english();
    ASSERT_TRUE(spelling);
    for (const CheckCase& c : Cases) {
        int pagesRun = 0;
        for (CodePageId id : {Western, Japanese, Utf8}) {
            const std::optional<std::string> text = bytesIn(id, c.text);
            const std::optional<std::string> reference = c.reference ? bytesIn(id, *c.reference) : std::nullopt;
            // A reference that is nullopt by design stays so, and the case still runs; only a
            // reference that cannot be written skips the page.
            if (!text || (c.reference && !reference))
                continue;
            ++pagesRun;
            // One-entry tables, so every finding belongs to entry 0.
            const auto table = tableOf({*text});
            const auto referenceTable = tableOf(reference ? std::vector {*reference} : std::vector<std::string>());
            // Also a text that reads as its reference is checked here: the case is about the check.
            TableFindings findings({*table, codePage(id), referenceTable.get(), &codePage(id)},
                                   {CheckSet::none().add(c.check), spelling.get(), nullptr, "", true});
            findings.checkAll();
            EXPECT_EQ(described(findings.of(0)), c.found) << c.what << " in " << int(id);
            // With only c.check turned on, every finding must carry that check.
            for (const Finding& finding : findings.of(0))
                EXPECT_EQ(finding.check, c.check) << c.what;
        }
        // Guards against a case whose characters keep it out of all three pages, so that it would
        // check nothing.
        EXPECT_GE(pagesRun, 1) << c.what << " could be written in no code page";
    }
}

TEST(Checks, TheFemaleTextIsComparedWithTheMaleOneAndTheReference)
{
    for (const FemaleCase& c : FemaleCases) {
        int pagesRun = 0;
        for (CodePageId id : {Western, Japanese, Utf8}) {
            const std::optional<std::string> male = bytesIn(id, c.male);
            const std::optional<std::string> female = bytesIn(id, c.female);
            if (!male || !female)
                continue;
            // The reference in the same code page, and in UTF-8, where only characters compare.
            for (CodePageId referencePage : {id, Utf8}) {
                const std::optional<std::string> reference = bytesIn(referencePage, c.reference);
                if (!reference)
                    continue;
                ++pagesRun;
                const auto table = tableOf({*male});
                const auto femaleTable = tableOf({*female});
                const auto referenceTable = tableOf({*reference});
                TableFindings findings({*table, codePage(id), referenceTable.get(), &codePage(referencePage), femaleTable.get()},
                                       {CheckSet::none().add(c.check), nullptr, nullptr, ""});
                findings.checkAll();
                // of(0) also holds male findings, such as a token the male text lacks against the
                // reference. Only those marked inFemaleText are compared.
                std::vector<Finding> inFemale = findings.of(0);
                std::erase_if(inFemale, [](const Finding& finding) { return !finding.inFemaleText; });
                EXPECT_EQ(described(inFemale), c.found) << c.what << " in " << int(id) << " against " << int(referencePage);
                for (const Finding& finding : inFemale)
                    EXPECT_EQ(finding.check, c.check) << c.what;
            }
        }
        EXPECT_GE(pagesRun, 1) << c.what << " could be written in no code page";
    }
}

TEST(Checks, EveryCheckHasCasesFoundAndNotFoundInEachCodePage)
{
    // In each of the three pages, each check except Inconsistent must have one case with findings
    // and one without, counting both case tables. A case counts in a page only where all its texts
    // can be written there.
    for (std::size_t check = 0; check < CheckCount; ++check) {
        if (Check(check) == Check::Inconsistent)
            continue; // compares entries with each other: below
        for (CodePageId id : {Western, Japanese, Utf8}) {
            bool found = false;
            bool notFound = false;
            for (const CheckCase& c : Cases) {
                if (c.check != Check(check) || !bytesIn(id, c.text) || (c.reference && !bytesIn(id, *c.reference)))
                    continue;
                (c.found.empty() ? notFound : found) = true;
            }
            for (const FemaleCase& c : FemaleCases) {
                if (c.check != Check(check) || !bytesIn(id, c.male) || !bytesIn(id, c.female) || !bytesIn(id, c.reference))
                    continue;
                (c.found.empty() ? notFound : found) = true;
            }
            EXPECT_TRUE(found && notFound) << CheckNames[check] << " in " << int(id);
        }
    }
}

TEST(Checks, AFemaleTableIsCheckedAsFarAsItGoesAndItsFindingsComeWithTheText)
{
    // The female table lacks entry 2; entry 1 has findings in both texts, listed check by check.
    const auto table = tableOf({"Salut <A>", "Salut", "Un Deux"});
    // Entry 0's female text repeats the male one and adds nothing. Entry 1's female text adds <B>
    // and a line break the male text does not have.
    const auto female = tableOf({"Salut <A>", "Salut <B>\n"});
    const auto reference = tableOf({"Hi <A>", "Hey <A>", "One\nTwo"});
    // Empty options: no dictionary and no dismissals are passed.
    TableFindings findings({*table, codePage(Western), reference.get(), &codePage(Western), female.get()}, {});
    findings.checkAll();
    EXPECT_TRUE(findings.of(0).empty());
    // Entry 1's male finding against the reference comes first. The female token and line-break
    // findings follow, ordered by check, with tokens before line breaks.
    EXPECT_EQ(described(findings.of(1)),
              (std::vector<std::string> {"<A> is missing", "the female text has <B>, the male text has not",
                                         "the female text has 1 line breaks, the male text 0"}));
    // The female table has no entry 2, so only the male text is checked there.
    EXPECT_EQ(described(findings.of(2)), std::vector<std::string> {"0 line breaks, the reference has 1"});
}

TEST(Checks, ReferencesInAnotherCodePageAreComparedAsCharacters)
{
    // "ー[x]" in 932 against the same characters in UTF-8: nothing differs.
    const auto table = tableOf({*bytesIn(Japanese, u"ー[x]<A>\n")});
    const auto reference = tableOf({*bytesIn(Utf8, u"ー[x]<A>\n")});
    TableFindings findings({*table, codePage(Japanese), reference.get(), &codePage(Utf8)}, {});
    findings.checkAll();
    EXPECT_EQ(described(findings.of(0)), std::vector<std::string>());
}

TEST(Checks, TablesOfAnotherEntryCountAreCheckedAsFarAsEachGoes)
{
    // Entry 1 has no reference: only the checks that need none run. Entries 2 and 3 are the
    // reference's alone: found empty where the reference has text.
    const auto table = tableOf({"Hi <A>", "Oops <B"});
    // The reference has four entries to the table's two, and entry 3's reference text is empty.
    const auto reference = tableOf({"Hi", "x", "Hidden", ""});
    TableFindings withoutReference({*table, codePage(Western), nullptr, nullptr}, {});
    withoutReference.checkAll();
    // Without a reference, the table's own two entries are counted.
    EXPECT_EQ(withoutReference.entryCount(), 2u);
    TableFindings findings({*table, codePage(Western), reference.get(), &codePage(Western)}, {});
    findings.checkAll();
    // With a reference, the longer of the two tables sets the count.
    EXPECT_EQ(findings.entryCount(), 4u);
    EXPECT_EQ(described(findings.of(0)), std::vector<std::string> {"<A> is not in the reference"});
    // "<B" is reported only as unclosed, not as a token the reference does not have.
    EXPECT_EQ(described(findings.of(1)), std::vector<std::string> {"\"<\" is not closed"});
    // Entry 2 lies beyond the table and counts as an empty text against "Hidden". Entry 3, with an
    // empty reference, gives nothing.
    EXPECT_EQ(described(findings.of(2)), std::vector<std::string> {"the text is empty, the reference is not"});
    EXPECT_TRUE(findings.of(3).empty());
    // of() past every entry gives an empty list.
    EXPECT_TRUE(findings.of(4).empty());
}

TEST(Checks, OnlyTheWorkDoneIsCheckedUnlessUntranslatedEntriesAreAsked)
{
    // 0 and 2 still read as the reference; 0's female text differs from it and is spelled wrong.
    const auto table = tableOf({"Helo world", "Good  day", "Oops <B", "Fine"});
    const auto reference = tableOf({"Helo world", "Hello world", "Oops <B", "Hi"});
    // Entry 0's female text differs from the reference, so it is checked even when untranslated
    // entries are not. Entry 1's female text equals the male one and adds no second double-space
    // finding.
    const auto female = tableOf({"Helo wrld", "Good  day", "Oops <B", "Fine"});
    std::unique_ptr<Spelling> spelling = english();
    ASSERT_TRUE(spelling);
    const CheckSet checks = CheckSet::none().add(Check::DoubleSpace).add(Check::Unclosed).add(Check::Spelling);
    const std::string helo = "\"Helo\" is not in the dictionary";
    const std::string wrld = "\"wrld\" is not in the dictionary";
    const std::string doubleSpace = "two spaces in a row, which the reference does not have";
    const struct {
        bool untranslatedToo;
        std::vector<std::vector<std::string>> found; // entry by entry
    } cases[] = {
        {false, {{helo, wrld}, {doubleSpace}, {}, {}}},
        {true, {{helo, helo, wrld}, {doubleSpace}, {"\"<\" is not closed"}, {}}},
    };
    // Without untranslatedToo, the male texts of 0 and 2 are skipped. With it, entry 0 gains the
    // male "Helo" before the female findings, and entry 2 gains its unclosed "<".
    for (const auto& c : cases) {
        TableFindings findings({*table, codePage(Western), reference.get(), &codePage(Western), female.get()},
                               {checks, spelling.get(), nullptr, "", c.untranslatedToo});
        findings.checkAll();
        for (std::uint32_t entry = 0; entry < 4; ++entry)
            EXPECT_EQ(described(findings.of(entry)), c.found[entry]) << entry << (c.untranslatedToo ? " and untranslated" : "");
        // Female findings come after male ones, so entry 0's last finding belongs to the female
        // text.
        EXPECT_TRUE(findings.of(0).back().inFemaleText);
    }
}

TEST(Checks, InconsistentFindsEntriesOfOneReferenceTranslatedOtherwiseAndFollowsEdits)
{
    // 0, 2 and 4 share a reference; 3 is still untranslated and 5's reference is empty.
    const auto reference = tableOf({"Yes", "No", "Yes", "Yes", "Yes", "", ""});
    auto table = tableOf({"Oui", "Non", "Ouais", "Yes", "Oui", "a", "b"});
    TableFindings findings({*table, codePage(Western), reference.get(), &codePage(Western)},
                           {CheckSet::none().add(Check::Inconsistent), nullptr, nullptr, ""});
    findings.checkAll();
    // Each finding names the entries of the same reference translated otherwise: 0 and 4 read
    // "Oui", 2 reads "Ouais".
    EXPECT_EQ(described(findings.of(0)), std::vector<std::string> {"the same reference text is translated otherwise in 2"});
    EXPECT_EQ(described(findings.of(2)), std::vector<std::string> {"the same reference text is translated otherwise in 0, 4"});
    for (std::uint32_t entry : {1u, 3u, 5u, 6u})
        EXPECT_TRUE(findings.of(entry).empty()) << entry;

    // After entry 2 takes the wording of 0 and 4, checking that entry alone also clears the
    // findings of 0 and 4, which named it.
    table->ReplaceEntryText(2, "Oui");
    findings.checkEntry(2);
    for (std::uint32_t entry : {0u, 2u, 4u})
        EXPECT_TRUE(findings.of(entry).empty()) << entry;
}

TEST(Checks, ACheckListNamesTheUnknownCheck)
{
    CheckSet checks = CheckSet::none();
    // Names are separated by commas; the named checks are turned on, and others, such as tags, are
    // not.
    ASSERT_TRUE(parseCheckList("tokens,edge-spaces", checks).ok());
    EXPECT_TRUE(checks.has(Check::Tokens) && checks.has(Check::EdgeSpaces));
    EXPECT_FALSE(checks.has(Check::Tags));
    const Result refused = parseCheckList("tokens,typos", checks);
    ASSERT_FALSE(refused.ok());
    // The refusal quotes the unknown name and lists all ten checks in their order.
    EXPECT_EQ(refused.reason(), "Unknown check 'typos'; the checks are tokens, tags, line-breaks, edge-spaces, "
                                "double-space, empty, unclosed, spelling, female-missing, inconsistent.");
    EXPECT_FALSE(parseCheckList("", checks).ok());
}

TEST(Spelling, AnUnknownDictionaryIsRefusedNamingTheInstalledOnes)
{
    // Depends on the machine's dictionaries under /usr/share/hunspell, where en_US and fr must be
    // installed.
    const std::vector<std::string> installed = installedDictionaries(FileSystem::real(), "/usr/share/hunspell");
    EXPECT_NE(std::find(installed.begin(), installed.end(), "en_US"), installed.end());
    EXPECT_NE(std::find(installed.begin(), installed.end(), "fr"), installed.end());
    std::unique_ptr<Spelling> spelling;
    // The refusal quotes the asked name and lists installed dictionaries such as en_US and fr_FR;
    // spelling stays null.
    const Result refused = Spelling::open(FileSystem::real(), {}, "klingon", spelling);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.reason().find("'klingon'"), std::string::npos) << refused.reason();
    EXPECT_NE(refused.reason().find("en_US"), std::string::npos) << refused.reason();
    EXPECT_NE(refused.reason().find("fr_FR"), std::string::npos) << refused.reason();
    EXPECT_FALSE(spelling);
    // A name is one of the folder's dictionaries, never a path.
    EXPECT_FALSE(Spelling::open(FileSystem::real(), {}, "../hunspell/en_US", spelling).ok());
    TempFolder empty;
    // The places are the dictionary folder and the personal words file. An empty folder gives its
    // own reason.
    const Result none = Spelling::open(FileSystem::real(), {empty.path(), ""}, "en_US", spelling);
    EXPECT_NE(none.reason().find("no dictionaries are installed"), std::string::npos) << none.reason();
}

TEST(Spelling, ALanguageCodeNamesItsOneDictionaryAndSeveralAreNamed)
{
    const std::vector<std::string> installed = {"de_AT", "de_DE", "en_US", "fr", "fr_BE", "pl_PL"};
    const struct {
        const char* asked;
        const char* chosen;  // none: refused
        const char* named;   // in the refusal
    } cases[] = {
        {"pl_PL", "pl_PL", ""}, {"pl", "pl_PL", ""}, {"en", "en_US", ""}, {"fr", "fr", ""},
        {"de", nullptr, "de_AT, de_DE"}, {"xx", nullptr, "de_AT, de_DE, en_US, fr, fr_BE, pl_PL"},
        {"PL", nullptr, "pl_PL"},
    };
    // An exact name wins, so "fr" is chosen over fr_BE. A bare code picks its language's one
    // dictionary ("pl", "en"). Two candidates ("de") or none ("xx") are refused, naming the
    // candidates or every installed dictionary. "PL" is refused too, yet the refusal names pl_PL.
    for (const auto& c : cases) {
        std::string chosen;
        const Result result = chooseDictionary(installed, c.asked, chosen);
        EXPECT_EQ(result.ok(), c.chosen != nullptr) << c.asked;
        if (c.chosen)
            EXPECT_EQ(chosen, c.chosen) << c.asked;
        else
            EXPECT_NE(result.reason().find(c.named), std::string::npos) << result.reason();
    }
    // The code of one installed dictionary opens it.
    std::unique_ptr<Spelling> spelling;
    ASSERT_TRUE(Spelling::open(FileSystem::real(), {}, "en", spelling).ok());
    // language() reports the full name of the dictionary chosen for "en".
    EXPECT_EQ(spelling->language(), "en_US");
}

TEST(Spelling, DictionariesAreTitledByTheirLanguagesNames)
{
    // The title is the language's name in the asked language, followed by the code in parentheses.
    // An unknown code is returned alone.
    EXPECT_EQ(dictionaryTitle("pl_PL", NameLanguage::English), "Polish (pl_PL)");
    EXPECT_EQ(dictionaryTitle("fr_BE", NameLanguage::Japanese), "フランス語 (fr_BE)");
    EXPECT_EQ(dictionaryTitle("fr", NameLanguage::English), "French (fr)");
    EXPECT_EQ(dictionaryTitle("xx_YY", NameLanguage::English), "xx_YY");
}

TEST(Spelling, SuggestsAndKeepsPersonalWordsAcrossRuns)
{
    TempFolder folder;
    // The personal words file sits in folders that do not exist yet. Adding the first word creates
    // them, and the file then holds the word followed by a line break.
    const SpellingPlaces places {"/usr/share/hunspell", folder / "config/talkwarden/personal-words"};
    std::unique_ptr<Spelling> spelling = english(places);
    ASSERT_TRUE(spelling);
    EXPECT_FALSE(spelling->knows(u"wrld"));
    const std::vector<std::u16string> suggested = spelling->suggestions(u"wrld");
    EXPECT_NE(std::find(suggested.begin(), suggested.end(), u"world"), suggested.end());
    EXPECT_FALSE(spelling->knows(u"Imoen"));
    ASSERT_TRUE(spelling->addToPersonalWords(u"Imoen").ok());
    EXPECT_TRUE(spelling->knows(u"Imoen"));
    EXPECT_EQ(testing::readFile(places.personalWordsFile), "Imoen\n");

    std::unique_ptr<Spelling> french;
    // A French dictionary opened with the same places also knows the personal word, while still
    // telling its own words from misspellings.
    ASSERT_TRUE(Spelling::open(FileSystem::real(), places, "fr", french).ok());
    EXPECT_TRUE(french->knows(u"Imoen"));
    EXPECT_TRUE(french->knows(u"château"));
    EXPECT_FALSE(french->knows(u"chateauu"));
}

TEST(Spelling, AWordThatCannotBeKeptIsNotLearned)
{
    TempFolder folder;
    testing::FailingFileSystem failing;
    // The first rename fails with EACCES. The word must then be neither known in memory nor
    // written to a file.
    failing.fail(testing::FileCall::Rename, 1, EACCES);
    std::unique_ptr<Spelling> spelling;
    ASSERT_TRUE(Spelling::open(failing, {"/usr/share/hunspell", folder / "words"}, "en_US", spelling).ok());
    EXPECT_FALSE(spelling->addToPersonalWords(u"Imoen").ok());
    EXPECT_FALSE(spelling->knows(u"Imoen"));
    EXPECT_FALSE(testing::fileExists(folder / "words"));
}

class Dismissals : public ::testing::Test {
protected:
    // Runs all checks with no dictionary and the given dismissals, under the table path
    // /game/dialog.tlk with which dismissals are recorded.
    std::unique_ptr<TableFindings> findingsOf(const TalkTable& table, DismissedFindings& dismissed)
    {
        auto findings = std::make_unique<TableFindings>(
            CheckedTables {table, codePage(Western), reference.get(), &codePage(Western)},
            TableFindings::Options {CheckSet::all(), nullptr, &dismissed, "/game/dialog.tlk"});
        findings->checkAll();
        return findings;
    }

    TempFolder folder;
    std::string file = folder / "data/talkwarden/dismissed-findings";
    // Two entries: a token for entry 0 to lose, and a double space of the reference's own for
    // entry 1.
    std::unique_ptr<TalkTable> reference = tableOf({"Hi <CHARNAME>", "Bye  now"});
};

TEST_F(Dismissals, ADismissalLastsAcrossRunsUntilTheTextChanges)
{
    auto table = tableOf({"Salut", "Au revoir  ."});
    DismissedFindings dismissed(FileSystem::real(), file);
    // read() of a file that does not exist yet succeeds, with nothing dismissed.
    ASSERT_TRUE(dismissed.read().ok());
    auto findings = findingsOf(*table, dismissed);
    // "Salut" lacks the reference's <CHARNAME>: the one finding.
    ASSERT_EQ(findings->of(0).size(), 1u);
    const Finding missing = findings->of(0)[0];
    // dismiss() keeps the finding in the file and removes it from the current findings at once.
    ASSERT_TRUE(findings->dismiss(missing).ok());
    EXPECT_TRUE(findings->of(0).empty());

    // The next run reads it back, for this table only.
    DismissedFindings nextRun(FileSystem::real(), file);
    ASSERT_TRUE(nextRun.read().ok());
    EXPECT_TRUE(findingsOf(*table, nextRun)->of(0).empty());
    // A table at another path sees the finding again, because dismissals are kept per table path.
    TableFindings otherTable({*table, codePage(Western), reference.get(), &codePage(Western)},
                             {CheckSet::all(), nullptr, &nextRun, "/other/dialog.tlk"});
    otherTable.checkAll();
    EXPECT_EQ(otherTable.of(0), std::vector {missing});

    // A changed text brings it back.
    table->ReplaceEntryText(0, "Salut !");
    findings = findingsOf(*table, nextRun);
    EXPECT_EQ(findings->of(0), std::vector {missing});
}

TEST_F(Dismissals, ADismissedFindingOfTheFemaleTextComesBackWhenTheFemaleTextChanges)
{
    // Entry 0: the male text lacks <CHARNAME> of the reference, the female one has a token the male
    // text has not.
    auto table = tableOf({"Salut", ""});
    auto female = tableOf({"Salut <PRO_SIRMAAM>", ""});
    DismissedFindings dismissed(FileSystem::real(), file);
    // Builds the findings of the male and female tables with the given dismissals, so each step
    // can rebuild them after an edit.
    const auto findingsWith = [&](DismissedFindings& kept) {
        auto findings = std::make_unique<TableFindings>(
            CheckedTables {*table, codePage(Western), reference.get(), &codePage(Western), female.get()},
            TableFindings::Options {CheckSet::all(), nullptr, &kept, "/game/dialog.tlk"});
        findings->checkAll();
        return findings;
    };
    auto findings = findingsWith(dismissed);
    // The male text's finding comes first, the female text's extra token second.
    ASSERT_EQ(findings->of(0).size(), 2u);
    const Finding male = findings->of(0)[0];
    const Finding extra = findings->of(0)[1];
    ASSERT_TRUE(extra.inFemaleText);
    ASSERT_TRUE(findings->dismiss(extra).ok());
    EXPECT_EQ(findings->of(0), std::vector {male});

    // The male text changing leaves it dismissed; the female text changing brings it back.
    table->ReplaceEntryText(0, "Salut !");
    DismissedFindings nextRun(FileSystem::real(), file);
    ASSERT_TRUE(nextRun.read().ok());
    EXPECT_EQ(findingsWith(nextRun)->of(0), std::vector {male});
    female->ReplaceEntryText(0, "Salut <PRO_SIRMAAM> !");
    EXPECT_EQ(findingsWith(nextRun)->of(0), (std::vector {male, extra}));

    // Dismissing the male finding leaves the female one.
    findings = findingsWith(nextRun);
    // Dismissing the male finding leaves the female one untouched.
    ASSERT_TRUE(findings->dismiss(male).ok());
    EXPECT_EQ(findings->of(0), std::vector {extra});
}

TEST_F(Dismissals, TwoWindowsKeepEachOthersDismissals)
{
    auto table = tableOf({"Salut", ""});
    // Two holders of the same file, neither having read it, each dismiss a different finding:
    // entry 0's lost token and entry 1's empty text.
    DismissedFindings first(FileSystem::real(), file);
    DismissedFindings second(FileSystem::real(), file);
    auto one = findingsOf(*table, first);
    auto other = findingsOf(*table, second);
    ASSERT_TRUE(one->dismiss(one->of(0)[0]).ok());
    ASSERT_TRUE(other->dismiss(other->of(1)[0]).ok());
    DismissedFindings both(FileSystem::real(), file);
    // A third holder must see both dismissals, so the second write kept the first one's dismissal
    // instead of replacing it.
    ASSERT_TRUE(both.read().ok());
    auto all = findingsOf(*table, both);
    EXPECT_TRUE(all->of(0).empty());
    EXPECT_TRUE(all->of(1).empty());
}

TEST_F(Dismissals, ADismissalThatCannotBeKeptChangesNothing)
{
    auto table = tableOf({"Salut", "Au revoir"});
    testing::FailingFileSystem failing;
    // The first flush fails with EIO.
    failing.fail(testing::FileCall::Flush, 1, EIO);
    DismissedFindings dismissed(failing, file);
    auto findings = findingsOf(*table, dismissed);
    const Finding missing = findings->of(0)[0];
    EXPECT_FALSE(findings->dismiss(missing).ok());
    // The failed dismissal leaves the finding listed, unrecorded for this text's fingerprint, and
    // no file written.
    EXPECT_EQ(findings->of(0), std::vector {missing});
    EXPECT_FALSE(dismissed.isDismissed("/game/dialog.tlk", missing, textFingerprint("Salut")));
    EXPECT_FALSE(testing::fileExists(file));
}

} // namespace
} // namespace tw
