#include "text/UnicodeLowerCase.h"

#include <locale.h>
#include <wctype.h>

namespace tw {

char32_t unicodeLowerCase(char32_t c)
{
    // Made once and kept for the whole run, as the code pages' tables are made at any time.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    if (locale == locale_t(0))
        return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale));
}

} // namespace tw
