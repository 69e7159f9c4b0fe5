/*
 * Turns command-line values that name an entry or an entry field into checked values. A bad value
 * becomes a refusal whose reason quotes it, and the output parameter is written only on success.
 */
#include "cli/EntryArguments.h"

#include "talktable/EntryFields.h"

namespace tw::cli {

Result checkEntryNumber(const TalkTable& table, const std::string& tableName, std::uint32_t entry)
{
    // Valid numbers run from 0 to count minus one. For example, with 100 entries, 99 is accepted
    // and 100 is refused.
    if (entry < table.EntryCount())
        return Result::success();
    return Result::refused("\"" + tableName + "\" has no entry " + std::to_string(entry) + ": it has " +
                           std::to_string(table.EntryCount()) + " entries.");
}

Result soundArgument(std::string_view typed, std::string& name)
{
    if (!isSoundName(typed))
        return Result::refused("\"" + std::string(typed) +
                               "\" is not a sound name: it takes up to 8 printable ASCII characters, none of them a "
                               "space or one of \\ / : * ? \" < > |.");
    // name is only assigned after isSoundName accepts the text, so a refused name leaves it
    // unchanged.
    name = typedSoundName(typed);
    return Result::success();
}

Result numberArgument(std::string_view option, std::string_view typed, std::uint32_t most, std::uint32_t& value)
{
    const std::optional<std::uint32_t> number = parseFieldNumber(typed, most);
    if (!number)
        return Result::refused(std::string(option) + " " + std::string(typed) + " is not a number from 0 to " +
                               std::to_string(most) + ".");
    // Parsing is left to parseFieldNumber with `most` as the bound, and a failure quotes both the
    // option and the text as typed.
    value = *number;
    return Result::success();
}

Result textArgument(const ArgumentText& arguments, const std::string& typed, std::string& bytes)
{
    // Any argument other than "-" is the text itself, not a file name.
    if (typed != StandardStream)
        return arguments.text(typed, bytes);
    Input input;
    TW_TRY(readInput(arguments, typed, input));
    bytes = std::move(input.bytes);
    return Result::success();
}

} // namespace tw::cli
