#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

// The fields of the records that the checks keep for the user, one a line, tab-separated.

// A field with the characters that separate fields and records escaped.
std::string recordField(std::string_view field);

// A text fingerprint as 16 hexadecimal digits.
std::string fingerprintField(std::uint64_t fingerprint);

} // namespace tw
