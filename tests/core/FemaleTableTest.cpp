// The female table dialogF.tlk held, read and written beside dialog.tlk.
#include "session/TableSession.h"

#include "exchange/PoExport.h"
#include "support/FailingFileSystem.h"
#include "support/RecordBytes.h"
#include "support/TableBuilder.h"
#include "support/TableSnapshot.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace tw;
using namespace tw::testing;

namespace {

// Each text becomes the next entry, so the text at position i is entry i. An empty list gives a
// builder with no entries.
TableBuilder tableOf(std::initializer_list<std::string_view> texts)
{
    TableBuilder builder;
    for (std::string_view text : texts)
        builder.add(text);
    return builder;
}

// A folder with a male and, under the given name, a female table, and a session over it.
struct PairFolder {
    // This is the folder the session reads and writes. Its files are replaced in place by the
    // tests through writeFile and std::filesystem.
    TempFolder folder;
    // The session makes its file calls through this object, so tests can count calls of a kind and
    // arm one numbered call to fail.
    FailingFileSystem files;
    // Members are constructed in declaration order, so files already exists when the session is
    // given a reference to it.
    TableSession session {files, codePage(CodePageId::Windows1252)};

    // femaleName lets a test give the female table another spelling of its name. Nothing is read
    // here; the tables load only when a test calls LoadData.
    PairFolder(const TableBuilder& male, const TableBuilder& female, const std::string& femaleName = "dialogF.tlk")
    {
        writeFile(folder / "dialog.tlk", male.fileBytes());
        writeFile(folder / femaleName, female.fileBytes());
        // The folder is passed with a trailing slash appended to its path.
        session.setTlkFolder(folder.path() + "/");
    }
    // Shows entry n and types both texts into it.
    void type(const char* n, std::string_view male, std::string_view female)
    {
        // The entry must be chosen and shown before anything is stored, because both store calls
        // write into the shown entry. A failed ASSERT inside this helper returns from the helper
        // only, not from the calling test.
        session.parseReferenceNumber(n);
        session.showCurrentEntry();
        ASSERT_TRUE(session.storeShownText(male));
        ASSERT_TRUE(session.storeShownFemaleText(female));
    }
};

} // namespace

TEST(FemaleTable, IsReadAndWrittenWithTheTableEachWithItsOwnBackupWhateverTheCaseOfItsName)
{
    // The backup and written-file checks below must hold for each of the three spellings of the
    // female table's name.
    for (const char* name : {"dialogF.tlk", "DIALOGF.TLK", "dialogf.tlk"}) {
        SCOPED_TRACE(name);
        // The third text holds bytes above 0x7F, which must come back unchanged in both files
        // after the save.
        const TableBuilder female = tableOf({"sie", "ihr", "\xE4\xF6\xFC"});
        PairFolder pair(tableOf({"he", "his", "\xE4\xF6\xFC"}), female, name);
        ASSERT_TRUE(pair.session.LoadData().ok());
        ASSERT_NE(pair.session.femaleTable(), nullptr);
        EXPECT_TRUE(pair.session.femaleTableLoad().ok());
        EXPECT_FALSE(pair.session.femaleTableReadOnly());
        EXPECT_EQ(pair.session.femaleTable()->textBytes(1), "ihr");

        // The female text's CR LF is expected on disk as LF, and the 0x81 byte is expected
        // unchanged.
        pair.type("1", "HIS", "IHR\r\nzwei\x81");
        // A single typed change to both tables counts as one modification. The save below brings
        // the count back to 0.
        EXPECT_EQ(pair.session.Modified(), 1);
        ASSERT_TRUE(pair.session.SaveData().ok());
        EXPECT_EQ(pair.session.Modified(), 0);
        EXPECT_EQ(readFile(pair.folder / "dialog.tlk"), tableOf({"he", "HIS", "\xE4\xF6\xFC"}).fileBytes());
        EXPECT_EQ(readFile(pair.folder / name), tableOf({"sie", "IHR\nzwei\x81", "\xE4\xF6\xFC"}).fileBytes());
        // The backup is named as dialog.bak is: as asked unless one is there in another case.
        EXPECT_EQ(readFile(pair.folder / "dialogF.bak"), female.fileBytes());
        // Under another spelling, the save must write the file it read rather than create a
        // separate dialogF.tlk beside it.
        EXPECT_FALSE(fileExists(pair.folder / "dialogF.tlk") && std::string(name) != "dialogF.tlk");

        // A reload reads both again.
        ASSERT_TRUE(pair.session.storeShownFemaleText("unsaved"));
        // The reload rereads both tables, dropping the unsaved female text. The file still holds
        // the text saved above.
        ASSERT_TRUE(pair.session.LoadData().ok());
        EXPECT_EQ(pair.session.femaleTable()->textBytes(1), "IHR\nzwei\x81");
    }
}

