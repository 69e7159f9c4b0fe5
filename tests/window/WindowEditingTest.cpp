// Going to an entry, editing its text, WRITE, RELOAD and closing with unsaved changes.
#include "window/WindowFixture.h"

#include "support/FailingFileSystem.h"
#include "talktable/TalkTableFile.h"
#include "window/EntryListWindow.h"

#include <QClipboard>
#include <QTableView>
#include <filesystem>

using namespace tw;
using namespace tw::testing;

namespace {

// A table whose last entry is 62186, as the game's own table has.
const TableBuilder& bigTable()
{
    // Static, so the 62187-entry builder is made once and shared by each test that uses it; its
    // entries run from 0 to 62186.
    static const TableBuilder table = numberedTable(62187);
    return table;
}

TableBuilder lineBreakTable()
{
    TableBuilder builder;
    // Five entries: LF breaks, CR LF breaks and a lone CR, with plain entries before and after, so
    // the offsets of later entries show what an edit does.
    builder.add("plain").add("one\ntwo\nthree").add("dos\r\nstyle\r\nbreaks").add("lone\rcarriage").add("after");
    return builder;
}

TalkTable tableOnDisk(const std::string& path)
{
    TalkTable table;
    // The result is ignored; if the read fails, the test's comparisons on the returned table catch
    // it.
    [[maybe_unused]] Result loaded = readTalkTable(FileSystem::real(), path, table);
    return table;
}

} // namespace

class WindowEditingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> fixture;

    // Each test builds a fresh fixture, and cleanup resets it so that no window outlives its test.
    // The window is returned for tests that close it.
    MainWindow& openWith(const TableBuilder& table, const std::string& settings = "")
    {
        fixture = std::make_unique<WindowFixture>();
        fixture->writeTable(table);
        fixture->useFolder(settings);
        return fixture->openShown();
    }

