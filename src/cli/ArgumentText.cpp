#include "cli/ArgumentText.h"

#include "text/CodePageEnvironment.h"
#include "text/CodePages.h"
#include "text/Utf8Text.h"

#include <clocale>
#include <langinfo.h>

namespace tw::cli {
namespace {

bool localeIsUtf8()
{
    std::setlocale(LC_CTYPE, "");
    const std::string_view set = nl_langinfo(CODESET);
    return set == "UTF-8" || set == "utf8";
}

} // namespace

ArgumentText::ArgumentText(const CodePage& codePage, bool terminalIsUtf8)
    : codePage_(codePage), terminalIsUtf8_(terminalIsUtf8)
{
}

Result ArgumentText::ofThisProcess(std::string_view codePageOption, std::optional<ArgumentText>& arguments)
{
    // The locale is set first, as the window's application object does, since the code page may
    // come from its character set.
    const bool terminalIsUtf8 = localeIsUtf8();
    CodePageChoice choice;
    if (codePageOption.empty())
        choice = codePageFromEnvironment();
    else if (auto given = parseCodePage(codePageOption))
        choice.id = *given;
    else
        choice.problem = unknownCodePageMessage(codePageOption);
    if (!choice.problem.empty())
        return Result::refused(choice.problem);
    arguments.emplace(tw::codePage(choice.id), terminalIsUtf8);
    return Result::success();
}

std::string ArgumentText::utf8(std::string_view argument) const
{
    return terminalIsUtf8_ ? std::string(argument) : codePage_.toFileSystem(argument);
}

Result ArgumentText::text(std::string_view argument, std::string& bytes) const
{
    if (!terminalIsUtf8_) {
        bytes = std::string(argument);
        return Result::success();
    }
    // A character that the code page cannot hold would turn into "?", and searching for that
    // question mark would find the wrong entries.
    const Result converted = fromUtf8(codePage_, argument, bytes);
    if (!converted.ok())
        return Result::refused("\"" + std::string(argument) + "\": " + converted.reason());
    return Result::success();
}

} // namespace tw::cli
