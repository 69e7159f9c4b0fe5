#pragma once

#include "check/CheckName.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

// What a check found, each kind told in words by a text of its own.
enum class FindingKind : std::uint8_t {
    Missing,        // a token or tag of the reference is not in the text
    Extra,          // the text has a token or tag that the reference has not
    CountDiffers,   // both have the token or tag, a different number of times
    LineBreaks,     // the text has another number of line breaks than the reference
    LeadingSpaces,  // the spaces and line breaks at the start differ from the reference's
    TrailingSpaces, // the same at the end
    DoubleSpace,    // two spaces in a row that the reference does not have
    Empty,          // the reference has text and the text has none
    Unclosed,       // a "<" or "[" with no closing partner
    UnknownWord,    // a word that the dictionary does not know
    Untranslated,   // the female text reads as the reference, the male text does not
    Inconsistent,   // entries of the same reference text have other translations
};

struct Finding {
    std::uint32_t entry = 0;
    Check check = Check::Tokens;
    FindingKind kind = FindingKind::Missing;
    std::string subject;              // the token, tag, bracket or word, in UTF-8; empty when there is none
    std::uint32_t count = 0;          // how often the text has it (tokens, tags, line breaks)
    std::uint32_t referenceCount = 0; // how often the reference has it
    // Found in the entry's female text: compared with the male text (which then stands for the
    // reference above), or by female-missing.
    bool inFemaleText = false;

    bool operator==(const Finding&) const = default;
};

// The finding without its entry, the same in every language: what a dismissal remembers.
std::string findingKey(const Finding& finding);

// The key in a language file, and the English text, of each kind of finding in the text and of
// those that can be found in the female text.
struct FindingTextDefinition {
    FindingKind kind;
    bool inFemaleText;
    std::string_view key;
    std::string_view english;
};
inline constexpr std::array FindingTextDefinitions = std::to_array<FindingTextDefinition>({
    {FindingKind::Missing, false, "FindingMissing", "%1 is missing"},
    {FindingKind::Extra, false, "FindingExtra", "%1 is not in the reference"},
    {FindingKind::CountDiffers, false, "FindingCountDiffers", "%1 appears %2 times, in the reference %3"},
    {FindingKind::LineBreaks, false, "FindingLineBreaks", "%2 line breaks, the reference has %3"},
    {FindingKind::LeadingSpaces, false, "FindingLeadingSpaces", "the spaces or line breaks at the start differ from the reference"},
    {FindingKind::TrailingSpaces, false, "FindingTrailingSpaces", "the spaces or line breaks at the end differ from the reference"},
    {FindingKind::DoubleSpace, false, "FindingDoubleSpace", "two spaces in a row, which the reference does not have"},
    {FindingKind::Empty, false, "FindingEmpty", "the text is empty, the reference is not"},
    {FindingKind::Unclosed, false, "FindingUnclosed", "\"%1\" is not closed"},
    {FindingKind::UnknownWord, false, "FindingUnknownWord", "\"%1\" is not in the dictionary"},
    {FindingKind::Missing, true, "FindingFemaleMissing", "the female text lacks %1 of the male text"},
    {FindingKind::Extra, true, "FindingFemaleExtra", "the female text has %1, the male text has not"},
    {FindingKind::CountDiffers, true, "FindingFemaleCountDiffers", "%1 appears %2 times in the female text, in the male text %3"},
    {FindingKind::LineBreaks, true, "FindingFemaleLineBreaks", "the female text has %2 line breaks, the male text %3"},
    {FindingKind::Untranslated, true, "FindingFemaleUntranslated", "the female text still reads as the reference, the male text is translated"},
    {FindingKind::Inconsistent, false, "FindingInconsistent", "the same reference text is translated otherwise in %1"},
});
inline constexpr std::size_t FindingTextCount = FindingTextDefinitions.size();

// The texts that tell each kind of finding in words, in the order of FindingTextDefinitions: %1
// stands for the subject, %2 for the count in the text and %3 for the count in the reference.
// UTF-8.
struct FindingTexts {
    std::array<std::string, FindingTextCount> byDefinition;

    // The texts in English.
    FindingTexts();
    const std::string& of(const Finding& finding) const;
};

// The finding in words, as "<CHARNAME> is missing".
std::string describeFinding(const Finding& finding, const FindingTexts& texts);

} // namespace tw
