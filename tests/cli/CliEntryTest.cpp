// append, set and trim on a game folder, info --entry and find --sound: the bytes they write, and
// their refusals, which name the value and leave the folder as it was.
#include "CliRun.h"
#include "support/RecordBytes.h"
#include "support/TableBuilder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tw::testing {
namespace {

using namespace std::string_literals;

// Entries 0 and 3 of the builder's table have the sound ABCDEFGH and DEFGHIJK.
const TableBuilder Game = numberedTable(4);
// The four texts "text 0" to "text 3" are 6 bytes each, so the first appended text begins at
// offset 24 in the text section.
const std::uint32_t TextsEnd = 4 * 6;

// Builds the fields of one record; volume and pitch default to 0.
EntryFields fields(std::uint16_t flags, std::string_view sound, std::uint32_t volume = 0, std::uint32_t pitch = 0)
{
    EntryFields result;
    result.setFlags(flags);
    result.setSound(sound);
    result.setVolume(volume);
    result.setPitch(pitch);
    return result;
}

// The record only gets its offset and length; its text bytes are appended after the records by the
// caller.
TalkEntry record(std::uint32_t offset, std::string_view text, const EntryFields& given)
{
    TalkEntry entry = emptyRecord(offset, given);
    entry.setTextLength(static_cast<std::uint32_t>(text.size()));
    return entry;
}

class CliEntries : public ::testing::Test {
protected:
    // Every test starts from the four-entry table as dialog.tlk in a fresh folder.
    CliEntries() { writeFile(folder / "dialog.tlk", Game.fileBytes()); }

    std::string table() const { return readFile(folder / "dialog.tlk"); }
    // An untouched folder also lacks dialog.bak, which shows that no write happened at all.
    void expectUntouched() const
    {
        EXPECT_EQ(table(), Game.fileBytes());
        EXPECT_FALSE(fileExists(folder / "dialog.bak"));
    }

