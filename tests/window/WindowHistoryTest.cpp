// Undo Change and Redo Change in the Tools menu, and reverting entries from the entry list.
#include "window/WindowFixture.h"

#include "support/PatchBytes.h"
#include "window/EntryListWindow.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

using namespace tw;
using namespace tw::testing;

// Each slot builds a fresh fixture through openWith, and cleanup drops it, so no window, table or
// undo history carries from one test into the next.
class WindowHistoryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> fixture;

    void openWith(const TableBuilder& table) { fixture = WindowFixture::shownOver(table); }
    // Jumps to the entry and presses Ctrl+End before typing, so the typed text is appended to the
    // entry's end: change("2", "!") turns "text 2" into "text 2!".
    void change(const QString& entry, const QString& typed)
    {
        fixture->jumpTo(entry);
        QTest::keyClick(fixture->ui().Memo1, Qt::Key_End, Qt::ControlModifier);
        fixture->typeIntoTextBox(typed);
    }
    // Writes the patch into the fixture's folder and queues its path as the answer to the next
    // file box, and only then triggers Open PAT, which takes that queued path.
    void importPatch(const std::string& bytes)
    {
        writeFile(fixture->folder / "in.pat", bytes);
        fixture->prompts.paths.push_back(QString::fromStdString(fixture->folder / "in.pat"));
        QVERIFY(fixture->trigger(fixture->ui().FileOpen1));
    }
    // The table's texts and marks, "text|mark" for each entry.
    QStringList entries()
    {
        QStringList list;
        const TalkTable& table = fixture->session().table();
        for (std::uint32_t i = 0; i < table.EntryCount(); ++i)
            list << QString::fromLatin1(table.textBytes(i)) + "|" + QString::number(table.PatchMark(i));
        return list;
    }
    QStringList numbered(std::initializer_list<std::pair<int, const char*>> changed)
    {
        QStringList list;
        for (int i = 0; i < 10; ++i)
            list << QString("text %1|0").arg(i);
        for (const auto& [entry, text] : changed)
            list[entry] = text;
        return list;
    }
    // Edit2 holds the number of the shown entry and Memo1 holds its text.
    void expectShown(const char* number, const char* text)
    {
        QCOMPARE(fixture->ui().Edit2->text(), QString(number));
        QCOMPARE(fixture->ui().Memo1->toPlainText(), QString(text));
    }

private slots:
    void initTestCase() { QApplication::setApplicationName("Talkwarden"); }
    void cleanup() { fixture.reset(); }

    void undoAndRedoTakeBackTypingAndAnImportAcrossAWrite()
    {
        openWith(numberedTable());
        const auto& ui = fixture->ui();
        QVERIFY(!ui.ToolsUndoChange->isEnabled());
        QVERIFY(!ui.ToolsRedoChange->isEnabled());
        change("2", "!");
        change("5", "?");
        change("5", "?"); // a second visit: a step of its own
        // The records come in the order 7, then 2, so entry 2's typed "!" is overwritten by "two",
        // while entry 5 keeps what was typed.
        importPatch(patchRecord(7, "seven") + patchRecord(2, "two"));
        const QStringList imported = numbered({{2, "two|1"}, {5, "text 5??|1"}, {7, "seven|1"}});
        QCOMPARE(entries(), imported);

        // One undo takes back the whole import as a single step: entries 2 and 7 return to their
        // texts from before it, and the window moves to entry 2.
        QVERIFY(fixture->trigger(ui.UndoChange1)); // the Tools menu's entry
        QCOMPARE(entries(), numbered({{2, "text 2!|1"}, {5, "text 5??|1"}}));
        expectShown("2", "text 2!");
        // This undo takes back only the second visit to entry 5, which leaves one "?" on it.
        QVERIFY(fixture->trigger(ui.ToolsUndoChange));
        expectShown("5", "text 5?");
        QVERIFY(ui.ToolsRedoChange->isEnabled());
        // The two redos replay the second visit and then the import, after which nothing is left
        // to redo.
        QVERIFY(fixture->trigger(ui.ToolsRedoChange));
        QVERIFY(fixture->trigger(ui.ToolsRedoChange));
        QCOMPARE(entries(), imported);
        QVERIFY(!ui.ToolsRedoChange->isEnabled());

        // Button1 is the WRITE: the file gets the table as it stands after the redos, and Modified
        // drops to 0.
        QTest::mouseClick(ui.Button1, Qt::LeftButton);
        TableBuilder written = numberedTable();
        written.texts[2] = "two";
        written.texts[5] = "text 5??";
        written.texts[7] = "seven";
        QCOMPARE(readFile(fixture->tablePath()), written.fileBytes());
        QCOMPARE(fixture->session().Modified(), 0);
        QVERIFY(!ui.Button1->isEnabled());

        // Past the WRITE the table is modified again; back at it, it is not. The keys work from
        // the text box, whose own Ctrl+Z is another thing.
        fixture->window->activateWindow();
        // Waits until the window is active, so that the key clicks below reach the active window.
        QVERIFY(QTest::qWaitForWindowActive(fixture->window.get()));
        ui.Memo1->setFocus();
        // Ctrl+Alt+Z steps back past the WRITE, which sets Modified to 1 and enables WRITE again;
        // Ctrl+Alt+Y below returns to the written state and clears it.
        QTest::keyClick(ui.Memo1, Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(entries(), numbered({{2, "text 2!|1"}, {5, "text 5??|1"}}));
        QCOMPARE(fixture->session().Modified(), 1);
        QVERIFY(ui.Button1->isEnabled());
        QTest::keyClick(ui.Memo1, Qt::Key_Y, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(fixture->session().Modified(), 0);
        QVERIFY(!ui.Button1->isEnabled());
        QVERIFY(fixture->prompts.asked.size() == 1); // the import's file box, nothing else
    }

    void theEntryListRevertsEntriesToTheirTextsAsLoaded()
    {
        openWith(numberedTable());
        change("3", "x");
        change("4", "y");
        // The entry list's loaded pane shows the current entry (4) as it was loaded, "text 4", not
        // the edited "text 4y".
        QVERIFY(fixture->trigger(fixture->ui().ToolsEntryList));
        EntryListWindow& list = *fixture->window->entryList();
        const auto& c = list.controls();
        QVERIFY(c.loadedPane->isVisible());
        QCOMPARE(c.loadedPane->toPlainText(), QString("text 4"));

        // Reverting the shown entry updates the text box and hides the pane. It clears entry 4's
        // change and mark, while entry 3 stays changed.
        QTest::mouseClick(c.revertShown, Qt::LeftButton);
        expectShown("4", "text 4");
        QVERIFY(!c.loadedPane->isVisible());
        QCOMPARE(entries(), numbered({{3, "text 3x|1"}}));

        // Rows are chosen through rowOf, so the selection goes by entry number and not by list
        // position. Entry 5 is selected although it is unchanged.
        c.list->selectRow(list.model().rowOf(3));
        c.list->selectionModel()->select(list.model().index(list.model().rowOf(5), 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Reverting the rows clears entry 3, yet Modified stays 1. The revert is an undo step of
        // its own, so Undo brings "text 3x" back and shows entry 3.
        c.revertRows->trigger();
        QCOMPARE(entries(), numbered({}));
        QCOMPARE(fixture->session().Modified(), 1);
        QVERIFY(fixture->trigger(fixture->ui().ToolsUndoChange));
        QCOMPARE(entries(), numbered({{3, "text 3x|1"}}));
        expectShown("3", "text 3x");
    }
};

QTEST_MAIN(WindowHistoryTest)
#include "WindowHistoryTest.moc"
