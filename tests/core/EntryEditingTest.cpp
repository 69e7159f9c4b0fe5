// Entry fields besides the text, entries added at the end and taken from it: in the store, through
// the session and its history, and written byte for byte.
#include "session/TableSession.h"
#include "talktable/TalkTableFile.h"

#include "support/RecordBytes.h"
#include "support/TableBuilder.h"
#include "support/TableSnapshot.h"
#include "support/TempFolder.h"

#include "support/LoadedSession.h"

#include <gtest/gtest.h>

using namespace tw;
using namespace tw::testing;
using namespace std::string_literals;

namespace {

struct GameFolder : LoadedSession {
    explicit GameFolder(const TableBuilder& table = numberedTable(3)) : LoadedSession(table) {}
    std::string written()
    {
        EXPECT_TRUE(session.SaveData().ok());
        return readFile(folder / "dialog.tlk");
    }
    std::string snapshot() const { return tableSnapshot(session.table()); }
};

EntryFields fieldsOf(std::uint16_t flags, std::string_view sound, std::uint32_t volume = 0, std::uint32_t pitch = 0)
{
    EntryFields fields;
    fields.setFlags(flags);
    fields.setSound(sound);
    fields.setVolume(volume);
    fields.setPitch(pitch);
    return fields;
}

} // namespace

