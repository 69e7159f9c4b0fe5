// The entry list's fields panel, Add Entries and Remove Empty Entries at the End, through the real
// controls, and the bytes that WRITE then writes (of the female table too).
#include "window/WindowFixture.h"

#include "support/RecordBytes.h"
#include "window/EntryFieldsPanel.h"
#include "window/EntryListWindow.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace tw;
using namespace tw::testing;

// Each test builds its own fixture with a table written to disk, drives the window through Qt Test
// key and mouse events, and compares the table file that WRITE leaves on disk, byte for byte, with
// records the test builds itself.
class WindowEntryFieldsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> fixture;
    // Entry 3 of the builder's table plays DEFGHIJK; entry 4 has the flag 4 and no sound.
    const TableBuilder game = numberedTable(5);

    void openWithList(const std::string& settings = "")
    {
        // A new fixture for each call, so each test starts from its own table and settings.
        fixture = std::make_unique<WindowFixture>();
        // Writes the builder's table, points the fixture at its folder with optional settings
        // text, shows the window and opens the entry list, whose fields panel the tests use.
        fixture->writeTable(game);
        fixture->useFolder(settings);
        fixture->openShown();
        QVERIFY(fixture->trigger(fixture->ui().ToolsEntryList));
    }
    const EntryFieldsPanel::Controls& panel() { return fixture->window->fieldsPanel()->controls(); }
    // Replaces a field's text as a person does: select all, type.
    void retype(QLineEdit* field, const QString& keys)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, keys);
    }
    // A click on a check box's square, as a person clicks it.
    void tick(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
    // Puts the whole text into a field at once, as a paste does.
    void paste(QLineEdit* field, const QString& text)
    {
        // Pasting sets the whole value in one edit, so no part of it is checked on the way, unlike
        // the keystrokes of retype.
        field->setFocus();
        field->selectAll();
        QApplication::clipboard()->setText(text);
        QTest::keySequence(field, QKeySequence::Paste);
    }
    std::string written()
    {
        // Clicks WRITE and returns the table file as it now is on disk, for comparison with
        // expected bytes.
        QTest::mouseClick(fixture->ui().Button1, Qt::LeftButton);
        return readFile(fixture->tablePath());
    }
    // Reads the flags from the session's table, not from the panel, so a check proves the value
    // was stored.
    std::uint16_t flagsOf(std::uint32_t entry) { return fixture->session().table().fields(entry).flags(); }
    QString soundCell(std::uint32_t entry)
    {
        // Goes through the entry's row in the entry list's model, so it also shows whether the
        // list row follows a panel edit.
        const EntryListModel& model = fixture->window->entryList()->model();
        return model.data(model.index(model.rowOf(entry), EntryListModel::SoundColumn)).toString();
    }

private slots:
    void initTestCase() { QApplication::setApplicationName("Talkwarden"); }
    // Dropping the fixture after each test lets the next one start from a new fixture.
    void cleanup() { fixture.reset(); }

    void eachFieldIsEditedInThePanelAndWrittenByWrite()
    {
        openWithList();
        fixture->jumpTo("3");
        QCOMPARE(panel().sound->text(), QString("DEFGHIJK"));
        QCOMPARE(soundCell(3), QString("DEFGHIJK"));
        QVERIFY(panel().textFlag->isChecked() && panel().soundFlag->isChecked() && !panel().standardFlag->isChecked());

        // Typed in lower case to check the upper-casing.
        retype(panel().sound, "vo_3");
        QCOMPARE(panel().sound->text(), QString("VO_3")); // typed letters are stored in upper case
        QCOMPARE(soundCell(3), QString("VO_3"));
        // The first stored edit turns WRITE on and counts one modified entry.
        QVERIFY(fixture->ui().Button1->isEnabled());
        QCOMPARE(fixture->session().Modified(), 1);
        // Turning standard on and text off, from text and sound, leaves sound and standard, as
        // checked below.
        tick(panel().standardFlag);
        tick(panel().textFlag);
        // 4294967295 is the top of the 32-bit range; the pitch field reads 0x10 as hexadecimal, so
        // 16 is stored.
        retype(panel().volume, "4294967295");
        retype(panel().pitch, "0x10");
        QCOMPARE(flagsOf(3), std::uint16_t(SoundPresent | StandardMessage));

        // The expected file is the original with only entry 3's record rebuilt: read from the
        // bytes, changed through EntryFields, and put back at HeaderSize + 3 * EntrySize.
        std::string expected = game.fileBytes();
        TalkEntry record = recordIn(expected, 3);
        EntryFields fields = EntryFields::of(record);
        fields.setSound("VO_3");
        fields.setFlags(SoundPresent | StandardMessage);
        fields.setVolume(4294967295u);
        fields.setPitch(16);
        fields.putInto(record);
        expected.replace(HeaderSize + 3 * EntrySize, EntrySize, reinterpret_cast<const char*>(&record), EntrySize);
        QVERIFY(written() == expected);
        // After WRITE nothing is pending, so the button is off again.
        QVERIFY(!fixture->ui().Button1->isEnabled());

        // The edits of one visit are one step.
        QVERIFY(fixture->trigger(fixture->ui().ToolsUndoChange));
        QCOMPARE(panel().sound->text(), QString("DEFGHIJK"));
        QCOMPARE(panel().volume->text(), QString("3"));
        // WRITE after the undo must give back the builder's original bytes.
        QVERIFY(written() == game.fileBytes());
    }

    void aBadValueIsNamedAndNothingIsStored()
    {
        openWithList();
        fixture->jumpTo("1");
        // The sound as read, to compare with after the bad values.
        const QString before = QString::fromLatin1(fixture->session().table().fields(1).sound());
        // A space, nine characters, a question mark and letters outside ASCII are each refused,
        // and the message quotes the value as it was entered.
        for (const char* typed : {"A B", "TOOLONG99", "A?", "\u00C9T\u00C9"}) {
            paste(panel().sound, typed);
            QVERIFY(panel().error->isVisible());
            QVERIFY2(panel().error->text().contains(QString("\"%1\"").arg(typed)), qPrintable(panel().error->text()));
        }
        // Pasting the stored name back clears the message.
        paste(panel().sound, before);
        QVERIFY(!panel().error->isVisible());
        // 4294967296 is one past the 32-bit top, -1 is below zero and 12a has a letter; each
        // message starts with the same range text.
        for (const char* typed : {"4294967296", "-1", "12a"}) {
            paste(panel().volume, typed);
            QVERIFY(panel().error->text().startsWith(QString("%1 is not a number from 0 to 4294967295").arg(typed)));
        }
        QCOMPARE(fixture->session().table().fields(1).sound(), before.toStdString());
        // No refused value counted as a change: nothing modified, and WRITE and undo stay off.
        QCOMPARE(fixture->session().Modified(), 0);
        QVERIFY(!fixture->ui().Button1->isEnabled());
        QVERIFY(!fixture->ui().ToolsUndoChange->isEnabled());
    }

    void aNameTypedKeyByKeyIsNotStoredHalfAndTheOtherFieldsStoreTheirs()
    {
        openWithList();
        fixture->jumpTo("1");
        const std::string before(fixture->session().table().fields(1).sound());
        // Kept to check that the error mark neither moves nor resizes the field.
        const QRect soundPlace = panel().sound->geometry();
        panel().sound->setFocus();
        panel().sound->selectAll();
        // Nine characters typed one by one: after eight, MYGRT012 is valid; the ninth makes it too
        // long, as TOOLONG99 was.
        QTest::keyClicks(panel().sound, "mygrt0123");
        // The field shows a valid name as stored, in capitals, as it goes.
        QCOMPARE(panel().sound->text(), QString("MYGRT0123"));
        QVERIFY(panel().error->isVisible());
        QVERIFY2(panel().error->text().contains("\"MYGRT0123\""), qPrintable(panel().error->text()));
        // A style sheet marks the field while its text is refused; an empty one means no mark.
        QVERIFY(!panel().sound->styleSheet().isEmpty());
        QCOMPARE(panel().sound->geometry(), soundPlace);
        // "MYGRT012" was a valid name on the way: it is not left in the table.
        QCOMPARE(fixture->session().table().fields(1).sound(), before);
        // The volume is valid, and stored while the sound is not; the sound keeps what was typed.
        paste(panel().volume, "7");
        QCOMPARE(fixture->session().table().fields(1).volume(), 7u);
        QCOMPARE(panel().sound->text(), QString("MYGRT0123"));
        // The valid volume edit neither stores nor resets the refused sound.
        QCOMPARE(fixture->session().table().fields(1).sound(), before);
        QVERIFY(panel().error->text().contains("\"MYGRT0123\""));
        // Made valid, it is stored and the mark goes.
        panel().sound->setFocus();
        // Backspace leaves MYGRT012, which is valid and stored at once.
        QTest::keyClick(panel().sound, Qt::Key_Backspace);
        QCOMPARE(fixture->session().table().fields(1).sound(), std::string("MYGRT012"));
        QVERIFY(!panel().error->isVisible());
        QVERIFY(panel().sound->styleSheet().isEmpty());
    }

    void flagsFollowTheEntryOnlyOnceTheOptionIsOnAndTheOptionIsKept()
    {
        openWithList();
        fixture->jumpTo("4");
        // Entry 4 starts with the standard flag only, and the option starts off.
        QCOMPARE(flagsOf(4), std::uint16_t(StandardMessage));
        QVERIFY(!panel().flagsFollow->isChecked());
        // The token typed here matters later: once the option is on, the text sets TokensPresent
        // as well.
        fixture->typeIntoTextBox(" <CHARNAME>");
        QCOMPARE(flagsOf(4), std::uint16_t(StandardMessage)); // off: typing changes texts and offsets only

        tick(panel().flagsFollow);
        fixture->jumpTo("4");
        // Entry 4 already holds " <CHARNAME>", so one more key sets text and tokens together.
        fixture->typeIntoTextBox("!");
        QCOMPARE(flagsOf(4), std::uint16_t(StandardMessage | TextPresent | TokensPresent));
        QVERIFY(panel().tokensFlag->isChecked());
        // A sound name, even of one letter, sets SoundPresent.
        retype(panel().sound, "s");
        QCOMPARE(flagsOf(4), std::uint16_t(StandardMessage | TextPresent | TokensPresent | SoundPresent));
        // Emptying the text clears TextPresent and TokensPresent but keeps sound and standard.
        fixture->ui().Memo1->selectAll();
        QTest::keyClick(fixture->ui().Memo1, Qt::Key_Delete);
        QCOMPARE(flagsOf(4), std::uint16_t(StandardMessage | SoundPresent));

        // Closing writes the settings file, where the option is kept as FlagsFollowEntry=1; a new
        // window reads it back on.
        fixture->window->close();
        QVERIFY(readFile(fixture->settingsPath()).find("FlagsFollowEntry=1\r\n") != std::string::npos);
        fixture->window.reset();
        fixture->open();
        QVERIFY(fixture->session().flagsFollowEntry());
    }

    void entriesAreAddedAndTheEmptyOnesAtTheEndRemoved()
    {
        openWithList();
        const auto& ui = fixture->ui();
        // The queued 2 is what the number prompt answers.
        fixture->prompts.numbers.push_back(2);
        QVERIFY(fixture->trigger(ui.ToolsAddEntries));
        QCOMPARE(fixture->prompts.kinds(), QStringList({"number"}));
        QCOMPARE(fixture->prompts.asked[0].caption, QString("Add Entries"));
        // The prompt offers 1 by default, in the range 1 to MostEntries.
        QCOMPARE(fixture->prompts.asked[0].detail, QString("1 (1 to %1)").arg(MostEntries));
        // Five entries plus two give indexes 0 to 6; the entry shown is 5, which is new and has an
        // empty text.
        QCOMPARE(ui.Label3->text(), QString("0 - 6"));
        QCOMPARE(ui.Edit2->text(), QString("5"));
        QCOMPARE(ui.Memo1->toPlainText(), QString());
        QCOMPARE(fixture->window->entryList()->model().rowCount(), 7);
        QVERIFY(ui.Button1->isEnabled());
        // Jumping to 99 lands on the last index, 6: the number box's upper bound moved with the
        // count.
        fixture->jumpTo("99");
        QCOMPARE(ui.Edit2->text(), QString("6")); // the number box's clamp follows
        // The end of the builder's texts; each expected new record is built with that end and no
        // text.
        const std::uint32_t textsEnd = 5 * 6;
        QVERIFY(written() == withRecordsAppended(game.fileBytes(), {emptyRecord(textsEnd), emptyRecord(textsEnd)}));

        // A text in the first new entry keeps it; the last one goes, and undo puts it back.
        fixture->jumpTo("5");
        // Entry 5 gets text and is kept; only entry 6, still empty, is at the end to remove.
        fixture->typeIntoTextBox("new");
        QVERIFY(fixture->trigger(ui.ToolsRemoveTrailing));
        QCOMPARE(fixture->prompts.asked.back().text, QString("1 empty entries were removed at the end."));
        // One entry removed, so the range shrinks to 0 - 5.
        QCOMPARE(ui.Label3->text(), QString("0 - 5"));
        TalkEntry added = emptyRecord(textsEnd);
        added.setTextLength(3);
        // The kept record has a text length of 3, and its text "new" follows the original texts.
        QVERIFY(written() == withRecordsAppended(game.fileBytes(), {added}) + "new");
        // A second run finds no empty entry at the end, reports 0 and changes nothing, so WRITE
        // stays off.
        QVERIFY(fixture->trigger(ui.ToolsRemoveTrailing));
        QCOMPARE(fixture->prompts.asked.back().text, QString("0 empty entries were removed at the end."));
        QVERIFY(!ui.Button1->isEnabled());

        // Undo goes back one step at a time: the removal, then the typing, then the two added
        // entries, ending at five entries and the original bytes.
        QVERIFY(fixture->trigger(ui.ToolsUndoChange));
        QCOMPARE(ui.Label3->text(), QString("0 - 6"));
        QCOMPARE(ui.Edit2->text(), QString("6"));
        QVERIFY(fixture->trigger(ui.ToolsUndoChange)); // the typing
        QVERIFY(fixture->trigger(ui.ToolsUndoChange)); // the entries added
        QCOMPARE(ui.Label3->text(), QString("0 - 4"));
        QCOMPARE(fixture->window->entryList()->model().rowCount(), 5);
        QVERIFY(ui.Button1->isEnabled());
        QVERIFY(written() == game.fileBytes());
    }

    void addedEntriesGoIntoTheFemaleTableTooAndWriteWritesBothWithTheirBackups()
    {
        fixture = std::make_unique<WindowFixture>();
        fixture->writeTable(game);
        // The female texts are 6, 7, 0, 2 and 10 bytes long, which gives femaleTextsEnd below as
        // 25.
        const TableBuilder female = TableBuilder().add("Text 0").add("Texte 1").add("").add("T3").add("Text 4 (f)");
        // A dialogF.tlk beside the table is opened with it, and added entries go into both.
        const std::string femalePath = fixture->folder / "dialogF.tlk";
        writeFile(femalePath, female.fileBytes());
        fixture->useFolder();
        fixture->openShown();
        fixture->prompts.numbers.push_back(2);
        QVERIFY(fixture->trigger(fixture->ui().ToolsAddEntries));
        QCOMPARE(fixture->ui().Label3->text(), QString("0 - 6"));

        const std::uint32_t textsEnd = 5 * 6;
        const std::uint32_t femaleTextsEnd = 6 + 7 + 0 + 2 + 10;
        QVERIFY(written() == withRecordsAppended(game.fileBytes(), {emptyRecord(textsEnd), emptyRecord(textsEnd)}));
        QVERIFY(readFile(femalePath) ==
                withRecordsAppended(female.fileBytes(), {emptyRecord(femaleTextsEnd), emptyRecord(femaleTextsEnd)}));
        // WRITE keeps each file's previous bytes in a .bak of the same name.
        QVERIFY(readFile(fixture->folder / "dialog.bak") == game.fileBytes());
        QVERIFY(readFile(fixture->folder / "dialogF.bak") == female.fileBytes());
        QVERIFY(!fixture->ui().Button1->isEnabled());
    }

    void addingToAnEmptyTableMakesItsTextBoxWritable()
    {
        fixture = std::make_unique<WindowFixture>();
        fixture->writeTable(TableBuilder());
        fixture->useFolder();
        fixture->openShown();
        // With no entries the text box cannot be typed into.
        QVERIFY(fixture->ui().Memo1->isReadOnly());
        fixture->prompts.numbers.push_back(1);
        QVERIFY(fixture->trigger(fixture->ui().ToolsAddEntries));
        // One entry added to none is index 0, and the text box becomes writable.
        QCOMPARE(fixture->ui().Label3->text(), QString("0 - 0"));
        QVERIFY(!fixture->ui().Memo1->isReadOnly());
        fixture->typeIntoTextBox("first");
        // Two undos take back the typing and the added entry, back to no entries and a read-only
        // box.
        QVERIFY(fixture->trigger(fixture->ui().ToolsUndoChange));
        QVERIFY(fixture->trigger(fixture->ui().ToolsUndoChange));
        QCOMPARE(fixture->ui().Label3->text(), QString("no entries"));
        QVERIFY(fixture->ui().Memo1->isReadOnly());
    }
};

QTEST_MAIN(WindowEntryFieldsTest)
#include "WindowEntryFieldsTest.moc"
