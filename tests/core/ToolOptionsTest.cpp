/*
 * Checks that readToolOptions and writeToolOptions keep the tool options in a [Tools] section of
 * an IniFile on disk. A read yields nothing when the file or the section is missing, and it fills
 * absent keys with defaults. A write appends the section after the existing ones with CRLF line
 * ends and leaves unset options out.
 */
#include "settings/ToolOptions.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

TEST(ToolOptions, NoSectionNoOptionsAndTheKeysOfOneAreReadWithTheirDefaults)
{
    TempFolder folder;
    IniFile settings(FileSystem::real(), folder / "talkwarden.INI");
    EXPECT_EQ(readToolOptions(settings), std::nullopt); // no file
    // A section name inside a comment line does not count, so the [ProgramOption] section alone
    // gives no options.
    writeFile((folder / "talkwarden.INI"), "[ProgramOption]\r\nPath=0\r\n; [Tools] in a comment is no section\r\n");
    EXPECT_EQ(readToolOptions(settings), std::nullopt);

    // The section name is matched regardless of letter case, and a value that is not a number
    // reads as 0 here.
    writeFile((folder / "talkwarden.INI"), "[ProgramOption]\r\nPath=0\r\n[tools]\r\nListOpen=1\r\nListWidth=abc\r\n");
    const std::optional<ToolOptions> read = readToolOptions(settings);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ListOpen, 1);
    EXPECT_EQ(read->ListWidth, 0);
    EXPECT_EQ(read->ReferenceTable, "");
}

TEST(ToolOptions, WritesItsSectionAfterTheOthersAndReadsItBack)
{
    TempFolder folder;
    IniFile settings(FileSystem::real(), folder / "talkwarden.INI");
    writeFile((folder / "talkwarden.INI"), "[ProgramOption]\r\nPath=/game/\r\n");
    // The fields in order are the table, code page, open flag, left, top, width, height, no
    // spelling language, the two check flags and the pane layout.
    const ToolOptions written {"/game/english/dialog.tlk", 1252, 1, -20, 30, 400, 500, std::nullopt, 1, 1,
                              "400,200,100,80;300,400;120,80"};
    ASSERT_TRUE(writeToolOptions(settings, written).ok());
    // The unset spelling language writes no key at all, so it is missing between ListHeight and
    // FlagsFollowEntry.
    EXPECT_EQ(readFile((folder / "talkwarden.INI")),
              "[ProgramOption]\r\nPath=/game/\r\n[Tools]\r\nReferenceTable=/game/english/dialog.tlk\r\n"
              "ReferenceCodePage=1252\r\nListOpen=1\r\nListLeft=-20\r\nListTop=30\r\nListWidth=400\r\n"
              "ListHeight=500\r\nFlagsFollowEntry=1\r\nCheckUntranslated=1\r\n"
              "ListPanes=400,200,100,80;300,400;120,80\r\n");
    const std::optional<ToolOptions> read = readToolOptions(settings);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ReferenceTable, written.ReferenceTable);
    EXPECT_EQ(read->ReferenceCodePage, 1252);
    EXPECT_EQ(read->ListLeft, -20);
    EXPECT_EQ(read->ListHeight, 500);
    EXPECT_EQ(read->SpellingLanguage, std::nullopt);
    EXPECT_EQ(read->FlagsFollowEntry, 1);
    EXPECT_EQ(read->CheckUntranslated, 1);
    EXPECT_EQ(read->ListPanes, written.ListPanes);
}

TEST(ToolOptions, TheSpellingLanguageIsWrittenOnceChosen)
{
    TempFolder folder;
    IniFile settings(FileSystem::real(), folder / "talkwarden.INI");
    ToolOptions options;
    options.SpellingLanguage = "fr";
    // No settings file exists yet, and writing must create it for the read below to succeed.
    ASSERT_TRUE(writeToolOptions(settings, options).ok());
    EXPECT_EQ(readToolOptions(settings)->SpellingLanguage, "fr");
    // None, chosen after a language, is kept as an empty value and read as never chosen.
    options.SpellingLanguage = "";
    ASSERT_TRUE(writeToolOptions(settings, options).ok());
    EXPECT_NE(readFile(folder / "talkwarden.INI").find("\r\nSpellingLanguage=\r\n"), std::string::npos);
    EXPECT_EQ(readToolOptions(settings)->SpellingLanguage, std::nullopt);
}

} // namespace
} // namespace tw