TEST(FemaleTable, AnUnchangedFemaleTableIsNotWrittenAndAFolderWithoutOneHasNone)
{
    // Only the male text changes here, so the female table must not be rewritten and must get no
    // backup.
    PairFolder pair(tableOf({"he"}), tableOf({"sie"}));
    ASSERT_TRUE(pair.session.LoadData().ok());
    ASSERT_TRUE(pair.session.storeShownText("him"));
    ASSERT_TRUE(pair.session.SaveData().ok());
    EXPECT_FALSE(fileExists(pair.folder / "dialogF.bak"));
    EXPECT_TRUE(fileExists(pair.folder / "dialog.bak"));

    // The female table goes once the folder no longer holds it.
    std::filesystem::remove(pair.folder / "dialogF.tlk");
    ASSERT_TRUE(pair.session.LoadData().ok());
    // A reload with no female file leaves no female table, and its load result is still ok: the
    // absence is not an error.
    EXPECT_EQ(pair.session.femaleTable(), nullptr);
    EXPECT_TRUE(pair.session.femaleTableLoad().ok());
    // With no female table, storing a female text is refused.
    EXPECT_FALSE(pair.session.storeShownFemaleText("sie"));
    ASSERT_TRUE(pair.session.storeShownText("he"));
    ASSERT_TRUE(pair.session.SaveData().ok());
    // Saving must not create a female file that the folder did not hold.
    EXPECT_FALSE(fileExists(pair.folder / "dialogF.tlk"));
}

TEST(FemaleTable, ALinkIsWrittenThrough)
{
    TempFolder elsewhere;
    writeFile(elsewhere / "female.tlk", tableOf({"sie"}).fileBytes());
    // The female file written here is removed at once and replaced by a link to a table in another
    // folder.
    PairFolder pair(tableOf({"he"}), tableOf({}));
    std::filesystem::remove(pair.folder / "dialogF.tlk");
    std::filesystem::create_symlink(elsewhere / "female.tlk", pair.folder / "dialogF.tlk");
    ASSERT_TRUE(pair.session.LoadData().ok());
    pair.type("0", "he", "ihr");
    ASSERT_TRUE(pair.session.SaveData().ok());
    // The save writes through the link to its target and leaves the link itself a link.
    EXPECT_TRUE(std::filesystem::is_symlink(pair.folder / "dialogF.tlk"));
    EXPECT_EQ(readFile(elsewhere / "female.tlk"), tableOf({"ihr"}).fileBytes());
}

