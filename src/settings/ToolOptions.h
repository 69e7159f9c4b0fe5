#pragma once

#include "base/Result.h"
#include "settings/IniFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

inline constexpr std::string_view ToolsSection = "Tools";

// What the Tools menu carries between runs: the reference table, the entry list's window, its
// panes and its options, and the spelling language. Kept
// in a section of its own, which a settings file holds only once the tools were used.
struct ToolOptions {
    std::string ReferenceTable;          // the reference table's path, a text in the code page; empty for none
    std::int32_t ReferenceCodePage = 0;  // its code page, by number
    std::int32_t ListOpen = 0;           // 1 when the entry list was open at close
    // The entry list's outer bounds; a width or height of 0 lets the window place it.
    std::int32_t ListLeft = 0;
    std::int32_t ListTop = 0;
    std::int32_t ListWidth = 0;
    std::int32_t ListHeight = 0;
    // The dictionary of the spelling check, empty for none; unset while it was never chosen, and
    // then not written.
    std::optional<std::string> SpellingLanguage;
    std::int32_t FlagsFollowEntry = 0;   // 1: storing a text or a sound sets the flags that say so
    std::int32_t CheckUntranslated = 0;  // 1: the checks also run on texts that read as the reference's
    // The sizes of the entry list's panes as the user arranged them, in the list's own notation;
    // unset while the list was never shown, and then not written.
    std::optional<std::string> ListPanes;
};

// The section's keys, each with its default; none when the file has no such section.
std::optional<ToolOptions> readToolOptions(const IniFile& settings);

// Writes the section's keys in order; the first failed write ends it and is returned.
Result writeToolOptions(IniFile& settings, const ToolOptions& options);

} // namespace tw
