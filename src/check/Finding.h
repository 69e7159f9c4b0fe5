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
};

struct Finding {
    std::uint32_t entry = 0;
    Check check = Check::Tokens;
    FindingKind kind = FindingKind::Missing;
    std::string subject;              // the token, tag, bracket or word, in UTF-8; empty when there is none
    std::uint32_t count = 0;          // how often the text has it (tokens, tags, line breaks)
    std::uint32_t referenceCount = 0; // how often the reference has it

    bool operator==(const Finding&) const = default;
};

// The finding without its entry, the same in every language: what a dismissal remembers.
std::string findingKey(const Finding& finding);

// The key of each kind in a language file, and its English text.
struct FindingTextDefinition {
    FindingKind kind;
    std::string_view key;
    std::string_view english;
};
inline constexpr std::array FindingTextDefinitions = std::to_array<FindingTextDefinition>({
    {FindingKind::Missing, "FindingMissing", "%1 is missing"},
    {FindingKind::Extra, "FindingExtra", "%1 is not in the reference"},
    {FindingKind::CountDiffers, "FindingCountDiffers", "%1 appears %2 times, in the reference %3"},
    {FindingKind::LineBreaks, "FindingLineBreaks", "%2 line breaks, the reference has %3"},
    {FindingKind::LeadingSpaces, "FindingLeadingSpaces", "the spaces or line breaks at the start differ from the reference"},
    {FindingKind::TrailingSpaces, "FindingTrailingSpaces", "the spaces or line breaks at the end differ from the reference"},
    {FindingKind::DoubleSpace, "FindingDoubleSpace", "two spaces in a row, which the reference does not have"},
    {FindingKind::Empty, "FindingEmpty", "the text is empty, the reference is not"},
    {FindingKind::Unclosed, "FindingUnclosed", "\"%1\" is not closed"},
    {FindingKind::UnknownWord, "FindingUnknownWord", "\"%1\" is not in the dictionary"},
});
inline constexpr std::size_t FindingKindCount = FindingTextDefinitions.size();

// The texts that tell each kind of finding in words: %1 stands for the subject, %2 for the count in
// the text and %3 for the count in the reference. UTF-8.
struct FindingTexts {
    std::array<std::string, FindingKindCount> byKind;

    // The texts in English.
    FindingTexts();
    const std::string& operator[](FindingKind kind) const { return byKind[std::size_t(kind)]; }
};

// The finding in words, as "<CHARNAME> is missing".
std::string describeFinding(const Finding& finding, const FindingTexts& texts);

} // namespace tw
