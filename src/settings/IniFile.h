#pragma once

#include "base/Result.h"
#include "fileio/FileSystem.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tw {

// One key and the value to write under it.
struct IniValue {
    std::string_view key;
    std::string value;
};

// Access to one INI file (the settings file or a language file) by the Windows rules: sections
// and keys matched without regard to case, keys may hold blanks, values trimmed of blanks and read
// without matching quotes around them, an empty value stays empty, lines ending in CR LF, LF or a
// CR alone. Nothing is cached: every read and every write goes to the file. Reads never fail (a
// missing file, section or key gives the default); a write reports its failure.
class IniFile {
public:
    IniFile(FileSystem& fileSystem, std::string path);

    std::string readString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // The default when the key is missing, empty or not a number. A value of more than two characters
    // that begins with 0x or 0X is hexadecimal; anything else goes through the standard conversion.
    std::int32_t readInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;
    // Whether the file holds the section (false when the file is missing).
    bool hasSection(std::string_view section) const;

    // Replaces the key's value in place (what follows the '=' of its line, the file's spelling of
    // the key kept), or adds the key at the end of its section, creating the section, the file and
    // its folder when missing; every other line stays as it was. A written line
    // takes the file's own line ending (CR LF in a new file). A section, key or value that holds a
    // line break is refused. On failure the reason is returned and the file is as it was.
    Result writeString(std::string_view section, std::string_view key, std::string_view value);
    // Writes several keys of one section, in order, as writeString does, in one replacement of the
    // file: either every key is written or the file is as it was.
    Result writeStrings(std::string_view section, std::span<const IniValue> values);

private:
    FileSystem* fileSystem_;
    std::string path_;
};

} // namespace tw
