#pragma once

#include <iconv.h>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

// One direction of the C library's conversion between character sets, for a character or a text at
// a time; closed when it goes out of use.
class CharacterConverter {
public:
    // Fails with std::runtime_error when the C library has no such conversion.
    CharacterConverter(const char* to, const char* from);
    ~CharacterConverter();
    CharacterConverter(const CharacterConverter&) = delete;
    CharacterConverter& operator=(const CharacterConverter&) = delete;

    // The output of converting all of `input`, or nothing when it does not convert whole or gives
    // more than 16 bytes.
    std::optional<std::string> convert(std::string_view input) const;
    // The output of converting all of `input`, of any length; nothing when it does not convert whole.
    std::optional<std::string> convertText(std::string_view input) const;

private:
    iconv_t handle_;
};

} // namespace tw
