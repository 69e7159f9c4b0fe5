/*
 * Tests PAT files: records of an entry number and a text length, each 32-bit little-endian,
 * followed by the text bytes. Export writes the marked entries in ascending order and clears their
 * marks. Import applies records in file order, marks each entry it names, and refuses a whole file
 * that is cut short or names an entry beyond the table.
 */
#include "patch/PatchFile.h"
#include "support/LoadedSession.h"
#include "support/PatchBytes.h"
#include "support/TableBuilder.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tw {
namespace {

using testing::patchRecord;
using testing::readFile;
using testing::TableBuilder;
using testing::TempFolder;
using testing::writeFile;

TableBuilder numbered(std::uint32_t count)
{
    TableBuilder builder;
    for (std::uint32_t i = 0; i < count; ++i)
        builder.add("text " + std::to_string(i));
    return builder;
}

TEST(PatchRecord, LaysOutNumberLengthAndBytesLittleEndian)
{
    // 1234 is 0x04D2, giving D2 04 00 00, and the length 3 gives 03 00 00 00. The length of 11
    // keeps the zero bytes in the literal.
    EXPECT_EQ(patchRecord(1234, "abc"), std::string("\xD2\x04\x00\x00\x03\x00\x00\x00" "abc", 11));
}

TEST(PatchFile, ExportWritesMarkedEntriesAscendingAndClearsTheirMarks)
{
    TempFolder folder;
    TalkTable table;
    // 1300 entries, so that entry 1234 exists.
    numbered(1300).loadInto(table);
    table.ReplaceEntryText(1234, "abc");
    table.ReplaceEntryText(3, "line\r\nbreak");
    table.ReplaceEntryText(1234, "abc"); // changed twice, exported once

    ASSERT_TRUE(exportPatch(FileSystem::real(), table, folder / "out.pat").ok());

    // Entry 3 comes before entry 1234 though it was changed after it.
    EXPECT_EQ(readFile(folder / "out.pat"), patchRecord(3, "line\r\nbreak") + patchRecord(1234, "abc"));
    EXPECT_EQ(table.PatchMark(3), 0);
    EXPECT_EQ(table.PatchMark(1234), 0);
}

TEST(PatchFile, ExportWithNothingMarkedReplacesTheFileWithAnEmptyOne)
{
    TempFolder folder;
    writeFile(folder / "out.pat", "previous contents");
    TalkTable table;
    numbered(3).loadInto(table);

    ASSERT_TRUE(exportPatch(FileSystem::real(), table, folder / "out.pat").ok());
    EXPECT_EQ(readFile(folder / "out.pat"), "");
}

TEST(PatchFile, ExportThatCannotBeWrittenKeepsMarksAndTheExistingFile)
{
    TempFolder folder;
    TalkTable table;
    numbered(3).loadInto(table);
    table.ReplaceEntryText(1, "changed");

    // The first path has no folder and the second names a folder. Both fail, with the marks kept
    // and the folder left in place.
    Result noFolder = exportPatch(FileSystem::real(), table, folder / "missing/out.pat");
    std::filesystem::create_directory(folder / "folder.pat");
    Result aFolder = exportPatch(FileSystem::real(), table, folder / "folder.pat");

    EXPECT_FALSE(noFolder.ok());
    EXPECT_FALSE(aFolder.ok());
    EXPECT_NE(aFolder.reason().find("folder"), std::string::npos) << aFolder.reason();
    EXPECT_EQ(table.PatchMark(1), 1);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "folder.pat"));
}

