#include "check/Finding.h"

namespace tw {

FindingTexts::FindingTexts()
{
    for (std::size_t i = 0; i < FindingTextCount; ++i)
        byDefinition[i] = FindingTextDefinitions[i].english;
}

// Every finding that the checks make has words of its own; one made otherwise is told as its kind is.
const std::string& FindingTexts::of(const Finding& finding) const
{
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < FindingTextCount; ++i) {
        if (FindingTextDefinitions[i].kind != finding.kind)
            continue;
        chosen = i;
        if (FindingTextDefinitions[i].inFemaleText == finding.inFemaleText)
            break;
    }
    return byDefinition[chosen];
}

// The dismissals kept before there were female texts stay valid: only a finding of the female text
// says so.
std::string findingKey(const Finding& finding)
{
    return std::string(checkName(finding.check)) + (finding.inFemaleText ? " female " : " ") +
           std::to_string(int(finding.kind)) + ' ' + std::to_string(finding.count) + ' ' +
           std::to_string(finding.referenceCount) + ' ' + finding.subject;
}

std::string describeFinding(const Finding& finding, const FindingTexts& texts)
{
    const std::string& text = texts.of(finding);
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