    TempFolder folder;
};

TEST_F(CliEntries, AppendWritesConsecutiveEntriesAndPrintsTheirNumbers)
{
    // The second text "-" is read from standard input, here "Bye\r\n"; the new entries follow the
    // four existing ones as 4 and 5.
    CliOutcome appended = runCli({"append", folder.path(), "--text", "Hello <CHARNAME>", "--sound", "greet01",
                                  "--text", "-", "--sound", "bye"},
                                 {}, "Bye\r\n");
    ASSERT_EQ(appended.status, 0) << appended.err;
    EXPECT_EQ(appended.out, "4\n5\n");
    // The text with <CHARNAME> gets flag 8 besides 1 and 2, and the sound is stored in upper case.
    const TalkEntry hello = record(TextsEnd, "Hello <CHARNAME>", fields(1 | 2 | 8, "GREET01"));
    // "Hello <CHARNAME>" is 16 bytes, so the second text begins at 24 + 16 = 40.
    const TalkEntry bye = record(TextsEnd + 16, "Bye\r\n", fields(1 | 2, "BYE"));
    // Both records follow the old ones, and their texts are appended in order at the end of the
    // file.
    const std::string written = withRecordsAppended(Game.fileBytes(), {hello, bye}) + "Hello <CHARNAME>Bye\r\n";
    EXPECT_EQ(table(), written);
    EXPECT_EQ(readFile(folder / "dialog.bak"), Game.fileBytes());

    // With --reuse an entry of that text and sound (in any case) is used, and a new one appended.
    CliOutcome reused = runCli({"append", folder.path(), "--reuse", "--text", "Hello <CHARNAME>", "--sound",
                                "Greet01", "--text", "text 1", "--sound", "", "--text", "text 0", "--sound", "X"});
    ASSERT_EQ(reused.status, 0) << reused.err;
    EXPECT_EQ(reused.out, "4\n1\n6\n"); // entry 0 plays another sound
    // The backup now holds the table as it was just before this second write.
    EXPECT_EQ(readFile(folder / "dialog.bak"), written);

    CliOutcome allReused = runCli({"append", folder.path(), "--reuse", "--text", "text 2"});
    ASSERT_EQ(allReused.status, 0) << allReused.err;
    EXPECT_EQ(allReused.out, "2\n");
    // When every text is reused, no file is written, and the backup from the previous run remains.
    EXPECT_EQ(readFile(folder / "dialog.bak"), written); // nothing written
}

TEST_F(CliEntries, SetChangesTheGivenFieldsAndKeepsTheOthers)
{
    // 0x8104 is 33028; the printed flags name the standard message bit 4 and report the rest,
    // 33024, as other bits. The largest 32-bit volume is accepted.
    CliOutcome set = runCli({"set", folder.path(), "3", "--sound", "vo_3", "--flags", "0x8104", "--volume",
                             "4294967295", "--text", "longer text 3"});
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_NE(set.out.find("Flags: 33028 (standard message, other bits 33024)"), std::string::npos) << set.out;
    TableBuilder changed = Game;
    changed.texts[3] = "longer text 3";
    // The expected bytes come from the table with the longer text 3, and then record 3 is patched
    // with the changed fields.
    std::string expected = changed.fileBytes();
    TalkEntry entry = recordIn(expected, 3);
    EntryFields edited = EntryFields::of(entry);
    edited.setSound("VO_3");
    edited.setFlags(0x8104);
    edited.setVolume(4294967295u);
    edited.putInto(entry); // the pitch stays as it was
    // Record n lies at HeaderSize + n * EntrySize, so record 3 is overwritten in place.
    expected.replace(HeaderSize + 3 * EntrySize, EntrySize, reinterpret_cast<const char*>(&entry), EntrySize);
    EXPECT_EQ(table(), expected);

    // Setting the pitch to the value it already has changes nothing. The status is 0, a notice
    // goes to stderr, and the backup from the first set stays.
    CliOutcome again = runCli({"set", folder.path(), "3", "--pitch", std::to_string(EntryFields::of(entry).pitch())});
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(again.err.find("nothing was written"), std::string::npos);
    EXPECT_EQ(readFile(folder / "dialog.bak"), Game.fileBytes());
}

TEST_F(CliEntries, TrimRemovesTheEmptyEntriesAtTheEnd)
{
    // The table gets two empty entries after the four of Game.
    const TableBuilder withEmpty = TableBuilder(Game).add("").add("");
    writeFile(folder / "dialog.tlk", withEmpty.fileBytes());
    CliOutcome trimmed = runCli({"trim", folder.path()});
    ASSERT_EQ(trimmed.status, 0) << trimmed.err;
    EXPECT_EQ(trimmed.out, "Removed 2 empty entries at the end; the table has 4 entries.\n");
    // Trimming both empty entries gives back exactly the bytes of Game.
    EXPECT_EQ(table(), Game.fileBytes());

    CliOutcome none = runCli({"trim", folder.path()});
    EXPECT_EQ(none.status, 0);
    // A second trim finds nothing to remove and writes nothing, so the backup still holds the
    // table with the empty entries.
    EXPECT_NE(none.err.find("nothing was written"), std::string::npos);
    EXPECT_EQ(readFile(folder / "dialog.bak"), withEmpty.fileBytes());
}

TEST_F(CliEntries, AppendAndTrimChangeTheFemaleTableBesideToo)
{
    // The female table has four entries; entry 2 is empty.
    const TableBuilder female = TableBuilder().add("Text 0").add("Texte 1").add("").add("T3");
    writeFile(folder / "dialogF.tlk", female.fileBytes());
    CliOutcome appended = runCli({"append", folder.path(), "--text", "Hi", "--sound", "greet01"});
    ASSERT_EQ(appended.status, 0) << appended.err;
    EXPECT_EQ(readFile(folder / "dialogF.tlk"),
              withRecordsAppended(female.fileBytes(), {record(15, "Hi", fields(1 | 2, "GREET01"))}) + "Hi");
    EXPECT_EQ(readFile(folder / "dialogF.bak"), female.fileBytes());

    // The last entry is empty in both tables, the one before only in dialog.tlk.
    writeFile(folder / "dialog.tlk", TableBuilder(Game).add("").add("").fileBytes());
    writeFile(folder / "dialogF.tlk", TableBuilder(female).add("ihr").add("").fileBytes());
    CliOutcome trimmed = runCli({"trim", folder.path()});
    ASSERT_EQ(trimmed.status, 0) << trimmed.err;
    EXPECT_EQ(trimmed.out, "Removed 1 empty entries at the end; the table has 5 entries.\n");
    EXPECT_EQ(readFile(folder / "dialogF.tlk"), TableBuilder(female).add("ihr").fileBytes());
}

TEST_F(CliEntries, BadInputIsRefusedNamingTheValueAndChangesNothing)
{
    const struct {
        std::vector<std::string> arguments;
        std::string named;
    } cases[] = {
        {{"append", folder.path(), "--text", "x", "--sound", "TOOLONG99"}, "\"TOOLONG99\""},
        {{"append", folder.path(), "--text", "x", "--sound", "A*B"}, "\"A*B\""},
        {{"append", folder.path(), "--text", "a", "--text", "b", "--text", "c", "--sound", "A", "--sound", "B"},
         "2 times for 3 texts"},
        {{"append", folder.path(), "--text", "-", "--text", "-"}, "one text only"},
        {{"append", folder.path(), "--text", "\u20AC\u4E00"}, "U+4E00"},
        {{"set", folder.path(), "4", "--volume", "1"}, "no entry 4"},
        {{"set", folder.path(), "1", "--flags", "65536"}, "--flags 65536"},
        {{"set", folder.path(), "1", "--volume", "4294967296"}, "--volume 4294967296"},
        {{"set", folder.path(), "1", "--pitch", "-1"}, "--pitch -1"},
        {{"set", folder.path(), "1", "--sound", "a b"}, "\"a b\""},
        {{"set", folder.path(), "99999999999"}, "99999999999"},
    };
    // Every case must fail with status 2, name the value in its message, and leave the folder
    // unwritten.
    for (const auto& c : cases) {
        CliOutcome refused = runCli(c.arguments);
        EXPECT_EQ(refused.status, 2) << c.arguments[1 + 2];
        EXPECT_NE(refused.err.find(c.named), std::string::npos) << refused.err;
        expectUntouched();
    }
}

TEST_F(CliEntries, FemaleEditsDialogFTlkAloneAsTheCommandEditsDialogTlk)
{
    // The female table, with empty entries at the end for trim.
    const TableBuilder female = TableBuilder().add("sie 0").add("ihr 1").add("").add("sie 3").add("").add("");
    // Each edit is written without the folder, which withFolder puts in as the second argument.
    const std::vector<std::vector<std::string>> edits = {
        {"append", "--text", "Sie <CHARNAME>", "--sound", "f01", "--text", "zwei"},
        {"set", "1", "--text", "ihre 1", "--flags", "3", "--sound", "VF1"},
        {"trim"},
    };
    for (const std::vector<std::string>& edit : edits) {
        SCOPED_TRACE(edit[0]);
        // Both folders are made anew for each edit, so one edit never sees another's files.
        TempFolder pair;
        writeFile(pair / "dialog.tlk", Game.fileBytes());
        writeFile(pair / "dialogF.tlk", female.fileBytes());
        // The same edit of a folder whose dialog.tlk is the female table gives the bytes expected.
        TempFolder alone;
        writeFile(alone / "dialog.tlk", female.fileBytes());
        const auto withFolder = [&](const std::string& folderPath, std::vector<std::string> more) {
            std::vector<std::string> arguments = {edit[0], folderPath};
            arguments.insert(arguments.end(), edit.begin() + 1, edit.end());
            arguments.insert(arguments.end(), more.begin(), more.end());
            return arguments;
        };

        // The --female edit of the pair is compared with the same command run on a folder whose
        // dialog.tlk is the female table.
        const CliOutcome femaleEdit = runCli(withFolder(pair.path(), {"--female"}));
        const CliOutcome expected = runCli(withFolder(alone.path(), {}));

        ASSERT_EQ(femaleEdit.status, 0) << femaleEdit.err;
        ASSERT_EQ(expected.status, 0) << expected.err;
        EXPECT_EQ(femaleEdit.out, expected.out);
        // The female table changed, into the same bytes as in the other folder. Its backup is
        // dialogF.bak, and dialog.tlk stays as it was with no dialog.bak.
        EXPECT_NE(readFile(pair / "dialogF.tlk"), female.fileBytes());
        EXPECT_EQ(readFile(pair / "dialogF.tlk"), readFile(alone / "dialog.tlk"));
        EXPECT_EQ(readFile(pair / "dialogF.bak"), female.fileBytes());
        EXPECT_EQ(readFile(pair / "dialog.tlk"), Game.fileBytes());
        EXPECT_FALSE(fileExists(pair / "dialog.bak"));
    }
}

TEST_F(CliEntries, FemaleInAFolderWithoutDialogFTlkNamesItAndWritesNothing)
{
    // An empty patch file lets apply reach the point where it opens dialogF.tlk.
    writeFile(folder / "fine.pat", "");
    const std::vector<std::vector<std::string>> commands = {
        {"append", folder.path(), "--text", "x", "--female"},
        {"set", folder.path(), "1", "--text", "x", "--female"},
        {"trim", folder.path(), "--female"},
        {"apply", folder / "fine.pat", folder.path(), "--female"},
    };
    for (const std::vector<std::string>& command : commands) {
        const CliOutcome refused = runCli(command);
        // A missing dialogF.tlk gives status 3, as a missing file does, with an exact message
        // naming its path, and nothing is created.
        EXPECT_EQ(refused.status, 3) << command[0];
        EXPECT_EQ(refused.err, "talkwarden-cli: Cannot open \"" + (folder / "dialogF.tlk") + "\": No such file or directory.\n");
        EXPECT_EQ(refused.out, "");
        expectUntouched();
        EXPECT_FALSE(fileExists(folder / "dialogF.tlk"));
        EXPECT_FALSE(fileExists(folder / "dialogF.bak"));
    }
}

TEST_F(CliEntries, InfoShowsOneEntryAndFindListsTheEntriesThatPlayASound)
{
    CliOutcome info = runCli({"info", folder / "dialog.tlk", "--entry", "3"});
    ASSERT_EQ(info.status, 0) << info.err;
    // Flags 3 are printed with their names, "text, sound".
    EXPECT_EQ(info.out, "Entry: 3\nText: text 3\nSound: DEFGHIJK\nFlags: 3 (text, sound)\nVolume variance: 3\n"
                        "Pitch variance: " + std::to_string(0x83u << 24) + "\n");
    CliOutcome json = runCli({"info", folder / "dialog.tlk", "--entry", "0", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json entry = nlohmann::json::parse(json.out);
    EXPECT_EQ(entry["sound"], "ABCDEFGH");
    // Entry 0 keeps its sound ABCDEFGH in the JSON while its flags are 0.
    EXPECT_EQ(entry["flags"], 0);
    EXPECT_EQ(entry["text"], "text 0");
    // Entries are numbered 0 to 3, so entry 4 is refused with status 2.
    CliOutcome beyond = runCli({"info", folder / "dialog.tlk", "--entry", "4"});
    EXPECT_EQ(beyond.status, 2);
    EXPECT_NE(beyond.err.find("no entry 4"), std::string::npos);

    // An empty text and a sound in lower case still match entry 3, so sounds are compared in any
    // case.
    CliOutcome found = runCli({"find", folder / "dialog.tlk", "", "--sound", "defghijk"});
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(found.out, "3\n");
    // An empty --sound selects the entries with no sound, 1 and 2, whose texts contain "text".
    CliOutcome silent = runCli({"find", folder / "dialog.tlk", "text", "--sound", ""});
    EXPECT_EQ(silent.out, "1\n2\n");
    // When no entry matches, the status is 1.
    EXPECT_EQ(runCli({"find", folder / "dialog.tlk", "", "--sound", "NONE"}).status, 1);
}

} // namespace
} // namespace tw::testing
