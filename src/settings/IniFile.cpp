#include "settings/IniFile.h"

#include "base/AsciiCase.h"
#include "base/PathParts.h"
#include "base/TextLines.h"
#include "fileio/CreateFolders.h"
#include "fileio/ReplaceFile.h"
#include "fileio/WholeFile.h"
#include "text/IntegerText.h"

#include <optional>

namespace tw {
namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimLeadingBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view trimBlanks(std::string_view text)
{
    text = trimLeadingBlanks(text);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A value in matching double or single quotes is read without them, as Windows reads it.
std::string_view withoutQuotes(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The name of a trimmed line that opens a section, "[name]".
std::optional<std::string_view> sectionName(std::string_view line)
{
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    return trimBlanks(line.substr(0, line.find(']')));
}

// Where a key stands in a file, or where it would be added.
struct KeyPlace {
    bool sectionFound = false;
    bool keyFound = false;
    std::size_t valueBegin = 0; // when found: just after the '=' of the key's line
    std::size_t valueEnd = 0;   // and the end of that line, before its line break
    std::string_view value;     // its value, trimmed
    std::size_t addAt = 0;      // after the last key line of the section, or after its opening line
};

// Only the first section of that name is looked at, and in it the first line of the key.
KeyPlace locateKey(std::string_view file, std::string_view section, std::string_view key)
{
    KeyPlace place;
    bool inSection = false;
    // An editor may put a UTF-8 mark before the first section.
    std::size_t begin = file.starts_with(Utf8Mark) ? Utf8Mark.size() : 0;
    while (begin < file.size()) {
        TextLine line = lineAt(file, begin);
        begin = line.next;
        // Only the start matters to tell a section, a comment or a key; the key and value are trimmed on their own.
        std::string_view text = trimLeadingBlanks(line.in(file));
        if (auto name = sectionName(text)) {
            if (inSection)
                break;
            inSection = equalsIgnoringAsciiCase(*name, section);
            place.sectionFound = inSection;
            place.addAt = line.next;
            continue;
        }
        if (!inSection || text.starts_with(';'))
            continue;
        std::size_t equals = text.find('=');
        if (equals == std::string_view::npos)
            continue;
        place.addAt = line.next;
        if (equalsIgnoringAsciiCase(trimBlanks(text.substr(0, equals)), key)) {
            place.keyFound = true;
            place.valueBegin = static_cast<std::size_t>(text.data() - file.data()) + equals + 1;
            place.valueEnd = line.end;
            place.value = trimBlanks(text.substr(equals + 1));
            break;
        }
    }
    return place;
}

// The file's own line ending, taken from its first line break; CR LF when it has none.
std::string_view lineEndingOf(std::string_view file)
{
    const TextLine first = lineAt(file, 0);
    if (first.end == file.size())
        return "\r\n";
    return file.substr(first.end, first.next - first.end);
}

std::string withKeyWritten(std::string_view file, std::string_view section, std::string_view key, std::string_view value)
{
    KeyPlace place = locateKey(file, section, key);
    // A key the file has keeps its own spelling: only what follows its '=' is replaced.
    if (place.keyFound)
        return std::string(file.substr(0, place.valueBegin)) + std::string(value) + std::string(file.substr(place.valueEnd));

    std::string_view ending = lineEndingOf(file);
    std::size_t at = place.sectionFound ? place.addAt : file.size();
    std::string added;
    if (at > 0 && file[at - 1] != '\n' && file[at - 1] != '\r')
        added += ending;
    if (!place.sectionFound) {
        added += '[';
        added += section;
        added += ']';
        added += ending;
    }
    added += key;
    added += '=';
    added += value;
    added += ending;
    return std::string(file.substr(0, at)) + added + std::string(file.substr(at));
}

bool holdsLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

IniFile::IniFile(FileSystem& fileSystem, std::string path) : fileSystem_(&fileSystem), path_(std::move(path)) {}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view fallback) const
{
    std::optional<std::string> file;
    if (!readWholeFileIfPresent(*fileSystem_, path_, file, FileLock::None).ok() || !file)
        return std::string(fallback);
    KeyPlace place = locateKey(*file, section, key);
    return std::string(place.keyFound ? withoutQuotes(place.value) : fallback);
}

std::int32_t IniFile::readInteger(std::string_view section, std::string_view key, std::int32_t fallback) const
{
    // A value that begins with 0x or 0X is one of the forms the standard conversion takes, so one
    // call covers the hexadecimal rule and everything else.
    return parseStandardInteger(readString(section, key, "")).value_or(fallback);
}

bool IniFile::hasSection(std::string_view section) const
{
    std::optional<std::string> file;
    if (!readWholeFileIfPresent(*fileSystem_, path_, file, FileLock::None).ok() || !file)
        return false;
    return locateKey(*file, section, {}).sectionFound;
}

Result IniFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    const IniValue one[] = {{key, std::string(value)}};
    return writeStrings(section, one);
}

Result IniFile::writeStrings(std::string_view section, std::span<const IniValue> values)
{
    // A line break would end the line early and put the rest on a line of its own.
    for (const IniValue& value : values) {
        if (holdsLineBreak(section) || holdsLineBreak(value.key) || holdsLineBreak(value.value))
            return Result::refused("Cannot write \"" + std::string(value.key) + "\" into \"" + path_ +
                                   "\": it holds a line break.");
    }
    std::optional<std::string> current;
    TW_TRY(readWholeFileIfPresent(*fileSystem_, path_, current, FileLock::None));
    TW_TRY(createFolderWithParents(*fileSystem_, folderOf(path_)));
    std::string updated = current.value_or(std::string());
    for (const IniValue& value : values)
        updated = withKeyWritten(updated, section, value.key, value.value);
    return replaceFile(*fileSystem_, path_, "", [&updated](SequentialWriter& writer) {
        return writer.write(updated.data(), updated.size());
    });
}

} // namespace tw
