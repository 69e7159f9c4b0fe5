#pragma once

#include "base/Result.h"
#include "text/CodePage.h"

#include <optional>
#include <string>
#include <string_view>

namespace tw::cli {

// Arguments arrive in the terminal's character set. A UTF-8 terminal types file system paths as
// they are and texts that are turned into the code page, as the window turns what is typed into
// it; any other terminal is taken to type in the code page itself.
class ArgumentText {
public:
    ArgumentText(const CodePage& codePage, bool terminalIsUtf8);
    // The locale's character set and the code page of this run: `codePageOption` (a valid code page
    // number) when it is not empty, otherwise TALKWARDEN_CODEPAGE or the locale, where an unknown
    // value of TALKWARDEN_CODEPAGE is refused.
    static Result ofThisProcess(std::string_view codePageOption, std::optional<ArgumentText>& arguments);

    const CodePage& codePage() const { return codePage_; }
    // The argument in UTF-8, as a regular expression is written.
    std::string utf8(std::string_view argument) const;
    // The file system path that the argument names: the file system takes UTF-8 too.
    std::string path(std::string_view argument) const { return utf8(argument); }
    // The argument as bytes of the code page; refused when it holds a character the code page lacks.
    Result text(std::string_view argument, std::string& bytes) const;

private:
    const CodePage& codePage_;
    bool terminalIsUtf8_;
};

} // namespace tw::cli