TEST(FemaleTable, AFailingSecondWriteSaysWhichWasWrittenAndKeepsTheFemaleChanges)
{
    PairFolder pair(tableOf({"he", "his"}), tableOf({"sie", "ihr"}));
    ASSERT_TRUE(pair.session.LoadData().ok());
    ASSERT_TRUE(pair.session.storeShownText("him"));
    ASSERT_TRUE(pair.session.SaveData().ok());
    // Only dialog.tlk was written by this first save, so this count is the number of Create calls
    // that one file's write takes.
    const int createsPerWrite = pair.files.count(FileCall::Create);
    ASSERT_GT(createsPerWrite, 0);

    pair.type("1", "HIS", "IHR");
    // Assuming call numbers count from the first save, the first save took c creates and the male
    // write of this save takes the next c, so create 2c+1 is the first of the female write. For
    // example, with 2 creates per write, the fifth create fails.
    pair.files.fail(FileCall::Create, 2 * createsPerWrite + 1, ENOSPC);
    const Result saved = pair.session.SaveData();
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.reason().find("dialog.tlk was written"), std::string::npos) << saved.reason();
    EXPECT_NE(saved.reason().find("female table was not"), std::string::npos) << saved.reason();
    // The female change was not written, so the session still counts one modification.
    EXPECT_EQ(pair.session.Modified(), 1);
    EXPECT_EQ(readFile(pair.folder / "dialog.tlk"), tableOf({"him", "HIS"}).fileBytes());
    EXPECT_EQ(readFile(pair.folder / "dialogF.tlk"), tableOf({"sie", "ihr"}).fileBytes());
    // Because the female write failed before its backup was made, there is no dialogF.bak.
    EXPECT_FALSE(fileExists(pair.folder / "dialogF.bak"));

    // dialog.tlk was written: only the female table differs from its file. Taking the female
    // typing back makes both match their files again.
    EXPECT_FALSE(pair.session.tableDiffers());
    EXPECT_TRUE(pair.session.femaleTableDiffers());
    // Undo restores the female text the file holds, so nothing differs and Modified drops to 0.
    // Redo brings the unsaved change back.
    ASSERT_TRUE(pair.session.undoChange());
    EXPECT_EQ(pair.session.Modified(), 0);
    ASSERT_TRUE(pair.session.redoChange());
    EXPECT_EQ(pair.session.Modified(), 1);

    // The next WRITE writes the female changes that were kept.
    ASSERT_TRUE(pair.session.SaveData().ok());
    EXPECT_EQ(pair.session.Modified(), 0);
    // The retried save writes the kept female change, and only now backs up the old female file.
    EXPECT_EQ(readFile(pair.folder / "dialogF.tlk"), tableOf({"sie", "IHR"}).fileBytes());
    EXPECT_EQ(readFile(pair.folder / "dialogF.bak"), tableOf({"sie", "ihr"}).fileBytes());
}

TEST(FemaleTable, ADifferentEntryCountOrAnUnreadableFileIsReportedAndTheTableStillLoads)
{
    // The female table has one entry and the male table two. This mismatch is what makes it load
    // as read-only.
    PairFolder pair(tableOf({"he", "his"}), tableOf({"sie"}));
    ASSERT_TRUE(pair.session.LoadData().ok());
    // Held read-only: the table loaded, with a warning.
    EXPECT_TRUE(pair.session.femaleTableLoad().isWarning());
    EXPECT_NE(pair.session.femaleTableLoad().reason().find("1 entries"), std::string::npos);
    ASSERT_NE(pair.session.femaleTable(), nullptr);
    EXPECT_TRUE(pair.session.femaleTableReadOnly());
    // A read-only female table refuses stored texts. The male save below leaves its file as it
    // was.
    EXPECT_FALSE(pair.session.storeShownFemaleText("ihr"));
    ASSERT_TRUE(pair.session.storeShownText("him"));
    ASSERT_TRUE(pair.session.SaveData().ok());
    EXPECT_EQ(readFile(pair.folder / "dialogF.tlk"), tableOf({"sie"}).fileBytes());

    // A file that is not a table makes the female load Refused, yet LoadData as a whole still
    // succeeds.
    writeFile(pair.folder / "dialogF.tlk", "not a table");
    ASSERT_TRUE(pair.session.LoadData().ok());
    EXPECT_EQ(pair.session.femaleTableLoad().kind(), ResultKind::Refused);
    EXPECT_EQ(pair.session.femaleTable(), nullptr);
    ASSERT_TRUE(pair.session.storeShownText("he"));
    ASSERT_TRUE(pair.session.SaveData().ok());
    // With no female table held, the save leaves the unreadable file untouched.
    EXPECT_EQ(readFile(pair.folder / "dialogF.tlk"), "not a table");
}

