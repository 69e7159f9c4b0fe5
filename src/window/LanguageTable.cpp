/*
 * Reads the text of each language row from the INI file by its section and key, with the row's
 * fallback as the default, in the rows' order.
 */
#include "window/LanguageTable.h"

namespace tw {

std::array<std::string, LanguageRowCount> readLanguageFile(const IniFile& file)
{
    std::array<std::string, LanguageRowCount> texts;
    for (std::size_t i = 0; i < LanguageRowCount; ++i)
        texts[i] = file.readString(LanguageRows[i].section, LanguageRows[i].key, LanguageRows[i].fallback);
    return texts;
}

} // namespace tw
