#pragma once

#include "check/CheckName.h"
#include "check/Finding.h"
#include "check/Spelling.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tw {

// The texts of one entry as characters (UTF-16): the entry's own, and the reference table's when
// it has that entry.
struct EntryTexts {
    std::uint32_t entry = 0;
    std::u16string_view text;
    std::optional<std::u16string_view> reference;
};

// Appends what the checks of `checks` find in the entry to `findings`, in the order of the checks
// (and within one check, of the tokens, tags and words they name).
// Without a reference text only "unclosed" and "spelling" run, and "spelling" only with a
// dictionary.
void checkEntryTexts(const EntryTexts& texts, CheckSet checks, Spelling* spelling, std::vector<Finding>& findings);

} // namespace tw
