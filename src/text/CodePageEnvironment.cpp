#include "text/CodePageEnvironment.h"

#include "text/CodePages.h"

#include <cstdlib>
#include <langinfo.h>
#include <string_view>

namespace tw {
namespace {

// The character set that the locale variables name, whether or not the program has set its
// locale: the first of LC_ALL, LC_CTYPE and LANG that is set, the part after "." up to "@".
std::string_view characterSetOfLocaleVariables()
{
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        std::string_view locale(value);
        const std::size_t dot = locale.find('.');
        if (dot == std::string_view::npos)
            return {};
        locale.remove_prefix(dot + 1);
        return locale.substr(0, locale.find('@'));
    }
    return {};
}

} // namespace

CodePageChoice codePageFromEnvironment()
{
    const char* variable = std::getenv("TALKWARDEN_CODEPAGE");
    if (variable && *variable) {
        if (auto chosen = parseCodePage(variable))
            return {*chosen, {}};
        return {CodePageId::Windows1252, unknownCodePageMessage(variable)};
    }
    if (auto named = codePageOfCharacterSet(characterSetOfLocaleVariables()))
        return {*named, {}};
    if (auto current = codePageOfCharacterSet(nl_langinfo(CODESET)))
        return {*current, {}};
    return {};
}

} // namespace tw