TEST(EntryFields, SoundNamesNumbersAndFollowingFlags)
{
    for (std::string_view name : {"", "A", "CHAR01", "12345678", "a_b-c.d!"})
        EXPECT_TRUE(isSoundName(name)) << name;
    for (std::string_view name : {"123456789", "A B", "A/B", "A\\B", "A:B", "A*", "A?", "A\"", "<A>", "A|B", "\x01", "\xE9"})
        EXPECT_FALSE(isSoundName(name)) << name;
    EXPECT_EQ(typedSoundName("ab_c1z"), "AB_C1Z");

    EXPECT_EQ(parseFieldNumber("4294967295", UINT32_MAX), UINT32_MAX);
    EXPECT_EQ(parseFieldNumber("0x1F", 0xFFFF), 31u);
    for (std::string_view bad : {"", "4294967296", "-1", "+1", "1a", " 1", "0x"})
        EXPECT_EQ(parseFieldNumber(bad, UINT32_MAX), std::nullopt) << bad;
    EXPECT_EQ(parseFieldNumber("65536", 0xFFFF), std::nullopt);

    // Bits 1, 2 and 8 follow the text and the sound; 4 and the bits without a meaning stay.
    const struct {
        std::uint16_t before;
        std::string_view text;
        std::string_view sound;
        std::uint16_t after;
    } cases[] = {
        {0, "", "", 0},
        {0, "Hello", "", 1},
        {0, "Hello <CHARNAME>", "SND", 1 | 2 | 8},
        {0, "a <> b > c", "", 1},
        {0, "<> then <X>", "", 1 | 8},
        {0xFFFF, "", "", 0xFFFF & ~(1 | 2 | 8)},
        {4 | 0x100, "x", "S", 4 | 0x100 | 1 | 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(flagsFollowingEntry(c.before, c.text, c.sound), c.after) << c.text;
}

TEST(EntryEditing, AddedEntriesAreWrittenAfterTheOthersAndUndoTakesThemAway)
{
    const TableBuilder model = numberedTable(3);
    GameFolder game(model);
    ASSERT_TRUE(game.session.addEntries(2).ok());
    EXPECT_EQ(game.session.table().EntryCount(), 5u);
    EXPECT_EQ(game.session.shownEntry(), 3u);
    EXPECT_EQ(game.session.Modified(), 1);
    EXPECT_EQ(game.session.loadedText(4), "");
    const std::uint32_t textsEnd = 3 * 6; // "text 0" .. "text 2"
    const std::string added = withRecordsAppended(model.fileBytes(), {emptyRecord(textsEnd), emptyRecord(textsEnd)});
    EXPECT_EQ(game.written(), added);

    // Read back, the table is the same, texts back to back; a text typed into a new entry moves
    // the one after it, as in any other entry.
    ASSERT_TRUE(game.session.LoadData().ok());
    EXPECT_EQ(game.session.table().layout(), TextLayout::BackToBack);
    ASSERT_TRUE(game.session.goToEntry(3));
    ASSERT_TRUE(game.session.storeShownText("new"));
    EXPECT_EQ(game.session.table().entry(4).textOffset(), textsEnd + 3);
    EXPECT_EQ(game.session.revertEntries(std::vector<std::uint32_t> {3}), 1u); // to the empty text as loaded
    EXPECT_EQ(game.session.table().textBytes(3), "");

    ASSERT_TRUE(game.session.LoadData().ok());
    const std::string reloaded = game.snapshot();
    ASSERT_TRUE(game.session.addEntries(1).ok());
    game.session.undoChange();
    EXPECT_EQ(game.session.table().EntryCount(), 5u);
    EXPECT_EQ(game.session.shownEntry(), 4u);
    EXPECT_EQ(game.session.Modified(), 0);
    game.session.redoChange();
    EXPECT_EQ(game.session.table().EntryCount(), 6u);
    EXPECT_EQ(game.session.shownEntry(), 5u);
    game.session.undoChange();
    EXPECT_EQ(game.snapshot(), reloaded);
}

TEST(EntryEditing, RemovingEmptyEntriesAtTheEndTakesOnlyThoseAndUndoPutsBackTheirRecords)
{
    // Entries 4 and 5 have no text and no sound, but flags and variances; entry 3 has a text.
    const TableBuilder kept = numberedTable(2).add("").add("last text");
    GameFolder game(TableBuilder(kept).add("").add(""));
    ASSERT_TRUE(game.session.goToEntry(5));
    const std::string before = game.snapshot();

    EXPECT_EQ(game.session.removeEmptyTrailingEntries(), 2u);
    EXPECT_EQ(game.session.table().EntryCount(), 4u);
    EXPECT_EQ(game.session.shownEntry(), 3u);
    EXPECT_EQ(game.session.Modified(), 1);
    EXPECT_EQ(game.session.removeEmptyTrailingEntries(), 0u);
    EXPECT_EQ(game.written(), kept.fileBytes());

    game.session.undoChange();
    EXPECT_EQ(game.snapshot(), before);
    EXPECT_EQ(game.session.shownEntry(), 4u);

    // A sound keeps an entry without text.
    game.session.changeEntry(5, fieldsOf(0, "SND"), std::nullopt);
    EXPECT_EQ(game.session.removeEmptyTrailingEntries(), 0u);

    // A table whose entries are all empty becomes a table without entries, and comes back.
    GameFolder empty(TableBuilder().add("").add(""));
    empty.session.changeEntry(0, EntryFields(), std::nullopt); // the builder gives entry 0 a sound
    EXPECT_EQ(empty.session.removeEmptyTrailingEntries(), 2u);
    EXPECT_EQ(empty.session.shownEntry(), std::nullopt);
    EXPECT_EQ(empty.written(), TableBuilder().fileBytes());
    empty.session.undoChange();
    EXPECT_EQ(empty.session.table().EntryCount(), 2u);
    EXPECT_EQ(empty.session.Modified(), 1); // no longer the table written
    EXPECT_EQ(empty.session.shownEntry(), 0u);
}

TEST(EntryEditing, AddingIsRefusedBeyondTheFormatsLimitAndWithoutATable)
{
    GameFolder game;
    const std::string before = game.snapshot();
    const Result tooMany = game.session.addEntries(MostEntries - 2);
    ASSERT_FALSE(tooMany.ok());
    EXPECT_NE(tooMany.reason().find(std::to_string(MostEntries - 2)), std::string::npos) << tooMany.reason();
    EXPECT_FALSE(game.session.addEntries(0).ok());
    EXPECT_EQ(game.snapshot(), before);
    EXPECT_FALSE(game.session.canUndoChange());
    EXPECT_EQ(game.session.Modified(), 0);

    TableSession none(FileSystem::real(), codePage(CodePageId::Windows1252));
    EXPECT_FALSE(none.addEntries(1).ok());
    EXPECT_EQ(none.table().EntryCount(), 0u);
}

TEST(EntryEditing, FieldEditsAreStepsAndWrittenAsEdited)
{
    const TableBuilder model = numberedTable(3);
    GameFolder game(model);
    const std::string loaded = game.snapshot();
    ASSERT_TRUE(game.session.goToEntry(1));

    // Edits of the shown entry's fields that follow each other are one step.
    EXPECT_TRUE(game.session.editShownFields(fieldsOf(0x8005, "V", 1)));
    EXPECT_TRUE(game.session.editShownFields(fieldsOf(0x8005, "VO1", 4294967295u, 12)));
    EXPECT_FALSE(game.session.editShownFields(fieldsOf(0x8005, "VO1", 4294967295u, 12)));
    EXPECT_EQ(game.session.Modified(), 1);
    EXPECT_EQ(game.session.table().PatchMark(1), 0); // a patch carries texts only
    TalkEntry edited = recordIn(model.fileBytes(), 1);
    fieldsOf(0x8005, "VO1", 4294967295u, 12).putInto(edited);
    std::string expected = model.fileBytes();
    expected.replace(HeaderSize + EntrySize, EntrySize, reinterpret_cast<const char*>(&edited), EntrySize);
    EXPECT_EQ(game.written(), expected);

    game.session.undoChange();
    EXPECT_EQ(game.snapshot(), loaded);
    EXPECT_EQ(game.session.Modified(), 1); // the written table had the fields

    // A text and fields of another entry in one step.
    EXPECT_TRUE(game.session.changeEntry(2, fieldsOf(3, "NEW"), "changed"));
    EXPECT_FALSE(game.session.changeEntry(2, fieldsOf(3, "NEW"), "changed"));
    game.session.undoChange();
    EXPECT_EQ(game.snapshot(), loaded);
}

TEST(EntryEditing, FlagsFollowTheEntryOnlyWhileTheOptionIsOn)
{
    GameFolder game(TableBuilder().add("").add("x"));
    ASSERT_TRUE(game.session.goToEntry(0));
    game.session.editShownFields(fieldsOf(StandardMessage | 0x40, ""));
    const std::string beforeTyping = game.snapshot();

    ASSERT_TRUE(game.session.storeShownText("Hi"));
    EXPECT_EQ(game.session.table().fields(0).flags(), StandardMessage | 0x40); // off: texts only

    game.session.setFlagsFollowEntry(true);
    ASSERT_TRUE(game.session.storeShownText("Hi <CHARNAME>"));
    EXPECT_EQ(game.session.table().fields(0).flags(), StandardMessage | 0x40 | TextPresent | TokensPresent);
    ASSERT_TRUE(game.session.storeShownText("Hi <CHARNAME"));
    EXPECT_EQ(game.session.table().fields(0).flags(), StandardMessage | 0x40 | TextPresent);
    EXPECT_TRUE(game.session.editShownFields(fieldsOf(StandardMessage | 0x40 | TextPresent, "SND")));
    EXPECT_EQ(game.session.table().fields(0).flags(), StandardMessage | 0x40 | TextPresent | SoundPresent);

    // Undo takes back the sound, then the typing with the flags it set, then the first typing.
    game.session.undoChange();
    game.session.undoChange();
    EXPECT_EQ(game.session.table().textBytes(0), "Hi");
    EXPECT_EQ(game.session.table().fields(0).flags(), StandardMessage | 0x40);
    game.session.undoChange();
    EXPECT_EQ(game.snapshot(), beforeTyping);
}

TEST(EntryEditing, AppendedEntriesGetTheirTextsSoundsAndFollowingFlagsInOneStep)
{
    const TableBuilder model = numberedTable(2);
    GameFolder game(model);
    game.session.setFlagsFollowEntry(true);
    const std::vector<TableSession::NewEntry> entries = {{"Hello <CHARNAME>", "GREET01"}, {"", ""}, {"Bye", ""}};
    ASSERT_TRUE(game.session.appendEntries(entries).ok());
    EXPECT_EQ(game.session.shownEntry(), 2u);
    EXPECT_EQ(game.session.table().PatchMark(2), 1);

    const std::uint32_t textsEnd = 2 * 6;
    TalkEntry hello = emptyRecord(textsEnd, fieldsOf(TextPresent | SoundPresent | TokensPresent, "GREET01"));
    hello.setTextLength(16);
    TalkEntry bye = emptyRecord(textsEnd + 16, fieldsOf(TextPresent, ""));
    bye.setTextLength(3);
    EXPECT_EQ(game.written(), withRecordsAppended(model.fileBytes(), {hello, emptyRecord(textsEnd + 16), bye}) +
                                  "Hello <CHARNAME>Bye");
    game.session.undoChange();
    EXPECT_EQ(game.session.table().EntryCount(), 2u);
}

// A table without text bytes says nothing by its StringsOffset; one that lies beyond where the texts
// begin would put a text typed into an added entry outside the file.
TEST(EntryEditing, AnAddedEntryOfATableWithoutTextsGetsItsTextWhereTheGameReadsIt)
{
    TableBuilder model;
    model.stringsOffset = 33;
    GameFolder game(model);
    const std::string loaded = game.snapshot();
    ASSERT_TRUE(game.session.addEntries(1).ok());
    ASSERT_TRUE(game.session.storeShownText("first"));
    TalkEntry first = emptyRecord(0);
    first.setTextLength(5);
    EXPECT_EQ(game.written(), withRecordsAppended(TableBuilder().fileBytes(), {first}) + "first");
    game.session.undoChange();
    game.session.undoChange();
    EXPECT_EQ(game.snapshot(), loaded);
}