TEST(FemaleTable, ItsTextChangesAreStepsOfTheHistory)
{
    PairFolder pair(tableOf({"he", "his", "him"}), tableOf({"sie", "ihr", "ihm"}));
    ASSERT_TRUE(pair.session.LoadData().ok());
    ASSERT_TRUE(pair.session.goToEntry(1));
    EXPECT_EQ(pair.session.femaleText(1), "ihr");
    // Keystrokes of one visit are one step, every byte kept and CR LF stored as LF.
    ASSERT_TRUE(pair.session.storeShownFemaleText("i"));
    ASSERT_TRUE(pair.session.storeShownFemaleText("i\r\n\x81\x8D"));
    EXPECT_EQ(pair.session.femaleTable()->textBytes(1), "i\n\x81\x8D");
    EXPECT_EQ(pair.session.Modified(), 1);
    // The female edit leaves the male text of the same entry unchanged.
    EXPECT_EQ(pair.session.table().textBytes(1), "his");

    ASSERT_TRUE(pair.session.goToEntry(2));
    // This copies the male text into entry 2's female text. The next call, with both texts already
    // equal, changes nothing and returns false.
    ASSERT_TRUE(pair.session.femaleTextSameAsMale());
    EXPECT_EQ(pair.session.femaleText(2), "him");
    EXPECT_FALSE(pair.session.femaleTextSameAsMale());

    // Undo returns the entry the undone step began at: 2 for the copy, then 1 for the typing.
    EXPECT_EQ(pair.session.undoChange(), 2u);
    EXPECT_EQ(pair.session.femaleText(2), "ihm");
    EXPECT_EQ(pair.session.undoChange(), 1u);
    EXPECT_EQ(pair.session.femaleText(1), "ihr");
    EXPECT_EQ(pair.session.Modified(), 0);
    EXPECT_FALSE(pair.session.canUndoChange());
    EXPECT_EQ(pair.session.redoChange(), 1u);
    EXPECT_EQ(pair.session.femaleTable()->textBytes(1), "i\n\x81\x8D");
    EXPECT_EQ(pair.session.Modified(), 1);

    // A redone change is written as a typed one is; an undo back to the WRITE is clean again.
    ASSERT_TRUE(pair.session.SaveData().ok());
    // Entry 2 is written as ihm because its copy step is undone at the time of this save.
    EXPECT_EQ(readFile(pair.folder / "dialogF.tlk"), tableOf({"sie", "i\n\x81\x8D", "ihm"}).fileBytes());
    // The redo reapplies the copy to entry 2, which makes the table differ from the file just
    // saved. Undoing it again matches the file, so Modified returns to 0.
    ASSERT_TRUE(pair.session.redoChange());
    EXPECT_EQ(pair.session.Modified(), 1);
    ASSERT_TRUE(pair.session.undoChange());
    EXPECT_EQ(pair.session.Modified(), 0);
}

