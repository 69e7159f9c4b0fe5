#pragma once

#include "cli/Commands.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tw::cli {

// The arguments that name an entry or give one of its fields. Each refusal names the value.

// Refuses an entry number that is not below the table's entry count.
Result checkEntryNumber(const TalkTable& table, const std::string& tableName, std::uint32_t entry);
// A sound resource name as typed, stored in upper case; the empty name is no sound.
Result soundArgument(std::string_view typed, std::string& name);
// A number from 0 to `most` given to `option` (decimal, or hexadecimal after 0x).
Result numberArgument(std::string_view option, std::string_view typed, std::uint32_t most, std::uint32_t& value);
// A text given to --text: the argument in the code page, or standard input's bytes as they are
// for "-".
Result textArgument(const ArgumentText& arguments, const std::string& typed, std::string& bytes);

} // namespace tw::cli
