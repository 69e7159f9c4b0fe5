#include "window/ToolTexts.h"

namespace tw {
namespace {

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
    for (const FindingTextDefinition& finding : FindingTextDefinitions)
        findings_[std::size_t(finding.kind)] = finding.english;
}

ToolTexts::ToolTexts(const IniFile& languageFile)
{
    for (std::size_t i = 0; i < ToolTextCount; ++i)
        texts_[i] = languageFile.readString(ToolTextSection, ToolTextDefinitions[i].key, ToolTextDefinitions[i].fallback);
    for (const FindingTextDefinition& finding : FindingTextDefinitions)
        findings_[std::size_t(finding.kind)] = languageFile.readString(ToolTextSection, finding.key, finding.english);
}

} // namespace tw
