/*
 * Checks how program options travel to and from the INI settings file: nine keys written in a
 * fixed order under one section with CRLF line ends, read back by two reader functions, defaults
 * for missing or unreadable values, a failed write that leaves the file as it was, and where the
 * settings file is placed. readAll plays the part of a program start. It fixes the window position
 * first, since the readers may keep it. ScopedVariable changes one environment variable for the
 * length of a scope, so the path tests can steer HOME and XDG_CONFIG_HOME and get them back
 * afterwards.
 */
#include "settings/ProgramOptions.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace tw {
namespace {

using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

// Sets or clears an environment variable for one test and puts the old value back afterwards.
class ScopedVariable {
public:
    // The old value is saved before anything changes. setenv's last argument 1 overwrites an
    // existing value, and a null value removes the variable.
    ScopedVariable(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Puts back the saved value, or removes the variable if it was unset before.
    ~ScopedVariable()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // Copying is removed so the variable is restored exactly once.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // The string it points at has to live as long as this object; the string literals in the tests
    // do.
    const char* name_;
    // Empty when the variable was unset before the object was made.
    std::optional<std::string> old_;
};

// Top and Left are set before reading, because a missing or unreadable key keeps the value already
// there.
ProgramOptions readAll(const IniFile& settings, std::int32_t top, std::int32_t left)
{
    ProgramOptions options;
    options.Top = top;
    options.Left = left;
    readFolderAndLanguage(settings, options);
    readFontAndBounds(settings, options);
    return options;
}

TEST(ProgramOptions, WritesTheNineKeysInOrderAndReadsThemBack)
{
    TempFolder folder;
    IniFile settings(FileSystem::real(), folder / "talkwarden.INI");
    ProgramOptions written;
    written.TlkFolder = "/games/bg2/";
    written.LanguageFile = "/opt/talkwarden/japanese.ini";
    written.LanguageNumber = 2;
    // Non-ASCII bytes in the face name are written and read back unchanged.
    written.FontName = "\x82\x6c\x82\x72 Gothic";
    written.FontSize = 11;
    // A negative top and a large left are stored as given, without clamping.
    written.Top = -20;
    written.Left = 3000;
    written.Width = 640;
    written.Height = 480;

    ASSERT_TRUE(writeProgramOptions(settings, written).ok());

    EXPECT_EQ(readFile((folder / "talkwarden.INI")),
              "[ProgramOption]\r\n"
              "Path=/games/bg2/\r\n"
              "Language=/opt/talkwarden/japanese.ini\r\n"
              "Language Number=2\r\n"
              "FontName=\x82\x6c\x82\x72 Gothic\r\n"
              "FontSize=11\r\n"
              "Top=-20\r\n"
              "Left=3000\r\n"
              "Width=640\r\n"
              "Height=480\r\n");
    // Starting from 1 and 2 shows that Top and Left are read from the file.
    ProgramOptions read = readAll(settings, 1, 2);
    EXPECT_EQ(read.TlkFolder, written.TlkFolder);
    EXPECT_EQ(read.LanguageFile, written.LanguageFile);
    EXPECT_EQ(read.LanguageNumber, written.LanguageNumber);
    EXPECT_EQ(read.FontName, written.FontName);
    EXPECT_EQ(read.FontSize, written.FontSize);
    EXPECT_EQ(read.Top, written.Top);
    EXPECT_EQ(read.Left, written.Left);
    EXPECT_EQ(read.Width, written.Width);
    EXPECT_EQ(read.Height, written.Height);
}

TEST(ProgramOptions, RewritingKeepsOneLinePerKey)
{
    TempFolder folder;
    IniFile settings(FileSystem::real(), folder / "talkwarden.INI");
    ProgramOptions options;
    // Default options write Path=0, the default folder value.
    ASSERT_TRUE(writeProgramOptions(settings, options).ok());
    const std::string first = readFile((folder / "talkwarden.INI"));
    options.TlkFolder = "";
    ASSERT_TRUE(writeProgramOptions(settings, options).ok());

    std::string expected = first;
    // "Path=0" is six characters. The second write changes that one line in place and adds no
    // line.
    expected.replace(expected.find("Path=0"), 6, "Path=");
    EXPECT_EQ(readFile((folder / "talkwarden.INI")), expected);
}

TEST(ProgramOptions, AMissingFileGivesTheDefaultsAndKeepsThePosition)
{
    TempFolder folder;
    ProgramOptions read = readAll(IniFile(FileSystem::real(), folder / "none.INI"), 123, -45);
    EXPECT_EQ(read.TlkFolder, "0");
    EXPECT_EQ(read.LanguageFile, "0");
    EXPECT_EQ(read.LanguageNumber, 0);
    EXPECT_EQ(read.FontName, "MS Sans Serif");
    EXPECT_EQ(read.FontSize, 9);
    EXPECT_EQ(read.Top, 123);
    EXPECT_EQ(read.Left, -45);
    EXPECT_EQ(read.Width, 500);
    EXPECT_EQ(read.Height, 350);
}

TEST(ProgramOptions, EmptyAndBrokenValues)
{
    TempFolder folder;
    // Only some keys are present, with LF line ends: Language is missing, and every other value is
    // empty or malformed.
    writeFile(folder / "s.INI",
              "[ProgramOption]\nPath=\nFontName=\nFontSize=\nWidth=abc\nHeight=0x2A\nTop=12 \nLeft=-\n");
    ProgramOptions read = readAll(IniFile(FileSystem::real(), folder / "s.INI"), 7, 8);
    EXPECT_EQ(read.TlkFolder, "");      // an empty folder is the current folder, no registry lookup
    EXPECT_EQ(read.LanguageFile, "0");
    EXPECT_EQ(read.FontName, "");       // the window keeps its face
    // Traced: an empty FontSize and Width=abc fall back to 9 and 500, Height=0x2A is read as
    // hexadecimal 42, the trailing space after 12 is ignored, and a lone minus sign keeps Left at
    // 8.
    EXPECT_EQ(read.FontSize, 9);
    EXPECT_EQ(read.Width, 500);
    EXPECT_EQ(read.Height, 42);
    EXPECT_EQ(read.Top, 12);
    EXPECT_EQ(read.Left, 8);
}

TEST(ProgramOptions, AKeyThatCannotBeWrittenLeavesTheWholeFileAsItWas)
{
    TempFolder folder;
    const std::string before = "[ProgramOption]\r\nPath=/old/\r\n";
    writeFile(folder / "talkwarden.INI", before);
    IniFile settings(FileSystem::real(), folder / "talkwarden.INI");
    ProgramOptions options;
    options.TlkFolder = "/games/";
    // A newline inside a value cannot be kept on one INI line, so the Language key cannot be
    // written.
    options.LanguageFile = "/odd\nfolder/english.ini";

    Result written = writeProgramOptions(settings, options);

    EXPECT_FALSE(written.ok());
    EXPECT_NE(written.reason().find("Language"), std::string::npos) << written.reason();
    // Even the Path key, which could be written, is not; the file keeps its old bytes.
    EXPECT_EQ(readFile((folder / "talkwarden.INI")), before);
}

TEST(ProgramOptions, SettingsFileBesideTheProgramWhenItsFolderCanBeWritten)
{
    TempFolder folder;
    // A folder with dots in its name, created so that it exists and can be written.
    std::filesystem::create_directory(folder / "my.tools.d");
    // Only the last extension of the program name is replaced by .INI. A name without one simply
    // gains it, and dots in folder names are left alone.
    EXPECT_EQ(settingsFilePath(FileSystem::real(), folder / "talkwarden"), folder / "talkwarden.INI");
    EXPECT_EQ(settingsFilePath(FileSystem::real(), folder / "talkwarden.bin"), folder / "talkwarden.INI");
    EXPECT_EQ(settingsFilePath(FileSystem::real(), folder / "talk.warden.exe"), folder / "talk.warden.INI");
    EXPECT_EQ(settingsFilePath(FileSystem::real(), folder / "my.tools.d/talkwarden"), folder / "my.tools.d/talkwarden.INI");
}

TEST(ProgramOptions, SettingsFileInTheUserConfigFolderOtherwise)
{
    TempFolder home;
    // The program's folder does not exist, so the settings cannot go beside it.
    const std::string program = home / "missing.folder/talkwarden.exe";
    ScopedVariable homeVariable("HOME", home.path().c_str());
    {
        ScopedVariable config("XDG_CONFIG_HOME", "/elsewhere/config");
        // An absolute XDG_CONFIG_HOME gives the settings folder directly.
        EXPECT_EQ(settingsFilePath(FileSystem::real(), program), "/elsewhere/config/talkwarden/talkwarden.INI");
    }
    {
        ScopedVariable config("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(settingsFilePath(FileSystem::real(), program), home / ".config/talkwarden/talkwarden.INI");
    }
    {
        ScopedVariable config("XDG_CONFIG_HOME", "relative/config");
        // A relative XDG_CONFIG_HOME is ignored, just like an unset one.
        EXPECT_EQ(settingsFilePath(FileSystem::real(), program), home / ".config/talkwarden/talkwarden.INI");
    }
}

} // namespace
} // namespace tw
