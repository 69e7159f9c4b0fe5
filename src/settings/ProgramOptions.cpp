/*
 * Reads and writes the ProgramOption section of the settings file, and picks where that file
 * lives. The window reads the section in two steps, folder and language first and font and bounds
 * second, and writes all nine keys back together as decimal or plain text. A key missing from the
 * file takes the value a fresh ProgramOptions holds, except Top and Left.
 */
#include "settings/ProgramOptions.h"

#include "base/PathParts.h"
#include "settings/UserFolders.h"

namespace tw {
namespace {

// The defaults of the keys are the values a fresh ProgramOptions holds.
const ProgramOptions Defaults;

} // namespace

void readFolderAndLanguage(const IniFile& settings, ProgramOptions& options)
{
    options.TlkFolder = settings.readString(ProgramOptionSection, "Path", Defaults.TlkFolder);
    options.LanguageFile = settings.readString(ProgramOptionSection, "Language", Defaults.LanguageFile);
    options.LanguageNumber = settings.readInteger(ProgramOptionSection, "Language Number", Defaults.LanguageNumber);
}

void readFontAndBounds(const IniFile& settings, ProgramOptions& options)
{
    options.FontName = settings.readString(ProgramOptionSection, "FontName", Defaults.FontName);
    options.FontSize = settings.readInteger(ProgramOptionSection, "FontSize", Defaults.FontSize);
    // Top and Left fall back to what the caller already put in `options`, so a file without them
    // keeps the window where it is instead of moving it to 0, 0.
    options.Top = settings.readInteger(ProgramOptionSection, "Top", options.Top);
    options.Left = settings.readInteger(ProgramOptionSection, "Left", options.Left);
    options.Width = settings.readInteger(ProgramOptionSection, "Width", Defaults.Width);
    options.Height = settings.readInteger(ProgramOptionSection, "Height", Defaults.Height);
}

Result writeProgramOptions(IniFile& settings, const ProgramOptions& options)
{
    const IniValue values[] = {
        {"Path", options.TlkFolder},
        {"Language", options.LanguageFile},
        {"Language Number", std::to_string(options.LanguageNumber)},
        {"FontName", options.FontName},
        {"FontSize", std::to_string(options.FontSize)},
        {"Top", std::to_string(options.Top)},
        {"Left", std::to_string(options.Left)},
        {"Width", std::to_string(options.Width)},
        {"Height", std::to_string(options.Height)},
    };
    return settings.writeStrings(ProgramOptionSection, values);
}

std::string settingsFilePath(FileSystem& fileSystem, const std::string& programPath)
{
    // For /opt/tw/talkwarden this is /opt/tw/talkwarden.INI; when /opt/tw cannot be written, the
    // same file name goes under the config home instead, as in
    // ~/.config/talkwarden/talkwarden.INI.
    const std::string besideProgram = withExtension(programPath, ".INI");
    if (fileSystem.canWriteIn(folderOf(programPath)))
        return besideProgram;
    return configHome() + "/talkwarden/" + std::string(fileNameOf(besideProgram));
}

} // namespace tw
