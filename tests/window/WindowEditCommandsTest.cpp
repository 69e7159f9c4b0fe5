// Copy, Cut and Paste act on the edit box that has the focus, Edit2 or Memo1, and
// are enabled while it has a selection (Paste: while the clipboard holds text), whether they are
// chosen from the Edit menu opened with the keyboard or with the mouse, or through their shortcuts.
// Opening a menu, a popup or another window does not change which edit box that is.
#include "window/WindowFixture.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCursor>

using namespace tw;
using namespace tw::testing;

namespace {

enum class Way { KeyboardMenu, MouseMenu, Shortcut };
enum class Command { Copy, Cut, Paste };

QString boxText(QWidget* box)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text();
    return static_cast<QPlainTextEdit*>(box)->toPlainText();
}

void select(QWidget* box, int start, int length)
{
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setSelection(start, length);
        return;
    }
    auto* memo = static_cast<QPlainTextEdit*>(box);
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
}

} // namespace

class WindowEditCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> fixture;

    void openNumbered()
    {
        fixture = std::make_unique<WindowFixture>();
        fixture->writeTable(numberedTable());
        fixture->useFolder();
        fixture->openShown();
        QGuiApplication::clipboard()->clear();
    }

    QAction* entryOf(Command command) const
    {
        const auto& ui = fixture->ui();
        return command == Command::Copy ? ui.Copy1 : command == Command::Cut ? ui.Cut1 : ui.Paste1;
    }

    QWidget* box(const QString& name) const
    {
        return name == "Edit2" ? static_cast<QWidget*>(fixture->ui().Edit2) : fixture->ui().Memo1;
    }

    // Opens the Edit menu as the way says, from the widget that has the focus.
    void openEditMenu(Way way)
    {
        const auto& ui = fixture->ui();
        if (way == Way::KeyboardMenu)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        else
            QTest::mouseClick(ui.MainMenu1, Qt::LeftButton, {},
                              ui.MainMenu1->actionGeometry(ui.Edit1->menuAction()).center());
        QTRY_VERIFY(ui.Edit1->isVisible());
    }

    void closeEditMenu()
    {
        QTest::keyClick(fixture->ui().Edit1, Qt::Key_Escape);
        if (fixture->ui().MainMenu1->hasFocus())
            QTest::keyClick(fixture->ui().MainMenu1, Qt::Key_Escape);
        QTRY_VERIFY(!fixture->ui().Edit1->isVisible());
    }

    // Runs the command on `box` as the way says; a command chosen from a menu must show as enabled
    // there. The focus is back in the box afterwards.
    void run(Command command, Way way, QWidget* target)
    {
        const auto& ui = fixture->ui();
        QAction* entry = entryOf(command);
        if (way == Way::Shortcut) {
            const Qt::Key key = command == Command::Copy ? Qt::Key_C : command == Command::Cut ? Qt::Key_X : Qt::Key_V;
            QTest::keyClick(target, key, Qt::ControlModifier);
        } else {
            openEditMenu(way);
            QVERIFY2(entry->isEnabled(), qPrintable(entry->text() + " is greyed out in the open menu"));
            if (way == Way::KeyboardMenu) {
                const Qt::Key key = command == Command::Copy ? Qt::Key_C : command == Command::Cut ? Qt::Key_T : Qt::Key_P;
                QTest::keyClick(ui.Edit1, key);
            } else {
                QTest::mouseClick(ui.Edit1, Qt::LeftButton, {}, ui.Edit1->actionGeometry(entry).center());
            }
            QTRY_VERIFY(!ui.Edit1->isVisible());
        }
        QTRY_COMPARE(QApplication::focusWidget(), target);
    }

