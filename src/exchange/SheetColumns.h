#pragma once

#include <string_view>

namespace tw {

// The names of a sheet's columns, in its header row.
namespace SheetColumn {
inline constexpr std::string_view Entry = "entry";
inline constexpr std::string_view Reference = "reference";
inline constexpr std::string_view Text = "text";
inline constexpr std::string_view Female = "female";
inline constexpr std::string_view Sound = "sound";
inline constexpr std::string_view State = "state";
inline constexpr std::string_view Findings = "findings";
} // namespace SheetColumn

} // namespace tw
