// The female table dialogF.tlk edited beside dialog.tlk: Tools > Female Text, its pane in the entry
// list, the list's female column and filter, and WRITE of both tables.
#include "support/FailingFileSystem.h"
#include "window/WindowFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <filesystem>

using namespace tw;
using namespace tw::testing;

namespace {

using Entries = std::vector<std::uint32_t>;

// Adds the texts in the order given, so each text's position in the list is its entry number: the
// first text is entry 0.
TableBuilder tableOf(std::initializer_list<std::string_view> texts)
{
    TableBuilder builder;
    for (std::string_view text : texts)
        builder.add(text);
    return builder;
}

// Three entries in each table; only entry 1 reads the same in both, so entries 0 and 2 are the
// ones whose female text differs.
const TableBuilder Male = tableOf({"He waits.", "Thank him.", "Follow me!"});
const TableBuilder Female = tableOf({"She waits.", "Thank him.", "Follow her!"});

} // namespace

class WindowFemaleTextTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> fixture;

    // A folder with dialog.tlk and dialogF.tlk, and the window shown over it through `files`.
    MainWindow& openPair(const TableBuilder& male, const TableBuilder& female, FileSystem* files = &FileSystem::real(),
                     const std::string& settings = "", CodePageId codePage = CodePageId::Windows1252)
    {
        // Each call makes a new fixture, which replaces the one from an earlier call, so a test
        // starts from its own folder and window.
        fixture = std::make_unique<WindowFixture>();
        // Set before openShown, whose environment hands this file system to the new window.
        fixture->fileSystem = files;
        fixture->writeTable(male);
        // The female table goes beside dialog.tlk under the name dialogF.tlk, with the bytes of
        // `female` unchanged.
        writeFile(fixture->folder / "dialogF.tlk", female.fileBytes());
        // Points the settings at the folder; `settings` lines are appended after the Path line.
        fixture->useFolder(settings);
        return fixture->openShown(codePage);
    }
    // Tools > Female Text: the list shown with the keys in the female text box.
    void openFemaleText()
    {
        // trigger returns false without running a disabled command, so this fails the test
        // whenever Female Text is disabled, for example with no female table.
        QVERIFY(fixture->trigger(fixture->ui().ToolsFemaleText));
        // The female pane is checked through the entry list window, so that window must be exposed
        // before focus or visibility can be tested.
        QVERIFY(QTest::qWaitForWindowExposed(fixture->window->entryList()));
        QVERIFY(fixture->window->entryList()->isVisible());
    }
    // Reads through the current fixture's window, so these helpers work only between openPair and
    // cleanup.
    const FemaleTextPanel::Controls& pane() { return fixture->window->femalePanel()->controls(); }
    const EntryListWindow::Controls& list() { return fixture->window->entryList()->controls(); }
    QString femaleBox() { return pane().textBox->toPlainText(); }
    // Keys typed at the end of the text box, or of the female text box.
    void typeMale(const QString& keys)
    {
        fixture->ui().Memo1->setFocus();
        // Ctrl+End puts the caret after the last character, so the keys are appended: " Long."
        // after "He waits." gives "He waits. Long.".
        QTest::keyClick(fixture->ui().Memo1, Qt::Key_End, Qt::ControlModifier);
        fixture->typeIntoTextBox(keys);
    }
    void typeFemale(const QString& keys)
    {
        pane().textBox->setFocus();
        QTest::keyClick(pane().textBox, Qt::Key_End, Qt::ControlModifier);
        // Keys go straight to the female box, not through the fixture's helper for the text box.
        QTest::keyClicks(pane().textBox, keys);
    }
    // Undo and redo run through the Tools commands, so a disabled command fails the test.
    void undo() { QVERIFY(fixture->trigger(fixture->ui().ToolsUndoChange)); }
    void redo() { QVERIFY(fixture->trigger(fixture->ui().ToolsRedoChange)); }
    Entries rows()
    {
        Entries entries;
        // Rows are read in model order, so under the female filter only the entries it lets
        // through appear.
        for (int row = 0; row < fixture->window->entryList()->model().rowCount(); ++row)
            entries.push_back(fixture->window->entryList()->model().entryAt(row));
        return entries;
    }
    QString femaleMark(std::uint32_t entry)
    {
        const EntryListModel& model = fixture->window->entryList()->model();
        // rowOf maps the entry to its row; the female column holds "≠" for a differing entry and
        // an empty string otherwise.
        return model.index(model.rowOf(entry), EntryListModel::FemaleColumn).data().toString();
    }

