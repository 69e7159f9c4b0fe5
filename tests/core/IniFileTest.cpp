/*
 * Checks IniFile's reading and writing against real files in temporary folders. Reading is driven
 * by a table of file texts, and each is read through both readString and readInteger for the same
 * section and key, so every case checks both conversions. Writing is checked by comparing the
 * whole file text byte for byte after the write and then reading the values back through the same
 * IniFile. The cases cover line endings, case, blanks and quotes, and where a missing key or
 * section is placed. They also cover failures that must leave the file and its folder as they
 * were.
 */
#include "settings/IniFile.h"
#include "support/TempFolder.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace tw {
namespace {

using testing::fileExists;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

// Defaults that no case's file yields as a value, so a result equal to them shows the default was
// given.
constexpr std::string_view TextDefault = "<default>";
constexpr std::int32_t IntegerDefault = -77;

// One read case; the file, text and integer are compared for section Sec and key Key.
struct ReadCase {
    const char* what;
    std::optional<std::string_view> file; // nothing: no file at all
    std::string_view text;                // what readString("Sec", "Key") gives
    std::int32_t integer;                 // what readInteger("Sec", "Key") gives
};

// Integers are read as decimal, or as hexadecimal with 0x, 0X, $ or x, and must fit in 32 bits:
// 0XFFFFFFFF gives -1, while decimal 2147483648 and hexadecimal 0x100000000 give the default.
// Anything left after the digits, as in 12a, gives the default, though readString still returns
// the text. Quotes come off only when the first and last characters are the same quote. Sections
// and keys match whatever their case, and only the first matching ones count, so a later [SEC]
// holding Key is never reached.
const ReadCase ReadCases[] = {
    {"missing file", std::nullopt, TextDefault, IntegerDefault},
    {"missing section", "[Other]\r\nKey=5\r\n", TextDefault, IntegerDefault},
    {"missing key", "[Sec]\r\nKeys=5\r\nKe=6\r\n", TextDefault, IntegerDefault},
    {"empty value", "[Sec]\r\nKey=\r\n", "", IntegerDefault},
    {"blanks around key and value", "[Sec]\r\n \t Key \t=  \t 42 \t \r\n", "42", 42},
    {"blanks inside the value stay", "[Sec]\r\nKey= a \t b \r\n", "a \t b", IntegerDefault},
    {"case of section and key", "[sEC]\r\nkEY=3\r\n", "3", 3},
    {"key with a blank inside", "[Sec]\r\nKey Two=1\r\nKey=2\r\n", "2", 2},
    {"blanks around the section name", "[  Sec\t]\r\nKey=8\r\n", "8", 8},
    {"0x hexadecimal", "[Sec]\r\nKey=0x1A\r\n", "0x1A", 26},
    {"0X hexadecimal, all 32 bits", "[Sec]\r\nKey=0XFFFFFFFF\r\n", "0XFFFFFFFF", -1},
    {"$ hexadecimal", "[Sec]\r\nKey=$1A\r\n", "$1A", 26},
    {"x hexadecimal", "[Sec]\r\nKey=x1A\r\n", "x1A", 26},
    {"leading blank", "[Sec]\r\nKey= 12\r\n", "12", 12},
    {"trailing blank", "[Sec]\r\nKey=12 \r\n", "12", 12},
    {"plus sign", "[Sec]\r\nKey=+7\r\n", "+7", 7},
    {"minus zero", "[Sec]\r\nKey=-0\r\n", "-0", 0},
    {"lowest integer", "[Sec]\r\nKey=-2147483648\r\n", "-2147483648", -2147483647 - 1},
    {"0x alone", "[Sec]\r\nKey=0x\r\n", "0x", IntegerDefault},
    {"0x with a sign after it", "[Sec]\r\nKey=0x-5\r\n", "0x-5", IntegerDefault},
    {"above the integer range", "[Sec]\r\nKey=2147483648\r\n", "2147483648", IntegerDefault},
    {"hexadecimal above 32 bits", "[Sec]\r\nKey=0x100000000\r\n", "0x100000000", IntegerDefault},
    {"letters", "[Sec]\r\nKey=abc\r\n", "abc", IntegerDefault},
    {"digits then a letter", "[Sec]\r\nKey=12a\r\n", "12a", IntegerDefault},
    {"double quotes are taken off", "[Sec]\r\nKey=\"C:\\BG2\\\"\r\n", "C:\\BG2\\", IntegerDefault},
    {"single quotes, blanks inside kept", "[Sec]\r\nKey = ' a b ' \r\n", " a b ", IntegerDefault},
    {"a quoted integer", "[Sec]\r\nKey=\"12\"\r\n", "12", 12},
    {"empty quotes", "[Sec]\r\nKey=\"\"\r\n", "", IntegerDefault},
    {"quotes that do not match stay", "[Sec]\r\nKey=\"a'\r\n", "\"a'", IntegerDefault},
    {"a quote alone stays", "[Sec]\r\nKey=\"\r\n", "\"", IntegerDefault},
    {"only the outer quotes go", "[Sec]\r\nKey=\"a\" and \"b\"\r\n", "a\" and \"b", IntegerDefault},
    {"LF file", "[Other]\nKey=1\n[Sec]\nKey=2\n", "2", 2},
    {"CR LF file", "[Other]\r\nKey=1\r\n[Sec]\r\nKey=2\r\n", "2", 2},
    {"lone CR file", "[Other]\rKey=1\r[Sec]\rKey=2\r", "2", 2},
    {"line ends mixed", "[Other]\nKey=1\r[Sec]\r\nKey=2\rOther=3", "2", 2},
    {"last line without a line break", "[Sec]\r\nKey=9", "9", 9},
    {"a comment never matches", "[Sec]\r\n;Key=1\r\n  ; Key=2\r\nKey=3\r\n", "3", 3},
    {"a line without = is ignored", "[Sec]\r\nKey\r\nKey=4\r\n", "4", 4},
    {"a key before any section is ignored", "Key=1\r\n[Sec]\r\nOther=2\r\n", TextDefault, IntegerDefault},
    {"the first key wins", "[Sec]\r\nKey=1\r\nkey=2\r\n", "1", 1},
    {"the first section wins", "[Sec]\r\nOther=1\r\n[Other]\r\n[SEC]\r\nKey=2\r\n", TextDefault, IntegerDefault},
    {"the value runs to the end of the line", "[Sec]\r\nKey=a=b;c\r\n", "a=b;c", IntegerDefault},
    {"a UTF-8 mark before the first section", "\xEF\xBB\xBF[Sec]\r\nKey=6\r\n", "6", 6},
};

// Each case gets its own folder, so no file is left over from the case before.
TEST(IniFileRead, FollowsTheIniRules)
{
    for (const ReadCase& c : ReadCases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        if (c.file)
            writeFile(folder / "test.ini", *c.file);
        IniFile ini(FileSystem::real(), folder / "test.ini");
        EXPECT_EQ(ini.readString("Sec", "Key", TextDefault), c.text);
        EXPECT_EQ(ini.readInteger("Sec", "Key", IntegerDefault), c.integer);
    }
}

// The second read sees the rewritten file, so values are not kept between calls.
TEST(IniFileRead, GoesToTheFileEveryTime)
{
    TempFolder folder;
    IniFile ini(FileSystem::real(), folder / "test.ini");
    writeFile((folder / "test.ini"), "[Sec]\r\nKey=first\r\n");
    EXPECT_EQ(ini.readString("Sec", "Key", ""), "first");
    writeFile((folder / "test.ini"), "[Sec]\r\nKey=second\r\n");
    EXPECT_EQ(ini.readString("Sec", "Key", ""), "second");
}

TEST(IniFileRead, AFolderInPlaceOfTheFileGivesTheDefault)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "test.ini");
    // A folder at the file's path reads like a missing file and gives the default.
    EXPECT_EQ(IniFile(FileSystem::real(), folder / "test.ini").readString("Sec", "Key", "fallback"), "fallback");
}

