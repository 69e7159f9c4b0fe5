// Any bytes as a settings or language file: every read the program makes gives a value without
// failing, and writing one key in place changes that key alone and reads back as written (trimmed,
// and without quotes that match around it).
#include "Property.h"
#include "settings/IniFile.h"
#include "settings/MessageTexts.h"
#include "settings/ProgramOptions.h"
#include "support/MemoryFileSystem.h"

#include <algorithm>

using namespace tw;

namespace {

bool sameOtherOptions(const ProgramOptions& a, const ProgramOptions& b)
{
    return a.LanguageFile == b.LanguageFile && a.LanguageNumber == b.LanguageNumber && a.FontName == b.FontName &&
           a.FontSize == b.FontSize && a.Top == b.Top && a.Left == b.Left && a.Width == b.Width && a.Height == b.Height;
}

ProgramOptions readOptions(const IniFile& file)
{
    ProgramOptions options;
    readFolderAndLanguage(file, options);
    readFontAndBounds(file, options);
    return options;
}

// The value to write: the input's first bytes up to its first line break, which a value cannot hold.
std::string valueFrom(std::string_view input)
{
    return std::string(input.substr(0, std::min<std::size_t>(input.find_first_of("\r\n"), 24)));
}

std::string asRead(const std::string& value)
{
    const std::size_t begin = value.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return "";
    const std::string trimmed = value.substr(begin, value.find_last_not_of(" \t") - begin + 1);
    const bool quoted = trimmed.size() >= 2 && (trimmed[0] == '"' || trimmed[0] == '\'') && trimmed.back() == trimmed[0];
    return quoted ? trimmed.substr(1, trimmed.size() - 2) : trimmed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The file lies in memory: on a disk, flushing every write held the fuzzing to a few hundred inputs a second.
    static testing::MemoryFileSystem files;
    files.putFile("settings.ini", std::string(reinterpret_cast<const char*>(data), size));
    IniFile file(files, "settings.ini");

    // A language file is read key by key with the same reads.
    for (const MessageDefinition& message : MessageDefinitions)
        file.readString("Error", message.name, message.initialText);
    file.readInteger("FormData", "FontSize", -1);
    const ProgramOptions before = readOptions(file);

    const std::string value = valueFrom(std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::require(file.writeString(ProgramOptionSection, "Path", value).ok(), "a key can be written");
    const ProgramOptions after = readOptions(file);
    fuzz::require(after.TlkFolder == asRead(value), "a written key reads back as written, trimmed and unquoted");
    fuzz::require(sameOtherOptions(before, after), "writing one key changes no other key");
    return 0;
}