private slots:
    // Set once, before any window is made.
    void initTestCase() { QApplication::setApplicationName("Talkwarden"); }
    // Drops the fixture after each test, so no window or folder carries over to the next test.
    void cleanup() { fixture.reset(); }

    void bothTextsAreEditedTakenBackAndWrittenByteForByte()
    {
        openPair(Male, Female);
        openFemaleText();
        // Opening Female Text puts the focus in the female box.
        QCOMPARE(QApplication::focusWidget(), pane().textBox);
        QCOMPARE(femaleBox(), QString("She waits."));
        QVERIFY(!pane().readOnlyReason->isVisible());

        // Entry 0: both texts, the female one over two lines (Enter and Shift+Enter both LF).
        typeMale(" Long.");
        typeFemale(" Long");
        // Shift+Enter adds a line break, which is stored as the "\n" checked below.
        QTest::keyClick(pane().textBox, Qt::Key_Return, Qt::ShiftModifier);
        // The session uses Windows-1252, so è, typed here as one UTF-8 character, is stored as the
        // single byte 0xE8 in the expected "Tr\xE8s".
        pane().textBox->insertPlainText(QString::fromUtf8("Tr\u00E8s")); // what the test keyboard cannot type
        QCOMPARE(fixture->session().femaleText(0), std::string_view("She waits. Long\nTr\xE8s"));
        QCOMPARE(fixture->session().Modified(), 1);
        QVERIFY(fixture->ui().Button1->isEnabled());

        // Entry 2: the male text typed, then copied into the female one.
        fixture->jumpTo("2");
        QCOMPARE(femaleBox(), QString("Follow her!"));
        // Enabled because "Follow her!" differs from the male "Follow me!".
        QVERIFY(pane().sameAsMale->isEnabled());
        typeMale(" Now.");
        QTest::mouseClick(pane().sameAsMale, Qt::LeftButton);
        QCOMPARE(femaleBox(), QString("Follow me! Now."));
        // After the copy both texts match, so the button is disabled.
        QVERIFY(!pane().sameAsMale->isEnabled()); // nothing left to copy

        // Each visit to a text is one step; taking them back shows each entry and both boxes as they were.
        undo();
        QCOMPARE(femaleBox(), QString("Follow her!"));
        QCOMPARE(fixture->ui().Memo1->toPlainText(), QString("Follow me! Now."));
        undo();
        QCOMPARE(fixture->ui().Memo1->toPlainText(), QString("Follow me!"));
        // Third step: back to entry 0, where the female text is restored while the male " Long."
        // stays, so that edit is not one of these three steps.
        undo();
        QCOMPARE(fixture->ui().Edit2->text(), QString("0"));
        QCOMPARE(femaleBox(), QString("She waits."));
        QCOMPARE(fixture->ui().Memo1->toPlainText(), QString("He waits. Long."));
        // Three redos replay all three steps and leave entry 2 shown.
        for (int step = 0; step < 3; ++step)
            redo();
        QCOMPARE(fixture->ui().Edit2->text(), QString("2"));
        QCOMPARE(femaleBox(), QString("Follow me! Now."));
        fixture->jumpTo("0");
        QCOMPARE(femaleBox(), QString("She waits. Long\nTr\u00E8s"));

        // Clears earlier prompts so that the empty list below shows WRITE asked nothing.
        fixture->prompts.asked.clear();
        QTest::mouseClick(fixture->ui().Button1, Qt::LeftButton);
        QCOMPARE(fixture->prompts.kinds(), QStringList());
        QCOMPARE(fixture->session().Modified(), 0);
        QVERIFY(!fixture->ui().Button1->isEnabled());
        const std::string folder = fixture->folder.path();
        // Each table is rewritten, and its previous bytes are kept in the .bak beside it.
        QCOMPARE(readFile(folder + "/dialog.tlk"), tableOf({"He waits. Long.", "Thank him.", "Follow me! Now."}).fileBytes());
        QCOMPARE(readFile(folder + "/dialog.bak"), Male.fileBytes());
        QCOMPARE(readFile(folder + "/dialogF.tlk"),
                 tableOf({"She waits. Long\nTr\xE8s", "Thank him.", "Follow me! Now."}).fileBytes());
        QCOMPARE(readFile(folder + "/dialogF.bak"), Female.fileBytes());
    }

    // The list is a window of its own: the keys of the commands on entries work there too.
    // A female change alone: WRITE leaves dialog.tlk and the backup of the table before it alone.
    void aFemaleOnlyWriteLeavesTheTableAndItsBackupAsTheyWere()
    {
        openPair(Male, Female);
        // A marker dialog.bak shows whether a female-only WRITE touches the table's backup.
        writeFile(fixture->folder / "dialog.bak", "the last good table");
        openFemaleText();
        fixture->jumpTo("1");
        typeFemale(" Twice.");
        QVERIFY(fixture->ui().Button1->isEnabled());
        QTest::mouseClick(fixture->ui().Button1, Qt::LeftButton);
        QCOMPARE(fixture->prompts.kinds(), QStringList());
        // dialog.tlk is unchanged, because only the female table had changes.
        QCOMPARE(readFile(fixture->tablePath()), Male.fileBytes());
        QCOMPARE(readFile(fixture->folder / "dialog.bak"), std::string("the last good table"));
        QCOMPARE(readFile(fixture->folder / "dialogF.tlk"),
                 tableOf({"She waits.", "Thank him. Twice.", "Follow her!"}).fileBytes());
        QCOMPARE(readFile(fixture->folder / "dialogF.bak"), Female.fileBytes());
        QVERIFY(!fixture->ui().Button1->isEnabled());
        QCOMPARE(fixture->session().Modified(), 0);
    }

    // Another program wrote dialog.tlk after it was read: WRITE asks; No writes nothing, Yes writes.
    void aTableChangedOnDiskIsOverwrittenOnlyWhenTheUserSaysSo()
    {
        openPair(Male, Female);
        typeMale(" Now.");
        // Four entries written over dialog.tlk after the window read it, so the file on disk no
        // longer matches the one that was loaded.
        const std::string theirs = tableOf({"appended", "by", "a", "script"}).fileBytes();
        writeFile(fixture->tablePath(), theirs);
        // The scripted box answers No to the first question.
        fixture->prompts.answers = {Answer::No};
        QTest::mouseClick(fixture->ui().Button1, Qt::LeftButton);
        QCOMPARE(fixture->prompts.kinds(), QStringList({"question"}));
        QCOMPARE(fixture->prompts.asked[0].caption, QString("Changed on Disk"));
        QVERIFY(fixture->prompts.asked[0].text.contains(QString::fromStdString(fixture->tablePath())));
        // After No, the file on disk is untouched and the changes stay pending.
        QCOMPARE(readFile(fixture->tablePath()), theirs);
        QVERIFY(fixture->ui().Button1->isEnabled());
        QCOMPARE(fixture->session().Modified(), 1);

        fixture->prompts.answers = {Answer::Yes};
        QTest::mouseClick(fixture->ui().Button1, Qt::LeftButton);
        QCOMPARE(readFile(fixture->tablePath()), tableOf({"He waits. Now.", "Thank him.", "Follow me!"}).fileBytes());
        // After Yes, the backup holds the other program's bytes, the file as it was just before
        // the write.
        QCOMPARE(readFile(fixture->folder / "dialog.bak"), theirs);
        QVERIFY(!fixture->ui().Button1->isEnabled());
    }

    void theHistoryKeysWorkInTheFemaleTextBox()
    {
        openPair(Male, Female);
        openFemaleText();
        typeFemale(" Now.");
        fixture->jumpTo("1");
        pane().textBox->setFocus();
        // Ctrl+Alt+Z pressed in the female box takes back the female edit, and the window goes
        // back to entry 0 even though entry 1 was shown.
        QTest::keyClick(pane().textBox, Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(fixture->ui().Edit2->text(), QString("0"));
        QCOMPARE(femaleBox(), QString("She waits."));
        QTest::keyClick(pane().textBox, Qt::Key_Y, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(femaleBox(), QString("She waits. Now."));
        QCOMPARE(fixture->session().Modified(), 1);

        // Ctrl+Shift+F pressed in the list moves the focus into the female box.
        QTest::keyClick(list().list, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), pane().textBox);
    }

    void aFailingSecondWriteSaysWhichTableWasWrittenAndKeepsTheFemaleChanges()
    {
        FailingFileSystem files;
        openPair(Male, Female, &files);
        openFemaleText();
        // A WRITE of dialog.tlk alone tells how many files one table's write creates.
        typeMale("!");
        // Counting Create calls around a WRITE of dialog.tlk alone gives the number of files one
        // table's write creates.
        const int createsBefore = files.count(FileCall::Create);
        QTest::mouseClick(fixture->ui().Button1, Qt::LeftButton);
        const int createsPerTable = files.count(FileCall::Create) - createsBefore;
        QVERIFY(createsPerTable > 0);
        // No dialogF.bak exists, so the female table was not written when it had no changes.
        QVERIFY(!fileExists(fixture->folder / "dialogF.bak")); // the female table had no changes

        fixture->jumpTo("1");
        typeMale(" Now.");
        typeFemale(" Now!");
        // Picks the Create call just after the ones dialog.tlk's write should use: with 10 calls
        // so far and 2 per table, the 13th fails, the first of the female table's write.
        files.fail(FileCall::Create, files.count(FileCall::Create) + createsPerTable + 1, ENOSPC);
        fixture->prompts.asked.clear();
        QTest::mouseClick(fixture->ui().Button1, Qt::LeftButton);

        QCOMPARE(fixture->prompts.kinds(), QStringList({"message"}));
        const ScriptedPrompts::Asked& told = fixture->prompts.asked[0];
        QCOMPARE(told.text, QString("The female table was not written"));
        QVERIFY2(told.detail.contains("dialog.tlk was written, but the female table was not, and keeps its changes"),
                 qPrintable(told.detail));
        // dialog.tlk holds the "!" on entry 0 from the first WRITE and the " Now." on entry 1 from
        // this one.
        QCOMPARE(readFile(fixture->tablePath()), tableOf({"He waits.!", "Thank him. Now.", "Follow me!"}).fileBytes());
        // The female file is unchanged, while its edit is still in the box and the session stays
        // modified.
        QCOMPARE(readFile(fixture->folder / "dialogF.tlk"), Female.fileBytes());
        QCOMPARE(femaleBox(), QString("Thank him. Now!"));
        QCOMPARE(fixture->session().Modified(), 1);
        QVERIFY(fixture->ui().Button1->isEnabled());

        // The failure was set for one Create call, so this WRITE goes through; prompts were not
        // cleared, so the single "message" is the earlier one and no new prompt appeared.
        QTest::mouseClick(fixture->ui().Button1, Qt::LeftButton);
        QCOMPARE(fixture->prompts.kinds(), QStringList({"message"}));
        QCOMPARE(fixture->session().Modified(), 0);
        QCOMPARE(readFile(fixture->folder / "dialogF.tlk"), tableOf({"She waits.", "Thank him. Now!", "Follow her!"}).fileBytes());
        // The backup holds the original female table, because that file had not been written
        // before.
        QCOMPARE(readFile(fixture->folder / "dialogF.bak"), Female.fileBytes());
        // `files` is a local that goes away at return, while `fixture` would otherwise last until
        // cleanup.
        fixture.reset(); // the window goes before the file system it uses
    }

    void theListMarksAndFiltersTheEntriesWhoseFemaleTextDiffers()
    {
        // Entry 3 reads the same as far as it is shown: up to its NUL.
        TableBuilder male = Male;
        // The length is given explicitly, so the bytes after the NUL are kept; the two texts
        // differ only after it.
        male.add(std::string("same\0he", 7));
        TableBuilder female = Female;
        female.add(std::string("same\0she", 8));
        openPair(male, female);
        QVERIFY(fixture->trigger(fixture->ui().ToolsEntryList));
        QVERIFY(!list().list->isColumnHidden(EntryListModel::FemaleColumn));
        // "≠" (U+2260) marks an entry whose female text differs.
        QCOMPARE(femaleMark(0), QString("\u2260"));
        QCOMPARE(femaleMark(1), QString());
        QCOMPARE(femaleMark(3), QString());
        QVERIFY(list().onlyFemaleDiffers->isVisible());
        list().onlyFemaleDiffers->setChecked(true);
        // Entry 1 is identical and entry 3 matches up to its NUL, so only 0 and 2 pass the filter.
        QCOMPARE(rows(), (Entries {0, 2}));

        // An entry leaves the filter as its female text becomes the same, and comes back with a change.
        fixture->jumpTo("2");
        // Copying the male text makes entry 2 the same, so it leaves the filtered rows at once.
        QTest::mouseClick(pane().sameAsMale, Qt::LeftButton);
        QCOMPARE(rows(), Entries {0});
        typeFemale("?");
        QCOMPARE(rows(), (Entries {0, 2}));
        QCOMPARE(femaleMark(2), QString("\u2260"));

        // Without a female table the list is as it always was.
        std::filesystem::remove(fixture->folder / "dialogF.tlk");
        // Once Button2 is clicked with dialogF.tlk removed, the asserts below expect every female
        // control to be gone.
        QTest::mouseClick(fixture->ui().Button2, Qt::LeftButton);
        QVERIFY(!fixture->ui().ToolsFemaleText->isEnabled());
        QVERIFY(list().list->isColumnHidden(EntryListModel::FemaleColumn));
        QVERIFY(!list().onlyFemaleDiffers->isVisible());
        // The filter is unchecked as well as hidden, so all four entries are listed again.
        QVERIFY(!list().onlyFemaleDiffers->isChecked());
        QVERIFY(!fixture->window->femalePanel()->isVisible());
        QCOMPARE(rows(), (Entries {0, 1, 2, 3}));
    }

    // The list and its panes are made after the language file was read: they take its texts all the same.
    void theTextsComeFromTheLanguageFile()
    {
        // The language file is read from the source tree, at the path given by
        // TALKWARDEN_SOURCE_DIR.
        const std::string japanese = std::string(TALKWARDEN_SOURCE_DIR) + "/resources/japanese.ini";
        // Settings lines end in CR LF like the rest of the file, and the window reads them with
        // the Shift-JIS code page.
        openPair(Male, Female, &FileSystem::real(), "Language=" + japanese + "\r\nLanguage Number=1\r\n",
                 CodePageId::ShiftJis);
        QCOMPARE(fixture->ui().ToolsFemaleText->text(), QString::fromUtf8("女性用テキスト(&F)"));
        openFemaleText();
        QCOMPARE(pane().label->text(), QString::fromUtf8("女性用テキスト"));
        QCOMPARE(pane().sameAsMale->text(), QString::fromUtf8("男性用と同じにする(&M)"));
        QCOMPARE(list().onlyFemaleDiffers->text(), QString::fromUtf8("女性用が異なるもののみ"));
        QCOMPARE(fixture->window->entryList()->model().headerData(EntryListModel::FemaleColumn, Qt::Horizontal).toString(),
                 QString::fromUtf8("女性用"));
        QCOMPARE(fixture->window->fieldsPanel()->controls().soundLabel->text(), QString::fromUtf8("サウンド(&S):"));
    }

    void theFemaleBoxTakesTheTextBoxFaceAndSize()
    {
        // The face and size come from the settings before the pane exists.
        openPair(Male, Female, &FileSystem::real(), "FontName=DejaVu Serif\r\nFontSize=14\r\n");
        openFemaleText();
        QCOMPARE(pane().textBox->font().family(), QString("DejaVu Serif"));
        QCOMPARE(pane().textBox->font().pointSize(), 14);

        // The scripted font box returns this font the next time Edit Font asks.
        fixture->prompts.fonts.push_back(QFont("DejaVu Sans Mono", 15));
        QVERIFY(fixture->trigger(fixture->ui().EditFont));
        QCOMPARE(pane().textBox->font().family(), QString("DejaVu Sans Mono"));
        QCOMPARE(pane().textBox->font().pointSize(), 15);
    }

    void theBoxIsReadOnlyAndSaysWhyWhileTheFemaleTextCannotChange_data()
    {
        QTest::addColumn<QStringList>("male");
        QTest::addColumn<QStringList>("female");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("reason");
        // Two male entries against one female entry: the box still shows female entry 0 but cannot
        // be edited.
        QTest::newRow("another entry count") << QStringList({"He waits.", "Thank him."}) << QStringList({"She waits."})
                                             << "She waits."
                                             << "Read-only: the female table has another number of entries than the table.";
        // Both tables empty: no entry to show, so the box is empty.
        QTest::newRow("no entry") << QStringList() << QStringList() << "" << "Read-only: no entry is shown.";
    }

    void theBoxIsReadOnlyAndSaysWhyWhileTheFemaleTextCannotChange()
    {
        QFETCH(QStringList, male);
        QFETCH(QStringList, female);
        QFETCH(QString, shown);
        QFETCH(QString, reason);
        TableBuilder maleTable, femaleTable;
        // toStdString gives UTF-8; the texts here are ASCII, so the bytes match what is typed.
        for (const QString& text : male)
            maleTable.add(text.toStdString());
        for (const QString& text : female)
            femaleTable.add(text.toStdString());
        openPair(maleTable, femaleTable);
        openFemaleText();

        QCOMPARE(femaleBox(), shown);
        QVERIFY(pane().textBox->isReadOnly());
        QVERIFY(pane().readOnlyReason->isVisible());
        QCOMPARE(pane().readOnlyReason->text(), reason);
        QVERIFY(!pane().sameAsMale->isEnabled());
        // The typed key changes neither the box nor the session, and WRITE stays disabled.
        QTest::keyClicks(pane().textBox, "x");
        QCOMPARE(femaleBox(), shown);
        QCOMPARE(fixture->session().Modified(), 0);
        QVERIFY(!fixture->ui().Button1->isEnabled());
    }
};

QTEST_MAIN(WindowFemaleTextTest)
#include "WindowFemaleTextTest.moc"
