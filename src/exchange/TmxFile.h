#pragma once

#include "base/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace tw {

// One translation unit of a TMX file, its texts in UTF-8: the text in the source language and the
// one in the target language.
struct TmxUnit {
    std::string id;          // tuid, empty when it has none
    std::string source;
    std::string translation;
    std::string note;        // its first note, empty when it has none
};

// The note of a unit that holds a female text (the text a game shows to a female character): its
// source is the same as that of the unit before it for the same entry.
inline constexpr std::string_view TmxFemaleNote = "female text";

struct TmxLanguages {
    std::string source; // as "en", "en-US"
    std::string target;
};

// Writes the units as a TMX 1.4 document in UTF-8. A unit whose texts hold a character that XML
// cannot carry (a control character other than tab and line breaks) is left out and counted in
// `leftOut`.
std::string formatTmx(const std::vector<TmxUnit>& units, const TmxLanguages& languages, std::size_t* leftOut = nullptr);

// Reads a TMX document (any version from 1.1, through an XML parser) into its units: the source
// is the variant in the header's source language (the first variant when the header names none
// or "*all*"), the translation the first variant in another language. Languages match whatever
// their letter case, and a language without a region matches its regions ("en" matches "en-US").
// Units without both texts are passed over. A document that is not well-formed XML or not TMX is
// refused with the line; `where` names it in the reason.
Result parseTmx(std::string_view bytes, const std::string& where, std::vector<TmxUnit>& units,
                std::string* sourceLanguage = nullptr);

} // namespace tw