TEST(PatchFile, ImportAppliesRecordsInFileOrderAndMarksThem)
{
    testing::LoadedSession game(numbered(4)); // "text 0" .. "text 3", 6 bytes each
    const TalkTable& table = game.session.table();
    writeFile(game.folder / "in.pat",
              patchRecord(2, "second") + patchRecord(1, "x") + patchRecord(1, "longer one") + patchRecord(3, "text 3"));

    ASSERT_TRUE(game.session.importPatch(game.folder / "in.pat").ok());

    EXPECT_EQ(table.textBytes(1), "longer one");
    EXPECT_EQ(table.textBytes(2), "second");
    EXPECT_EQ(table.textBytes(3), "text 3");
    // The second record for entry 1 starts from the first one's length: 6 -> 1 -> 10, so +4 in all.
    EXPECT_EQ(table.entry(2).textOffset(), 12u + 4u);
    EXPECT_EQ(table.entry(3).textOffset(), 18u + 4u);
    EXPECT_EQ(table.PatchMark(0), 0);
    EXPECT_EQ(table.PatchMark(1), 1);
    // Open PAT marks every entry it names, also one whose text it did not change; but only the
    // entries whose texts differ from the table as read are changed.
    EXPECT_EQ(table.PatchMark(3), 1);
    // Entries 1 and 2 now differ from the table as read; entry 3 got back its own text.
    EXPECT_EQ(game.session.changedEntryCount(), 2u);
}

TEST(PatchFile, ExportThenImportRestoresEveryTextByteForByte)
{
    TempFolder folder;
    TalkTable table;
    numbered(5).loadInto(table);
    // The explicit length of 15 keeps the NUL byte and the three bytes after it.
    table.ReplaceEntryText(4, std::string("crlf\r\nand \xE9\0nul", 15));
    table.ReplaceEntryText(0, "lf\nonly");
    ASSERT_TRUE(exportPatch(FileSystem::real(), table, folder / "round.pat").ok());

    testing::LoadedSession game(numbered(5));
    ASSERT_TRUE(game.session.importPatch(folder / "round.pat").ok());
    const TalkTable& other = game.session.table();

    for (std::uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(other.textBytes(i), table.textBytes(i));
        EXPECT_EQ(other.entry(i).textOffset(), table.entry(i).textOffset());
    }
    EXPECT_EQ(other.PatchMark(0), 1);
    EXPECT_EQ(other.PatchMark(4), 1);
    EXPECT_EQ(other.PatchMark(2), 0);
}

TEST(PatchFile, RefusedFilesChangeNothing)
{
    const std::string good = patchRecord(0, "fine");
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"cut in a record's numbers", good + patchRecord(1, "ok").substr(0, 5), "cut short"},
        {"cut in a record's text", good + patchRecord(1, "longer").substr(0, 12), "cut short"},
        {"entry not below the count", good + patchRecord(3, "beyond"), "names entry 3"},
        {"entry far beyond", patchRecord(0xFFFFFFFFu, ""), "names entry 4294967295"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::LoadedSession game(numbered(3));
        const TalkTable& table = game.session.table();
        writeFile(game.folder / "bad.pat", c.bytes);

        Result result = game.session.importPatch(game.folder / "bad.pat");

        EXPECT_EQ(result.kind(), ResultKind::Refused);
        EXPECT_NE(result.reason().find(c.reason), std::string::npos) << result.reason();
        // Entry 0's valid record is not applied either: a refused file changes no text and no
        // mark.
        EXPECT_EQ(table.textBytes(0), "text 0");
        EXPECT_EQ(table.PatchMark(0), 0);
    }
}

TEST(PatchFile, EmptyPatchIsValidAndAnEmptyTableTakesOnlyThat)
{
    TempFolder folder;
    writeFile(folder / "empty.pat", "");
    writeFile(folder / "one.pat", patchRecord(0, "a"));
    // A session with no table loaded takes an empty patch, refuses any record and reports a
    // missing file as not found.
    TableSession session(FileSystem::real(), codePage(CodePageId::Windows1252));

    EXPECT_TRUE(session.importPatch(folder / "empty.pat").ok());
    EXPECT_EQ(session.importPatch(folder / "one.pat").kind(), ResultKind::Refused);
    EXPECT_EQ(session.importPatch(folder / "missing.pat").kind(), ResultKind::NotFound);
}

} // namespace
} // namespace tw
