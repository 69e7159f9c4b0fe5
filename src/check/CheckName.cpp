/*
 * Parses check names, alone or as a comma-separated list, by exact comparison with CheckNames,
 * whose positions are the Check values.
 */
#include "check/CheckName.h"

namespace tw {

std::optional<Check> parseCheck(std::string_view name)
{
    for (std::size_t i = 0; i < CheckCount; ++i)
        if (CheckNames[i] == name)
            return Check(i);
    return std::nullopt;
}

Result parseCheckList(std::string_view names, CheckSet& checks)
{
    // The set is emptied first, so a refused list still holds the checks named before the unknown
    // one.
    checks = CheckSet::none();
    while (true) {
        const std::size_t comma = names.find(',');
        // An empty name, as between two commas or in an empty list, matches none and is refused.
        const std::string_view name = names.substr(0, comma);
        const std::optional<Check> check = parseCheck(name);
        if (!check) {
            std::string known;
            for (std::string_view each : CheckNames)
                known += (known.empty() ? "" : ", ") + std::string(each);
            return Result::refused("Unknown check '" + std::string(name) + "'; the checks are " + known + ".");
        }
        checks.add(*check);
        if (comma == std::string_view::npos)
            return Result::success();
        names.remove_prefix(comma + 1);
    }
}

} // namespace tw
