#pragma once

#include "base/Result.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

// The checks of a text, in the order their findings are listed.
// FemaleMissing finds a female text that still reads as the reference where the male text was
// translated. Inconsistent finds an entry translated otherwise than others of the same reference
// text.
enum class Check : std::uint8_t {
    Tokens, Tags, LineBreaks, EdgeSpaces, DoubleSpace, Empty, Unclosed, Spelling, FemaleMissing, Inconsistent,
};

// The name a person gives a check: "tokens", "line-breaks", ...
inline constexpr std::array<std::string_view, 10> CheckNames = {
    "tokens", "tags", "line-breaks", "edge-spaces", "double-space", "empty", "unclosed", "spelling", "female-missing",
    "inconsistent",
};
inline constexpr std::size_t CheckCount = CheckNames.size();

inline std::string_view checkName(Check check)
{
    return CheckNames[std::size_t(check)];
}

std::optional<Check> parseCheck(std::string_view name);

// Which checks run.
class CheckSet {
public:
    static CheckSet all() { return CheckSet(std::bitset<CheckCount>().set()); }
    static CheckSet none() { return CheckSet(std::bitset<CheckCount>()); }

    bool has(Check check) const { return checks_.test(std::size_t(check)); }
    CheckSet& add(Check check)
    {
        checks_.set(std::size_t(check));
        return *this;
    }
    CheckSet& remove(Check check)
    {
        checks_.reset(std::size_t(check));
        return *this;
    }

private:
    explicit CheckSet(std::bitset<CheckCount> checks) : checks_(checks) {}
    std::bitset<CheckCount> checks_;
};

// The checks of a comma-separated list of names ("tokens,tags"); an unknown name is refused with
// the list of the known ones.
Result parseCheckList(std::string_view names, CheckSet& checks);

} // namespace tw
