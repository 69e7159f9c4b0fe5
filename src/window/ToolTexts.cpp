/*
 * Fills one string per tool text and per finding kind. The default constructor takes the built-in
 * English texts; the other reads the Tools section of a language file, with the same default for
 * each missing key.
 */
#include "window/ToolTexts.h"

namespace tw {
namespace {

// Proves at compile time that row i defines ToolText value i, so a text's number can index the
// rows.
constexpr bool definedInOrder()
{
    for (std::size_t i = 0; i < ToolTextCount; ++i)
        if (std::size_t(ToolTextDefinitions[i].text) != i)
            return false;
    return true;
}
static_assert(definedInOrder(), "ToolTextDefinitions must follow the order of ToolText");

} // namespace

ToolTexts::ToolTexts()
{
    for (std::size_t i = 0; i < ToolTextCount; ++i)
        texts_[i] = ToolTextDefinitions[i].fallback;
    for (std::size_t i = 0; i < FindingTextCount; ++i)
        findings_[i] = FindingTextDefinitions[i].english;
}

ToolTexts::ToolTexts(const IniFile& languageFile)
{
    for (std::size_t i = 0; i < ToolTextCount; ++i)
        texts_[i] = languageFile.readString(ToolTextSection, ToolTextDefinitions[i].key, ToolTextDefinitions[i].fallback);
    for (std::size_t i = 0; i < FindingTextCount; ++i)
        findings_[i] = languageFile.readString(ToolTextSection, FindingTextDefinitions[i].key, FindingTextDefinitions[i].english);
}

} // namespace tw