TEST(FemaleTable, APoFileCarriesBothTablesChangesAndIsTakenBackAsOneStep)
{
    using namespace std::string_literals;
    // Entry 2's texts differ only after their NUL, which a PO file cannot carry.
    const TableBuilder male = tableOf({"he", "his", "him\0x"s, "them"});
    const TableBuilder female = tableOf({"she", "her", "her\0y"s, "them"});
    PairFolder translator(male, female);
    ASSERT_TRUE(translator.session.LoadData().ok());
    // The translator changes entry 1 in both tables and only the female text of entry 3, since the
    // male text is typed unchanged.
    translator.type("1", "HIS", "HER");
    translator.type("3", "them", "THEM!");
    // The tables as read are the texts translated from.
    const std::unique_ptr<TalkTable> source = male.loaded();
    // The reference gives the PO file the texts as first read, from which the session's texts are
    // translated.
    const PoTable reference {*source, translator.session.codePage()};
    std::string po;
    // Passing the female table makes formatPo write female messages beside the male ones.
    ASSERT_TRUE(formatPo({translator.session.table(), translator.session.codePage()}, &reference, PoEntries::All, po,
                         translator.session.femaleTable())
                    .ok());
    ASSERT_TRUE(translator.session.SaveData().ok());

    // A second folder holds the same original tables, so the import must reproduce the
    // translator's saved files.
    PairFolder fresh(male, female);
    ASSERT_TRUE(fresh.session.LoadData().ok());
    const std::string maleAsRead = tableSnapshot(fresh.session.table());
    const std::string femaleAsRead = tableSnapshot(*fresh.session.femaleTable());
    ImportCounts changed;
    const Result imported = fresh.session.importPoContents(po, "pair.po", &changed);
    ASSERT_TRUE(imported.ok()) << imported.reason();
    // Three texts change: the male text of entry 1 and the female texts of entries 1 and 3.
    EXPECT_EQ(changed.texts + changed.femaleTexts, 3u);
    // The female table has no patch file, so its changes ask for a WRITE.
    EXPECT_EQ(fresh.session.Modified(), 1);
    // The three changed texts lie in two entries, 1 and 3.
    EXPECT_EQ(fresh.session.changedEntryCount(), 2u);

    // Entry 0's female message leaves its bytes as they are, so the step begins at entry 1.
    EXPECT_EQ(fresh.session.undoChange(), 1u);
    EXPECT_EQ(tableSnapshot(fresh.session.table()), maleAsRead);
    EXPECT_EQ(tableSnapshot(*fresh.session.femaleTable()), femaleAsRead);
    EXPECT_EQ(fresh.session.Modified(), 0);
    EXPECT_FALSE(fresh.session.canUndoChange());
    ASSERT_TRUE(fresh.session.redoChange());

    ASSERT_TRUE(fresh.session.SaveData().ok());
    EXPECT_EQ(readFile(fresh.folder / "dialog.tlk"), readFile(translator.folder / "dialog.tlk"));
    EXPECT_EQ(readFile(fresh.folder / "dialogF.tlk"), readFile(translator.folder / "dialogF.tlk"));
    // Entry 2 keeps its bytes after the NUL, because the PO file could not carry them and left
    // them as they were.
    EXPECT_EQ(readFile(fresh.folder / "dialogF.tlk"), tableOf({"she", "HER", "her\0y"s, "THEM!"}).fileBytes());
    // The backup is the female table as first read.
    EXPECT_EQ(readFile(fresh.folder / "dialogF.bak"), female.fileBytes());
}

