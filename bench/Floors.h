#pragma once

#include "text/CodePage.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace tw::bench {

// What the machine itself takes for the work that the core does, measured beside it.

// Reads the whole file at `path` into one buffer of its size; empty on failure.
std::unique_ptr<char[]> readIntoOneBuffer(const std::string& path, std::size_t& size);

// Writes `bytes` to a new file at `path` and flushes it to disk; false on failure.
bool writeNewFileFlushed(const std::string& path, std::string_view bytes);

// One pass over `area` looking for `query` as it is, and one looking for it ignoring case,
// byte by byte through `fold`; the number of the two that found it.
int scanForQuery(std::string_view area, std::string_view query, const std::array<unsigned char, 256>& fold);

// The pass that looks for `query` ignoring case, byte by byte through `fold`; whether it found it.
bool foundIgnoringCase(std::string_view area, std::string_view query, const std::array<unsigned char, 256>& fold);

// The code page's own folding of every byte, for the passes that ignore case.
std::array<unsigned char, 256> foldTableOf(const CodePage& codePage);

// The texts of a dialog.tlk's bytes: everything after the header and the entries.
std::string_view textArea(std::string_view fileBytes);

} // namespace tw::bench
