#pragma once

#include "base/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The dictionary that a name the user gave means among the installed ones: the dictionary of that
// name, or else the one whose language code it is ("pl" for "pl_PL"). Refused, naming the choices,
// when the code fits several or none.
Result chooseDictionary(const std::vector<std::string>& installed, std::string_view asked, std::string& chosen);

enum class NameLanguage { English, Japanese };

// A dictionary as a menu names it: its language's name, and the dictionary's own, as
// "Polish (pl_PL)"; the name alone for a language the program knows no name of. UTF-8.
std::string dictionaryTitle(std::string_view dictionary, NameLanguage language);

} // namespace tw