TEST(FemaleTable, APoFileWithFemaleTextsIsRefusedWholeWhenNoFemaleTableCanTakeThem)
{
    const std::string po = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                           "msgctxt \"0\"\nmsgid \"he\"\nmsgstr \"HE\"\n\n"
                           "msgctxt \"0/female\"\nmsgid \"he\"\nmsgstr \"SHE\"\n";
    struct Case {
        const char* what;
        bool femaleFile;
        TableBuilder female;
        const char* reason;
    };
    // The first case removes the female file. The second gives a female table shorter than the
    // male one, which loads read-only.
    const Case cases[] = {
        {"no female table", false, {}, "\"pair.po\" has a female text (msgctxt \"0/female\"), but there is no female table"},
        {"a read-only one", true, tableOf({"she"}), "\"pair.po\" has female texts, but the female table is read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PairFolder pair(tableOf({"he", "his"}), c.female);
        if (!c.femaleFile)
            std::filesystem::remove(pair.folder / "dialogF.tlk");
        ASSERT_TRUE(pair.session.LoadData().ok());
        const std::string maleAsRead = tableSnapshot(pair.session.table());
        const Result imported = pair.session.importPoContents(po, "pair.po");
        ASSERT_FALSE(imported.ok());
        EXPECT_NE(imported.reason().find(c.reason), std::string::npos) << imported.reason();
        // The male message HE for entry 0 is not applied either: the whole file is refused, not
        // only its female texts.
        EXPECT_EQ(tableSnapshot(pair.session.table()), maleAsRead);
        if (c.femaleFile) {
            ASSERT_NE(pair.session.femaleTable(), nullptr);
            EXPECT_EQ(tableSnapshot(*pair.session.femaleTable()), tableSnapshot(*c.female.loaded()));
        }
        EXPECT_EQ(pair.session.Modified(), 0);
        EXPECT_FALSE(pair.session.canUndoChange());
    }
}

TEST(FemaleTable, AddedEntriesGoIntoBothTablesInOneStepAndAnUndoGivesBothBackExactly)
{
    const TableBuilder male = tableOf({"he", "his"});
    const TableBuilder female = tableOf({"sie", "ihre Worte"});
    PairFolder pair(male, female);
    ASSERT_TRUE(pair.session.LoadData().ok());
    // A single call adds two entries to each table.
    ASSERT_TRUE(pair.session.addEntries(2).ok());
    ASSERT_EQ(pair.session.femaleTable()->EntryCount(), 4u);
    EXPECT_EQ(pair.session.femaleText(3), "");
    // A new female entry has default fields and an empty text, and it can be edited.
    EXPECT_EQ(pair.session.femaleTable()->fields(3), EntryFields());
    EXPECT_TRUE(pair.session.canEditFemaleText());

    // The new records begin where each table's own texts end.
    const std::string maleAdded = withRecordsAppended(male.fileBytes(), {emptyRecord(5), emptyRecord(5)});
    const std::string femaleAdded = withRecordsAppended(female.fileBytes(), {emptyRecord(13), emptyRecord(13)});
    ASSERT_TRUE(pair.session.SaveData().ok());
    EXPECT_EQ(readFile(pair.folder / "dialog.tlk"), maleAdded);
    EXPECT_EQ(readFile(pair.folder / "dialogF.tlk"), femaleAdded);
    EXPECT_EQ(readFile(pair.folder / "dialog.bak"), male.fileBytes());
    EXPECT_EQ(readFile(pair.folder / "dialogF.bak"), female.fileBytes());

    // A single undo removes the added entries from both tables, and the next save writes both
    // original files back byte for byte.
    ASSERT_TRUE(pair.session.undoChange());
    EXPECT_FALSE(pair.session.canUndoChange());
    EXPECT_EQ(pair.session.femaleTable()->EntryCount(), 2u);
    ASSERT_TRUE(pair.session.SaveData().ok());
    EXPECT_EQ(readFile(pair.folder / "dialog.tlk"), male.fileBytes());
    EXPECT_EQ(readFile(pair.folder / "dialogF.tlk"), female.fileBytes());

    ASSERT_TRUE(pair.session.redoChange());
    ASSERT_TRUE(pair.session.SaveData().ok());
    EXPECT_EQ(readFile(pair.folder / "dialog.tlk"), maleAdded);
    EXPECT_EQ(readFile(pair.folder / "dialogF.tlk"), femaleAdded);
}

TEST(FemaleTable, AnAppendedEntryHasTheSameTextSoundAndFlagsInBothTables)
{
    const TableBuilder female = tableOf({"sie"});
    PairFolder pair(tableOf({"he"}), female);
    ASSERT_TRUE(pair.session.LoadData().ok());
    // With this setting, the appended entry's flags follow its text, sound and tokens.
    pair.session.setFlagsFollowEntry(true);
    const TableSession::NewEntry added[] = {{"Hi <CHARNAME>", "VO_1"}, {"", ""}};
    // The second added entry is empty in both fields.
    ASSERT_TRUE(pair.session.appendEntries(added).ok());
    const EntryFields fields = pair.session.table().fields(1);
    EXPECT_EQ(fields.sound(), "VO_1");
    // The flags show a text, a sound and tokens, the text holding <CHARNAME>.
    EXPECT_EQ(fields.flags(), TextPresent | SoundPresent | TokensPresent);

    // The female record starts after "sie" at offset 3, and its text is the 13 bytes of "Hi
    // <CHARNAME>". The empty second record begins at 3+13=16.
    TalkEntry first = emptyRecord(3, fields);
    first.setTextLength(13);
    ASSERT_TRUE(pair.session.SaveData().ok());
    EXPECT_EQ(readFile(pair.folder / "dialogF.tlk"),
              withRecordsAppended(female.fileBytes(), {first, emptyRecord(16)}) + "Hi <CHARNAME>");

    ASSERT_TRUE(pair.session.undoChange());
    EXPECT_EQ(pair.session.femaleTable()->EntryCount(), 1u);
    ASSERT_TRUE(pair.session.redoChange());
    EXPECT_EQ(pair.session.femaleText(1), "Hi <CHARNAME>");
    EXPECT_EQ(pair.session.femaleTable()->fields(1), fields);
}

TEST(FemaleTable, OnlyEntriesEmptyInBothTablesAreRemoved)
{
    const TableBuilder male = tableOf({"he", "", ""});
    const TableBuilder female = tableOf({"sie", "ihr", ""});
    PairFolder pair(male, female);
    ASSERT_TRUE(pair.session.LoadData().ok());
    // Only entry 2 is empty in both tables. Entry 1 still has its female text, so removal stops
    // there.
    EXPECT_EQ(pair.session.removeEmptyTrailingEntries(), 1u);
    EXPECT_EQ(pair.session.table().EntryCount(), 2u);
    EXPECT_EQ(pair.session.femaleTable()->EntryCount(), 2u);
    EXPECT_EQ(pair.session.removeEmptyTrailingEntries(), 0u); // entry 1 still has its female text
    ASSERT_TRUE(pair.session.SaveData().ok());
    EXPECT_EQ(readFile(pair.folder / "dialogF.tlk"), tableOf({"sie", "ihr"}).fileBytes());

    // The undo puts the removed entry back in both tables, and the save restores both files.
    ASSERT_TRUE(pair.session.undoChange());
    ASSERT_TRUE(pair.session.SaveData().ok());
    EXPECT_EQ(readFile(pair.folder / "dialog.tlk"), male.fileBytes());
    EXPECT_EQ(readFile(pair.folder / "dialogF.tlk"), female.fileBytes());
}

TEST(FemaleTable, AReadOnlyFemaleTableIsNeverChangedByAddingOrRemovingEntries)
{
    const TableBuilder female = tableOf({"sie"});
    PairFolder pair(tableOf({"he", "", ""}), female);
    ASSERT_TRUE(pair.session.LoadData().ok());
    ASSERT_TRUE(pair.session.femaleTableReadOnly());
    // Against a one-entry female table, the male table grows from 3 to 6 entries while the female
    // table stays unchanged.
    ASSERT_TRUE(pair.session.addEntries(3).ok());
    // The male entries 1 to 5 are empty, so five are removed, leaving one. The undo then brings
    // the male count back to 6.
    EXPECT_EQ(pair.session.removeEmptyTrailingEntries(), 5u);
    ASSERT_TRUE(pair.session.undoChange());
    ASSERT_TRUE(pair.session.SaveData().ok());
    EXPECT_EQ(pair.session.table().EntryCount(), 6u);
    EXPECT_EQ(pair.session.femaleTable()->EntryCount(), 1u);
    EXPECT_EQ(readFile(pair.folder / "dialogF.tlk"), female.fileBytes());
    // The female file is never rewritten, so no female backup is made.
    EXPECT_FALSE(fileExists(pair.folder / "dialogF.bak"));
}
