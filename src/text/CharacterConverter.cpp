/*
 * Wraps one iconv descriptor, opened in the constructor and closed in the destructor; each
 * conversion succeeds only when all input converts.
 */
#include "text/CharacterConverter.h"

#include <stdexcept>

namespace tw {

CharacterConverter::CharacterConverter(const char* to, const char* from) : handle_(iconv_open(to, from))
{
    if (handle_ == iconv_t(-1))
        throw std::runtime_error(std::string("The C library cannot convert from ") + from + " to " + to + ".");
}

CharacterConverter::~CharacterConverter()
{
    iconv_close(handle_);
}

std::optional<std::string> CharacterConverter::convert(std::string_view input) const
{
    // Resets the shift state an earlier call may have left, so every conversion starts from the
    // initial state.
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    char output[16];
    // iconv takes its input as char** and moves the pointer along, not the bytes.
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* out = output;
    std::size_t outLeft = sizeof output;
    if (iconv(handle_, &in, &inLeft, &out, &outLeft) == std::size_t(-1) || inLeft != 0)
        return std::nullopt;
    // `out` has advanced past the last byte written, so the string holds exactly the output.
    return std::string(output, out);
}

std::optional<std::string> CharacterConverter::convertText(std::string_view input) const
{
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    // No character of a supported set takes more than four times the bytes of another's.
    std::string output(input.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    if (iconv(handle_, &in, &inLeft, &out, &outLeft) == std::size_t(-1) || inLeft != 0)
        return std::nullopt;
    // Keeps only the written bytes: the room minus what was left over.
    output.resize(output.size() - outLeft);
    return output;
}

} // namespace tw
