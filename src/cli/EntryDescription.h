#pragma once

#include "talktable/TalkTable.h"
#include "text/CodePage.h"

#include <cstdint>
#include <string>

namespace tw::cli {

// Entry n's text (in UTF-8), sound, flags with their meanings, and variances, a line each.
std::string describeEntry(const TalkTable& table, const CodePage& codePage, std::uint32_t n);
// The same as JSON: {"entry", "text", "sound", "flags", "flagNames", "volumeVariance", "pitchVariance"}.
std::string describeEntryAsJson(const TalkTable& table, const CodePage& codePage, std::uint32_t n);

} // namespace tw::cli
