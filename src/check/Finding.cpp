#include "check/Finding.h"

namespace tw {

FindingTexts::FindingTexts()
{
    for (const FindingTextDefinition& definition : FindingTextDefinitions)
        byKind[std::size_t(definition.kind)] = definition.english;
}

std::string findingKey(const Finding& finding)
{
    return std::string(checkName(finding.check)) + ' ' + std::to_string(int(finding.kind)) + ' ' +
           std::to_string(finding.count) + ' ' + std::to_string(finding.referenceCount) + ' ' + finding.subject;
}

std::string describeFinding(const Finding& finding, const FindingTexts& texts)
{
    const std::string& text = texts[finding.kind];
    std::string described;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] != '%' || next < '1' || next > '3') {
            described.push_back(text[i]);
            continue;
        }
        if (next == '1')
            described += finding.subject;
        else
            described += std::to_string(next == '2' ? finding.count : finding.referenceCount);
        ++i;
    }
    return described;
}

} // namespace tw
