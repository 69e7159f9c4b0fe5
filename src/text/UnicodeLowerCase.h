#pragma once

namespace tw {

// The lower case of a character by Unicode's simple mapping, as the C library's C.UTF-8 locale
// gives it (only A-Z fold where that locale is missing); a character without one is its own lower
// case. Every code page makes its lower-case table from this one source.
char32_t unicodeLowerCase(char32_t c);

} // namespace tw
