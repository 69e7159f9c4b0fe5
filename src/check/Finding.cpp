#include "check/Finding.h"

namespace tw {

const std::array<FindingTextDefinition, 10> FindingTextDefinitions = {{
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
}};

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