private slots:
    void initTestCase() { QApplication::setApplicationName("Talkwarden"); }
    void cleanup() { fixture.reset(); }

    void referenceNumbersAreParsedAndClamped_data()
    {
        // Columns: the text typed, the text the box must show afterwards, and the entry the
        // session must be on.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("entry");
        // The parsing itself is the session's; these show what the boxes do with its outcome.
        QTest::newRow("beyond the last") << "70000" << "62186" << 62186;
        QTest::newRow("minus one") << "-1" << "62186" << 62186;
        QTest::newRow("letters") << "abc" << "0" << 0;
        QTest::newRow("dollar hex") << "$10" << "$10" << 16;
    }
    void referenceNumbersAreParsedAndClamped()
    {
        openWith(bigTable());
        QFETCH(QString, typed);
        fixture->jumpTo(typed);

        // QTEST compares against the "box" column of the current row.
        QTEST(fixture->ui().Edit2->text(), "box");
        QFETCH(int, entry);
        QCOMPARE(fixture->session().CurrentIndex(), std::uint32_t(entry));
        QCOMPARE(fixture->ui().Memo1->toPlainText(), QString("text %1").arg(entry));
        // The focus stays in the number box, and even bad input raises no prompt.
        QCOMPARE(QApplication::focusWidget(), fixture->ui().Edit2);
        QVERIFY(fixture->prompts.asked.empty());
    }

    void jumpGivesWhatEnterGives()
    {
        openWith(numberedTable());
        fixture->ui().Edit2->setText("$7");
        // Clicking Button3 with "$7" must give the same entry, text and box as Enter does; the box
        // keeps "$7".
        QTest::mouseClick(fixture->ui().Button3, Qt::LeftButton);

        QCOMPARE(fixture->session().CurrentIndex(), 7u);
        QCOMPARE(fixture->ui().Memo1->toPlainText(), QString("text 7"));
        QCOMPARE(fixture->ui().Edit2->text(), QString("$7"));
    }

    void escapeEmptiesTheBoxAndLeavingItGivesZero()
    {
        openWith(numberedTable());
        fixture->jumpTo("5");
        fixture->ui().Edit2->setText("8");
        // Escape clears the box but moves neither the session nor the text box.
        QTest::keyClick(fixture->ui().Edit2, Qt::Key_Escape);

        QCOMPARE(fixture->ui().Edit2->text(), QString());
        QCOMPARE(fixture->session().CurrentIndex(), 5u);
        QCOMPARE(fixture->ui().Memo1->toPlainText(), QString("text 5"));

        // Leaving the empty box parses it as 0, which moves the session's index.
        QTest::keyClick(fixture->ui().Edit2, Qt::Key_Tab);
        QCOMPARE(fixture->ui().Edit2->text(), QString("0"));
        QCOMPARE(fixture->session().CurrentIndex(), 0u);
        QCOMPARE(fixture->ui().Memo1->toPlainText(), QString("text 5")); // shown only by JUMP or Enter
    }

    void typingStoresTheTextWithLfBreaksAndMovesLaterOffsets()
    {
        openWith(lineBreakTable());
        const auto& ui = fixture->ui();
        TableSession& state = fixture->session();
        // Nothing has changed yet, so writing and saving start disabled.
        QVERIFY(!ui.Button1->isEnabled());
        QVERIFY(!ui.FileSave->isEnabled());

        fixture->jumpTo("1");
        QCOMPARE(ui.Memo1->toPlainText(), QString("one\ntwo\nthree"));
        QTest::keyClick(ui.Memo1, Qt::Key_End, Qt::ControlModifier);
        // Typing "!" and then deleting it leaves the text as it was, yet the entry gets patch mark
        // 1 and Modified becomes 1: a keystroke counts as a change even when it cancels out.
        fixture->typeIntoTextBox("!");
        QTest::keyClick(ui.Memo1, Qt::Key_Backspace);

        QCOMPARE(state.table().textBytes(1), std::string_view("one\ntwo\nthree"));
        QCOMPARE(state.table().PatchMark(1), std::int16_t(1));
        QCOMPARE(state.Modified(), 1);
        QVERIFY(ui.Button1->isEnabled());
        QVERIFY(ui.FileSave->isEnabled());
        QVERIFY(ui.SavePAT1->isEnabled());

        // Entry 3's offset is taken before entry 2 is edited, so the shift can be measured.
        const std::uint32_t laterOffset = state.table().entry(3).textOffset();
        fixture->jumpTo("2");
        // The CR LF pairs show as single line breaks.
        QCOMPARE(ui.Memo1->toPlainText(), QString("dos\nstyle\nbreaks"));
        QTest::keyClick(ui.Memo1, Qt::Key_Home, Qt::ControlModifier);
        fixture->typeIntoTextBox("x");
        QCOMPARE(state.table().textBytes(2), std::string_view("xdos\nstyle\nbreaks"));
        QCOMPARE(state.table().entry(2).textLength(), 17u); // 19 bytes held, two CR dropped, one typed
        // Entry 2 is now one byte shorter than before, so entry 3 starts one byte earlier.
        QCOMPARE(state.table().entry(3).textOffset(), laterOffset - 1);
        // Entry 3, "lone\rcarriage", is 13 bytes, and entry 4 follows right after it: the offsets
        // stay packed.
        QCOMPARE(state.table().entry(4).textOffset(), state.table().entry(3).textOffset() + 13);

        fixture->jumpTo("3");
        // A lone CR also shows as a line break.
        QCOMPARE(ui.Memo1->toPlainText(), QString("lone\ncarriage"));
        QCOMPARE(state.table().textBytes(3), std::string_view("lone\rcarriage")); // showing stores nothing
    }

    // A table as large as modded games make opens, edits and writes exactly as a small one; the
    // entry list takes all its rows and its number column takes seven digits.
    void aMillionEntryTableIsEditedAndWrittenByteForByte()
    {
        // Entries run from 0 to 999999.
        TableBuilder model = numberedTable(1000000);
        openWith(model);
        const auto& ui = fixture->ui();
        const std::string original = readFile(fixture->tablePath());
        QCOMPARE(ui.Label3->text(), QString("0 - 999999"));

        // 1000000 is one past the last entry and clamps to 999999.
        fixture->jumpTo("1000000");
        QCOMPARE(ui.Edit2->text(), QString("999999"));
        QCOMPARE(ui.Memo1->toPlainText(), QString("text 999999"));
        QTest::keyClick(ui.Memo1, Qt::Key_End, Qt::ControlModifier);
        fixture->typeIntoTextBox("!");
        fixture->jumpTo("0");
        QTest::keyClick(ui.Memo1, Qt::Key_Home, Qt::ControlModifier);
        fixture->typeIntoTextBox("x");
        // Opens the entry list window through the Tools action.
        QVERIFY(fixture->trigger(ui.ToolsEntryList));
        EntryListWindow& list = *fixture->window->entryList();
        QCOMPARE(list.model().rowCount(), 1000000);
        const QTableView* rows = list.controls().list;
        // The number column must be wider than seven nines.
        QVERIFY(rows->columnWidth(EntryListModel::NumberColumn) > rows->fontMetrics().horizontalAdvance("9999999"));
        QTest::mouseClick(ui.Button1, Qt::LeftButton);

        // The expected file is the model with the two edited texts; comparing the whole file
        // checks every offset and every untouched entry.
        model.texts[0] = "xtext 0";
        model.texts[999999] = "text 999999!";
        QVERIFY(readFile(fixture->tablePath()) == model.fileBytes());
        // dialog.bak must hold the file exactly as it was before the write.
        QVERIFY(readFile(fixture->folder / "dialog.bak") == original);
        QVERIFY(fixture->prompts.asked.empty());
    }

    void writeSavesTheTableAndKeepsTheOldFileAsBackup()
    {
        openWith(lineBreakTable());
        const std::string original = readFile(fixture->tablePath());
        fixture->jumpTo("0");
        fixture->typeIntoTextBox("Edited ");
        QTest::mouseClick(fixture->ui().Button1, Qt::LeftButton);

        // After the write Modified is 0 and Button1 is disabled, but FileSave stays enabled.
        QCOMPARE(fixture->session().Modified(), 0);
        QVERIFY(!fixture->ui().Button1->isEnabled());
        QVERIFY(fixture->ui().FileSave->isEnabled());
        QCOMPARE(readFile(fixture->folder / "dialog.bak"), original);
        TalkTable written = tableOnDisk(fixture->tablePath());
        QCOMPARE(written.textBytes(0), std::string_view("Edited plain"));
        // Entry 2 was never shown or edited, and its CR LF bytes reach the file unchanged.
        QCOMPARE(written.textBytes(2), std::string_view("dos\r\nstyle\r\nbreaks"));
        // Entry 1 begins right after the 12 bytes of "Edited plain".
        QCOMPARE(written.entry(1).textOffset(), 12u);
        QVERIFY(fixture->prompts.asked.empty());

        fixture->typeIntoTextBox("!");
        // A new keystroke after the write enables Button1 again.
        QVERIFY(fixture->ui().Button1->isEnabled());
    }

    void aFailedWriteKeepsTheChangesUnsavedAndWriteEnabled()
    {
        openWith(lineBreakTable());
        fixture->typeIntoTextBox("change ");
        // Points the session at a missing subfolder, so the write cannot find the table.
        fixture->session().setTlkFolder(fixture->folder / "gone/");
        QTest::mouseClick(fixture->ui().Button1, Qt::LeftButton);

        QCOMPARE(fixture->prompts.kinds(), QStringList({"message"}));
        QCOMPARE(fixture->prompts.asked[0].text, QString("Dialog.tlk is not found!!"));
        // The detail names the path that was tried.
        QVERIFY(fixture->prompts.asked[0].detail.contains("gone"));
        QCOMPARE(fixture->session().Modified(), 1);
        QVERIFY(fixture->ui().Button1->isEnabled());
        // The file on disk is unchanged.
        QCOMPARE(readFile(fixture->tablePath()), lineBreakTable().fileBytes());
    }

    void aWriteIntoAFolderThatCannotBeWrittenSaysWhyAndKeepsTheChanges()
    {
        FailingFileSystem readOnlyFolder;
        // Create calls are made to fail with EACCES, as a folder without write permission would.
        readOnlyFolder.fail(FileCall::Create, 1, EACCES);
        fixture = std::make_unique<WindowFixture>();
        fixture->fileSystem = &readOnlyFolder;
        fixture->writeTable(numberedTable(3));
        fixture->useFolder();
        fixture->openShown();
        fixture->typeIntoTextBox("unsaved ");
        QTest::mouseClick(fixture->ui().Button1, Qt::LeftButton);

        QCOMPARE(fixture->prompts.kinds(), QStringList({"message"}));
        QCOMPARE(fixture->prompts.asked[0].text, QString("Dialog.tlk is not found!!"));
        const QString folder = QString::fromStdString(fixture->folder.path());
        // The detail starts with the reason and names the folder.
        QVERIFY2(fixture->prompts.asked[0].detail.startsWith("Cannot create a file in \"" + folder), qPrintable(fixture->prompts.asked[0].detail));
        QCOMPARE(fixture->session().Modified(), 1);
        QVERIFY(fixture->ui().Button1->isEnabled());
        QCOMPARE(fixture->session().table().textBytes(0), std::string_view("unsaved text 0"));
        QCOMPARE(readFile(fixture->tablePath()), numberedTable(3).fileBytes());
        // No dialog.bak exists afterwards.
        QVERIFY(!fileExists(fixture->folder / "dialog.bak"));
        fixture.reset(); // the window goes before the file system it uses
    }

    void aWriteThroughALinkedTableKeepsTheLink()
    {
        fixture = std::make_unique<WindowFixture>();
        std::filesystem::create_directory(fixture->folder / "mods");
        writeFile(fixture->folder / "mods/dialog.tlk", numberedTable(3).fileBytes());
        // The table is a relative symbolic link into mods/.
        std::filesystem::create_symlink("mods/dialog.tlk", fixture->tablePath());
        fixture->useFolder();
        fixture->openShown();
        fixture->typeIntoTextBox("linked ");
        QTest::mouseClick(fixture->ui().Button1, Qt::LeftButton);

        QVERIFY(fixture->prompts.asked.empty());
        // The link still points at the same target, and the new table and its backup are written
        // beside the target, not beside the link.
        QCOMPARE(std::filesystem::read_symlink(fixture->tablePath()).string(), std::string("mods/dialog.tlk"));
        QCOMPARE(tableOnDisk(fixture->folder / "mods/dialog.tlk").textBytes(0), std::string_view("linked text 0"));
        QCOMPARE(readFile(fixture->folder / "mods/dialog.bak"), numberedTable(3).fileBytes());
        QVERIFY(!fileExists(fixture->folder / "dialog.bak"));
    }

    void writeGoesToTheFolderSetMeanwhile()
    {
        openWith(numberedTable(3));
        TempFolder other;
        // The answer to the Setting prompt: the other folder, with a trailing slash.
        fixture->prompts.texts.push_back(QString::fromStdString(other.path() + "/"));
        QVERIFY(fixture->trigger(fixture->ui().EditSetting));
        QCOMPARE(fixture->prompts.asked.back().caption, QString("Setting"));
        QCOMPARE(fixture->prompts.asked.back().text, QString("dialog.tlk's path:"));
        // The prompt offers the current folder, with a slash, as its detail.
        QCOMPARE(fixture->prompts.asked.back().detail, QString::fromStdString(fixture->folder.path() + "/"));
        fixture->typeIntoTextBox("moved ");
        QTest::mouseClick(fixture->ui().Button1, Qt::LeftButton);

        QCOMPARE(tableOnDisk(other / "dialog.tlk").textBytes(0), std::string_view("moved text 0"));
        // No dialog.bak appears in the new folder, and the old folder's table is untouched.
        QVERIFY(!fileExists(other / "dialog.bak"));
        QCOMPARE(readFile(fixture->tablePath()), numberedTable(3).fileBytes());
    }

    void reloadDiscardsChangesButKeepsModified()
    {
        openWith(numberedTable());
        fixture->jumpTo("4");
        fixture->typeIntoTextBox("lost ");
        // Button2 reloads; per the test name, Modified stays 1 even though Button1 and FileSave
        // become disabled and the view returns to entry 0.
        QTest::mouseClick(fixture->ui().Button2, Qt::LeftButton);

        QCOMPARE(fixture->session().table().textBytes(4), std::string_view("text 4"));
        QCOMPARE(fixture->session().Modified(), 1);
        QCOMPARE(fixture->session().CurrentIndex(), 0u);
        QCOMPARE(fixture->ui().Edit2->text(), QString("0"));
        QCOMPARE(fixture->ui().Memo1->toPlainText(), QString("text 0"));
        QVERIFY(!fixture->ui().Button1->isEnabled());
        QVERIFY(!fixture->ui().FileSave->isEnabled());
    }

    void aFailedReloadKeepsTheTableItsRangeAndTheEntryShown()
    {
        openWith(numberedTable());
        fixture->jumpTo("4");
        fixture->session().setTlkFolder(fixture->folder / "gone/");
        // A failed reload keeps the old table, its "0 - 9" range, and entry 4 shown and editable.
        QTest::mouseClick(fixture->ui().Button2, Qt::LeftButton);

        QCOMPARE(fixture->prompts.kinds(), QStringList({"message"}));
        QCOMPARE(fixture->ui().Label3->text(), QString("0 - 9"));
        QCOMPARE(fixture->ui().Edit2->text(), QString("4"));
        QCOMPARE(fixture->ui().Memo1->toPlainText(), QString("text 4"));
        fixture->typeIntoTextBox("still ");
        QCOMPARE(fixture->session().table().textBytes(4), std::string_view("still text 4"));
    }

    void aChangeLandsInTheEntryTheTextBoxShows()
    {
        openWith(numberedTable());
        fixture->jumpTo("2");
        fixture->ui().Edit2->setText("6");
        fixture->ui().Memo1->setFocus(Qt::MouseFocusReason); // leaving the box parses it
        // The session's index moves to 6, while the text box still shows entry 2.
        QCOMPARE(fixture->session().CurrentIndex(), 6u);
        QCOMPARE(fixture->ui().Memo1->toPlainText(), QString("text 2"));

        // Typing stores into entry 2, the one shown, not into the session's current entry 6; entry
        // 6 gets no patch mark.
        fixture->typeIntoTextBox("shown ");

        QCOMPARE(fixture->session().table().textBytes(2), std::string_view("shown text 2"));
        QCOMPARE(fixture->session().table().textBytes(6), std::string_view("text 6"));
        QCOMPARE(fixture->session().table().PatchMark(6), std::int16_t(0));
    }

    void withNoTableNothingIsStoredShownOrWritten()
    {
        fixture = std::make_unique<WindowFixture>();
        // Only a file under another name exists, so there is no dialog.tlk and loading fails.
        writeFile(fixture->folder / "elsewhere.tlk", "");
        fixture->useFolder();
        fixture->openShown(); // the load fails: no dialog.tlk
        // The prompts from the failed load are cleared so that the later count covers only the
        // write.
        fixture->prompts.asked.clear();
        // A dialog.tlk appears after the failed load; the write must not replace it.
        writeFile(fixture->tablePath(), "a file that is not ours to overwrite");

        fixture->typeIntoTextBox("typed");
        fixture->jumpTo("3");
        // The text box is read-only, and nothing typed is stored.
        QVERIFY(fixture->ui().Memo1->isReadOnly());
        QCOMPARE(fixture->session().Modified(), 0);
        QCOMPARE(fixture->ui().Memo1->toPlainText(), QString());
        QCOMPARE(fixture->window->TextLoading(), 0);

        // Button1 is forced on to reach the write with no table loaded; the write shows a message
        // and leaves the file as it was.
        fixture->ui().Button1->setEnabled(true);
        QTest::mouseClick(fixture->ui().Button1, Qt::LeftButton);
        QCOMPARE(fixture->prompts.kinds(), QStringList({"message"}));
        QCOMPARE(readFile(fixture->tablePath()), std::string("a file that is not ours to overwrite"));
    }

    void anEmptyTableShowsNoRangeAndTakesNoText()
    {
        openWith(TableBuilder());
        // An empty table shows "no entries" for its range and 0 in the box.
        QCOMPARE(fixture->ui().Label3->text(), QString("no entries"));
        QCOMPARE(fixture->ui().Edit2->text(), QString("0"));

        // Typing and jumping change nothing here.
        fixture->typeIntoTextBox("typed");
        fixture->jumpTo("0");

        QCOMPARE(fixture->session().Modified(), 0);
        QVERIFY(!fixture->ui().Button1->isEnabled());
        QCOMPARE(fixture->ui().Memo1->toPlainText(), QString());
    }

    void closeAsksAboutUnsavedChangesAndAlwaysWritesTheSettings_data()
    {
        // Columns: the answer to the question, whether the window closes, and whether the table
        // was written.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("tableWritten");
        QTest::newRow("yes") << int(Answer::Yes) << true << true;
        QTest::newRow("no") << int(Answer::No) << true << false;
        QTest::newRow("cancel") << int(Answer::Cancel) << false << false;
    }
    void closeAsksAboutUnsavedChangesAndAlwaysWritesTheSettings()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(bool, tableWritten);
        MainWindow& window = openWith(numberedTable());
        fixture->typeIntoTextBox("unsaved ");
        fixture->prompts.answers.push_back(Answer(answer));
        // The settings file is removed, so its reappearance shows that closing wrote it, even when
        // the close is cancelled.
        std::filesystem::remove(fixture->settingsPath());

        QCOMPARE(window.close(), closes);

        QCOMPARE(fixture->prompts.kinds(), QStringList({"question"}));
        QCOMPARE(fixture->prompts.asked[0].text, QString("Data is modified and not saved.Do you save data?"));
        QCOMPARE(fixture->prompts.asked[0].caption, QString("Caution"));
        // dialog.bak appears only when Yes wrote the table.
        QCOMPARE(fileExists(fixture->folder / "dialog.bak"), tableWritten);
        QCOMPARE(fixture->session().Modified(), tableWritten ? 0 : 1);
        IniFile settings(FileSystem::real(), fixture->settingsPath());
        // Every ProgramOption key must be present; the "<missing>" default reveals any key that is
        // absent.
        for (const char* key : {"Path", "Language", "Language Number", "FontName", "FontSize", "Top", "Left", "Width", "Height"})
            QVERIFY2(settings.readString("ProgramOption", key, "<missing>") != "<missing>", key);
        // After Cancel the window is still open; a second close asks again, and the answer No lets
        // it close.
        if (!closes) {
            fixture->prompts.answers.push_back(Answer::No);
            QVERIFY(window.close());
            QCOMPARE(fixture->prompts.kinds(), QStringList({"question", "question"}));
        }
    }

    void closingWithNothingChangedAsksNothing()
    {
        MainWindow& window = openWith(numberedTable());
        // With nothing modified, FileExit closes without asking, and the settings file is still
        // written.
        QVERIFY(fixture->trigger(fixture->ui().FileExit));
        QVERIFY(!window.isVisible());
        QVERIFY(fixture->prompts.asked.empty());
        QVERIFY(fileExists(fixture->settingsPath()));
    }

    void aYesThatCannotWriteKeepsTheWindowOpen()
    {
        MainWindow& window = openWith(numberedTable());
        fixture->typeIntoTextBox("unsaved ");
        fixture->session().setTlkFolder(fixture->folder / "gone/");
        fixture->prompts.answers.push_back(Answer::Yes);

        // Yes with an unwritable folder: the write shows a message, the close is refused and the
        // changes stay modified.
        QVERIFY(!window.close());
        QCOMPARE(fixture->prompts.kinds(), QStringList({"question", "message"}));
        QCOMPARE(fixture->session().Modified(), 1);
    }

    void settingsThatCannotBeWrittenAreReportedAndTheWindowCloses()
    {
        MainWindow& window = openWith(numberedTable());
        std::filesystem::remove(fixture->settingsPath());
        // A folder placed where the settings file belongs makes writing the settings fail.
        std::filesystem::create_directory(fixture->settingsPath());

        // The window still closes, with one error that names talkwarden.INI.
        QVERIFY(window.close());
        QCOMPARE(fixture->prompts.kinds(), QStringList({"error"}));
        QVERIFY2(fixture->prompts.asked[0].text.contains("talkwarden.INI"), qPrintable(fixture->prompts.asked[0].text));
    }

    void copyCutAndPasteFollowTheFocusedBox()
    {
        openWith(numberedTable());
        const auto& ui = fixture->ui();
        QGuiApplication::clipboard()->clear();
        ui.Edit2->setFocus();
        // With an empty clipboard and no selection, Copy and Paste are disabled for Edit2.
        QVERIFY(!ui.EditCopy1->isEnabled());
        QVERIFY(!ui.EditPaste1->isEnabled());

        ui.Edit2->setText("12");
        ui.Edit2->selectAll();
        QVERIFY(ui.EditCopy1->isEnabled());
        QVERIFY(ui.EditCut1->isEnabled());
        QVERIFY(fixture->trigger(ui.EditCopy1));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("12"));
        QVERIFY(ui.EditPaste1->isEnabled());

        ui.Memo1->setFocus();
        // With the focus in Memo1 and nothing selected there, Copy is disabled again.
        QVERIFY(!ui.EditCopy1->isEnabled());
        QTest::keyClick(ui.Memo1, Qt::Key_End);
        // Pasting "12" at the end of "text 0" stores "text 012" and marks the table modified.
        QVERIFY(fixture->trigger(ui.EditPaste1));
        QCOMPARE(fixture->session().table().textBytes(0), std::string_view("text 012"));
        QCOMPARE(fixture->session().Modified(), 1);
        ui.Memo1->selectAll();
        // Cutting the whole text stores an empty text for entry 0.
        QVERIFY(fixture->trigger(ui.EditCut1));
        QCOMPARE(fixture->session().table().textBytes(0), std::string_view(""));
    }
};

QTEST_MAIN(WindowEditingTest)
#include "WindowEditingTest.moc"