private slots:
    void initTestCase() { QApplication::setApplicationName("Talkwarden"); }
    void cleanup() { fixture.reset(); }

    void copyCutAndPasteActOnTheFocusedBox_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<int>("way");
        for (const char* name : {"Edit2", "Memo1"}) {
            QTest::addRow("%s, menu by keyboard", name) << QString(name) << int(Way::KeyboardMenu);
            QTest::addRow("%s, menu by mouse", name) << QString(name) << int(Way::MouseMenu);
            QTest::addRow("%s, shortcuts", name) << QString(name) << int(Way::Shortcut);
        }
    }
    void copyCutAndPasteActOnTheFocusedBox()
    {
        QFETCH(QString, boxName);
        QFETCH(int, way);
        openNumbered();
        const auto& ui = fixture->ui();
        TableSession& state = fixture->session();
        fixture->jumpTo("4");
        QWidget* target = box(boxName);
        const bool textBox = target == ui.Memo1;
        // In the reference number box a number beyond the last entry, which leaving the box would
        // clamp: opening a menu is not leaving it.
        if (!textBox)
            ui.Edit2->setText("99");
        target->setFocus(Qt::MouseFocusReason);
        const QString start = boxText(target); // "99" or "text 4"
        QVERIFY(!ui.EditCopy1->isEnabled());
        QVERIFY(!ui.EditCut1->isEnabled());
        QVERIFY(!ui.EditPaste1->isEnabled());

        select(target, 0, int(start.size()));
        QVERIFY(ui.EditCopy1->isEnabled());
        QVERIFY(ui.EditCut1->isEnabled());
        run(Command::Copy, Way(way), target);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(QGuiApplication::clipboard()->text(), start);
        QCOMPARE(boxText(target), start);
        QVERIFY(ui.EditPaste1->isEnabled());
        QCOMPARE(state.Modified(), 0);

        // Cut the last character: "9" from "99", "4" from "text 4".
        select(target, int(start.size()) - 1, 1);
        run(Command::Cut, Way(way), target);
        if (QTest::currentTestFailed())
            return;
        const QString cut = start.right(1);
        const QString kept = start.chopped(1);
        QCOMPARE(QGuiApplication::clipboard()->text(), cut);
        QCOMPARE(boxText(target), kept);
        QVERIFY(!ui.EditCopy1->isEnabled());
        QVERIFY(!ui.EditCut1->isEnabled());
        if (textBox) {
            // Stored like typing.
            QCOMPARE(state.table().textBytes(4), std::string_view("text "));
            QCOMPARE(state.table().PatchMark(4), std::int16_t(1));
            QCOMPARE(state.Modified(), 1);
            QVERIFY(ui.Button1->isEnabled());
            QVERIFY(ui.FileSave->isEnabled());
        } else {
            QCOMPARE(state.CurrentIndex(), 4u);
        }

        // Paste it back at the start.
        select(target, 0, 0);
        run(Command::Paste, Way(way), target);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(boxText(target), cut + kept);
        if (textBox)
            QCOMPARE(state.table().textBytes(4), std::string_view("4text "));
        else
            QCOMPARE(state.table().PatchMark(4), std::int16_t(0));
        QCOMPARE(state.table().textBytes(3), std::string_view("text 3"));
        QCOMPARE(state.table().textBytes(5), std::string_view("text 5"));
    }

    void aKeyboardMenuShowsTheCommandsOfTheLastFocusedBox()
    {
        openNumbered();
        const auto& ui = fixture->ui();
        QGuiApplication::clipboard()->setText("clipped");
        ui.Memo1->setFocus(Qt::MouseFocusReason);
        select(ui.Memo1, 0, 4);

        openEditMenu(Way::KeyboardMenu);
        QVERIFY(ui.Copy1->isEnabled());
        QVERIFY(ui.Cut1->isEnabled());
        QVERIFY(ui.Paste1->isEnabled());
        closeEditMenu();
        QTRY_COMPARE(QApplication::focusWidget(), ui.Memo1);
        QVERIFY(ui.EditCopy1->isEnabled());

        // Another control of the window ends it: nothing to copy from, nothing to paste into.
        ui.Button2->setFocus(Qt::TabFocusReason);
        QVERIFY(!ui.EditCopy1->isEnabled());
        QVERIFY(!ui.EditPaste1->isEnabled());
        openEditMenu(Way::KeyboardMenu);
        QVERIFY(!ui.Copy1->isEnabled());
        QVERIFY(!ui.Cut1->isEnabled());
        QVERIFY(!ui.Paste1->isEnabled());
        closeEditMenu();
    }

    void theEditBoxStaysThroughAnotherWindowAndAPopup()
    {
        openNumbered();
        const auto& ui = fixture->ui();
        QGuiApplication::clipboard()->setText("clipped");
        ui.Memo1->setFocus(Qt::MouseFocusReason);
        select(ui.Memo1, 0, 4);
        QVERIFY(ui.EditCopy1->isEnabled());

        QWidget other;
        other.resize(100, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(ui.EditCopy1->isEnabled());
        QVERIFY(ui.EditCut1->isEnabled());
        QVERIFY(ui.EditPaste1->isEnabled());

        fixture->window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fixture->window.get()));
        QTRY_COMPARE(QApplication::focusWidget(), ui.Memo1);
        QVERIFY(fixture->trigger(ui.EditCut1));
        QCOMPARE(fixture->session().table().textBytes(0), std::string_view(" 0"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("text"));

        // A popup of the window's own (the text box's context menu) leaves it too.
        QMenu popup(fixture->window.get());
        popup.addAction("entry");
        popup.popup(ui.Memo1->mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(popup.isVisible());
        QVERIFY(ui.EditPaste1->isEnabled());
        QVERIFY(fixture->trigger(ui.EditPaste1));
        QCOMPARE(fixture->session().table().textBytes(0), std::string_view("text 0"));
        popup.close();
    }
};

QTEST_MAIN(WindowEditCommandsTest)
#include "WindowEditCommandsTest.moc"