TEST(IniFileWrite, ReplacesOnlyItsOwnLine)
{
    TempFolder folder;
    const std::string before =
        "; settings\r\n"
        "[Other]\r\n"
        "Width=1\r\n"
        "\r\n"
        "[ProgramOption]\r\n"
        "Path=C:\\old\\\r\n"
        "  WIDTH  =  640  \r\n"
        "; Width=2\r\n"
        "Height=480\r\n"
        "[Third]\r\n"
        "Width=3";
    writeFile(folder / "s.ini", before);
    IniFile ini(FileSystem::real(), folder / "s.ini");

    // The section is named in another case than the file's, and only the ProgramOption line is
    // changed.
    ASSERT_TRUE(ini.writeString("programoption", "Width", "-800").ok());

    std::string expected = before;
    // 17 is the length of "  WIDTH  =  640  ". Its first 10 characters, up to and including '=',
    // stay, and the 7 after it give way to the new value. The comment line, the Width keys in
    // other sections and the line endings are untouched.
    expected.replace(expected.find("  WIDTH  =  640  "), 17, "  WIDTH  =-800");
    EXPECT_EQ(readFile((folder / "s.ini")), expected);
    EXPECT_EQ(ini.readInteger("ProgramOption", "Width", 0), -800);
}

TEST(IniFileWrite, KeepsTheFilesSpellingOfKeyAndSectionUpToTheEqualsSign)
{
    struct Case {
        const char* what;
        std::string_view section;
        std::vector<IniValue> values;
        std::string_view before;
        std::string_view after;
    };
    const Case cases[] = {
        {"lower-case key and section", "ProgramOption", {{"Path", "/games/"}},
         "[programoption]\r\npath=C:\\old\\\r\nFontSize=9\r\n",
         "[programoption]\r\npath=/games/\r\nFontSize=9\r\n"},
        {"upper-case key, blanks around the '='", "ProgramOption", {{"FontSize", "12"}},
         "[PROGRAMOPTION]\n  FONTSIZE \t=  9  \nTop=1\n",
         "[PROGRAMOPTION]\n  FONTSIZE \t=12\nTop=1\n"},
        {"a key with a blank and an empty value", "ProgramOption", {{"Language Number", "1"}},
         "[ProgramOption]\rlanguage NUMBER=\r", "[ProgramOption]\rlanguage NUMBER=1\r"},
        {"the tools section, several keys at once", "Tools",
         {{"ReferenceTable", "/en/dialog.tlk"}, {"ListOpen", "1"}, {"ListLeft", "5"}},
         "[ tools ]\r\nreferencetable = old\r\nLISTOPEN=0\r\n",
         "[ tools ]\r\nreferencetable =/en/dialog.tlk\r\nLISTOPEN=1\r\nListLeft=5\r\n"},
        {"an added key as the program spells it", "ProgramOption", {{"Height", "480"}},
         "[programoption]\nwidth=640\n", "[programoption]\nwidth=640\nHeight=480\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        writeFile(folder / "s.ini", c.before);
        IniFile ini(FileSystem::real(), folder / "s.ini");

        // writeStrings sets several keys of one section in one call; a key the section lacks is
        // added in the program's spelling after the section's last key.
        ASSERT_TRUE(ini.writeStrings(c.section, c.values).ok());

        EXPECT_EQ(readFile(folder / "s.ini"), c.after);
        // Each value written reads back through the program's spelling of section and key.
        for (const IniValue& value : c.values)
            EXPECT_EQ(ini.readString(c.section, value.key, "missing"), value.value);
    }
}

TEST(IniFileWrite, AddsAMissingKeyAfterTheLastKeyOfItsSection)
{
    TempFolder folder;
    writeFile(folder / "s.ini", "[A]\r\nx=1\r\nnot a key\r\ny=2\r\n\r\n; x=about B\r\n[B]\r\nz=3\r\n");
    IniFile ini(FileSystem::real(), folder / "s.ini");

    // The new key goes after y=2, the last key line of [A]. The line without '=' does not end the
    // section, and the blank line and the comment before [B] stay after the new key.
    ASSERT_TRUE(ini.writeString("a", "New Key", "value").ok());

    EXPECT_EQ(readFile((folder / "s.ini")), "[A]\r\nx=1\r\nnot a key\r\ny=2\r\nNew Key=value\r\n\r\n; x=about B\r\n[B]\r\nz=3\r\n");
}

TEST(IniFileWrite, AddsAKeyToASectionWithoutKeysAtTheEndOfTheFile)
{
    TempFolder folder;
    writeFile(folder / "s.ini", "[A]\nx=1\n[B]");
    IniFile ini(FileSystem::real(), folder / "s.ini");

    // [B] is the last line and has no line break, so one in the file's LF ending is added before
    // the new key.
    ASSERT_TRUE(ini.writeString("B", "k", "v").ok());

    EXPECT_EQ(readFile((folder / "s.ini")), "[A]\nx=1\n[B]\nk=v\n");
}

TEST(IniFileWrite, AppendsAMissingSectionInTheFileLineEnding)
{
    struct Case {
        const char* what;
        std::string_view before;
        std::string_view after;
    };
    const Case cases[] = {
        {"CR LF", "[A]\r\nx=1\r\n", "[A]\r\nx=1\r\n[New]\r\nKey=v\r\n"},
        {"LF", "[A]\nx=1\n", "[A]\nx=1\n[New]\nKey=v\n"},
        {"LF, no line break at the end", "[A]\nx=1", "[A]\nx=1\n[New]\nKey=v\n"},
        {"no line break at all", "; only", "; only\r\n[New]\r\nKey=v\r\n"},
        {"empty file", "", "[New]\r\nKey=v\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        writeFile(folder / "s.ini", c.before);
        IniFile ini(FileSystem::real(), folder / "s.ini");
        // A section the file lacks is appended at the end with the file's line ending. A missing
        // break at the end is added first, and with no line break to copy, as in an empty file, CR
        // LF is used.
        ASSERT_TRUE(ini.writeString("New", "Key", "v").ok());
        EXPECT_EQ(readFile((folder / "s.ini")), c.after);
    }
}

TEST(IniFileWrite, ALoneCrEndsALineAsCrLfDoes)
{
    struct Case {
        const char* what;
        std::string_view before;
        std::string_view key;
        std::string_view after;
    };
    const Case cases[] = {
        {"in place, lone CR file", "[ProgramOption]\rPath=old\rWidth=5\r", "Path",
         "[ProgramOption]\rPath=new\rWidth=5\r"},
        {"added, lone CR file", "[ProgramOption]\rPath=old\r\r[Other]\r", "Language",
         "[ProgramOption]\rPath=old\rLanguage=new\r\r[Other]\r"},
        // A last line that ends in a CR alone keeps it, and the key added after it takes the
        // file's own line ending (found by fuzzing: the value was once read as "x\r").
        {"added after a lone CR, CR LF file", "[ProgramOption]\r\nLanguage=x\r", "Path",
         "[ProgramOption]\r\nLanguage=x\rPath=new\r\n"},
        {"added after a lone CR, LF file", "[ProgramOption]\nLanguage=x\r", "Path",
         "[ProgramOption]\nLanguage=x\rPath=new\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        writeFile(folder / "s.ini", c.before);
        IniFile ini(FileSystem::real(), folder / "s.ini");
        // The other key is read before writing so the test can check that the write leaves its
        // value unchanged.
        const std::string other = c.key == "Path" ? "Language" : "Path";
        const std::string otherBefore = ini.readString("ProgramOption", other, "missing");

        ASSERT_TRUE(ini.writeString("ProgramOption", c.key, "new").ok());

        EXPECT_EQ(readFile((folder / "s.ini")), c.after);
        EXPECT_EQ(ini.readString("ProgramOption", c.key, "missing"), "new");
        EXPECT_EQ(ini.readString("ProgramOption", other, "missing"), otherBefore);
    }
}

TEST(IniFileWrite, CreatesTheFileAndItsFolders)
{
    TempFolder folder;
    IniFile ini(FileSystem::real(), folder / "config/talkwarden/talkwarden.INI");

    // Writing to a path whose folders do not exist creates them, and a new file's line ending is
    // CR LF.
    ASSERT_TRUE(ini.writeString("ProgramOption", "Path", "").ok());
    ASSERT_TRUE(ini.writeString("ProgramOption", "Language Number", "0").ok());

    EXPECT_EQ(readFile((folder / "config/talkwarden/talkwarden.INI")), "[ProgramOption]\r\nPath=\r\nLanguage Number=0\r\n");
    // An empty value reads back as empty, not as the default.
    EXPECT_EQ(ini.readString("ProgramOption", "Path", "0"), "");
}

TEST(IniFileWrite, AFolderInPlaceOfTheFileIsReported)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "s.ini");
    writeFile(folder / "s.ini/inside", "kept");
    IniFile ini(FileSystem::real(), folder / "s.ini");

    // A folder at the file's path makes the write fail with a reason naming the path, and the
    // folder and its contents are left alone.
    Result written = ini.writeString("Sec", "Key", "v");

    EXPECT_FALSE(written.ok());
    EXPECT_NE(written.reason().find((folder / "s.ini")), std::string::npos) << written.reason();
    EXPECT_TRUE(std::filesystem::is_directory((folder / "s.ini")));
    EXPECT_EQ(readFile(folder / "s.ini/inside"), "kept");
}

TEST(IniFileWrite, AFileInPlaceOfItsFolderIsReported)
{
    TempFolder folder;
    writeFile(folder / "plain", "kept");
    // A plain file standing where a folder of the path should be makes the write fail, and that
    // file is left as it was.
    Result written = IniFile(FileSystem::real(), folder / "plain/s.ini").writeString("Sec", "Key", "v");
    EXPECT_FALSE(written.ok());
    EXPECT_FALSE(written.reason().empty());
    EXPECT_EQ(readFile(folder / "plain"), "kept");
}

TEST(IniFileWrite, AFailedReplaceLeavesTheFileAsItWas)
{
    TempFolder folder;
    const std::string before = "[Sec]\r\nKey=old\r\n";
    writeFile(folder / "s.ini", before);
    IniFile ini(FileSystem::real(), folder / "s.ini");
    // Another holder of the file's lock keeps it from being replaced.
    int holder = ::open((folder / "s.ini").c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    // The lock is exclusive and taken without waiting, and the holder stays open across the write.
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);

    Result written = ini.writeString("Sec", "Key", "new");

    ::close(holder);
    EXPECT_FALSE(written.ok());
    EXPECT_FALSE(written.reason().empty());
    // After the failed write the file holds its old text and the folder holds only s.ini, so no
    // temporary file is left behind.
    EXPECT_EQ(readFile((folder / "s.ini")), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "a temporary file was left";
}

TEST(IniFileWrite, AValueWithALineBreakIsRefusedAndChangesNothing)
{
    TempFolder folder;
    const std::string before = "[Sec]\r\nKey=old\r\n";
    writeFile(folder / "s.ini", before);
    IniFile ini(FileSystem::real(), folder / "s.ini");

    // A value holding CR LF, LF or a lone CR is refused before anything is written.
    EXPECT_FALSE(ini.writeString("Sec", "Key", "a\r\n[Injected]").ok());
    EXPECT_FALSE(ini.writeString("Sec", "Key", "a\nb").ok());
    EXPECT_EQ(readFile((folder / "s.ini")), before);

    IniFile fresh(FileSystem::real(), folder / "none.ini");
    // The refusal also holds for a path with no file yet, and no file is created there.
    EXPECT_FALSE(fresh.writeString("Sec", "Key", "x\ry").ok());
    EXPECT_FALSE(fileExists((folder / "none.ini")));
}

} // namespace
} // namespace tw
