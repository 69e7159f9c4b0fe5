// The creation sequence, the design of the window and its layout rule.
#include "window/WindowFixture.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolButton>

using namespace tw;
using namespace tw::testing;

namespace {

void writeRegistry(const WindowFixture& fixture, const std::string& value)
{
    // Writes a system.reg file in the Wine registry's text format, holding the key shown and the
    // one value line the caller passes, so each test picks the value's name and type.
    writeFile(fixture.folder / "system.reg",
              "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n"
              "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\BG2Main.Exe] 1700000000\n"
              "#time=1d9a5b0c2f3e4a0\n" +
                  value + "\n");
}

// A game folder inside the fixture's Wine prefix, holding a table.
std::string makeGameFolder(const WindowFixture& fixture)
{
    // A folder under dosdevices/c: is what the registry's C: path leads to inside the prefix.
    std::filesystem::create_directories(fixture.folder / "dosdevices/c:/Games/BG2");
    writeFile(fixture.folder / "dosdevices/c:/Games/BG2/dialog.tlk", numberedTable(3).fileBytes());
    writeRegistry(fixture, "\"Path\"=\"C:\\\\Games\\\\BG2\\\\\"");
    // The host path is returned with a trailing slash, and TlkFolder is compared with it exactly.
    return fixture.folder / "dosdevices/c:/Games/BG2/";
}

QString setting(const WindowFixture& fixture, const char* key)
{
    // Reads one ProgramOption key from the settings file the window writes; "<missing>" tells an
    // absent key apart from an empty value.
    IniFile settings(FileSystem::real(), fixture.settingsPath());
    return QString::fromStdString(settings.readString("ProgramOption", key, "<missing>"));
}

} // namespace

// Each test builds its own fixture on the stack, so the window and its folder go away when the
// test returns.
class WindowStartTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationName("Talkwarden"); }

    void firstStartUsesTheRegistryAndTheDefaults()
    {
        WindowFixture fixture;
        const std::string game = makeGameFolder(fixture);
        MainWindow& window = fixture.open();

        // No settings file exists, so the folder comes from the registry's Path value.
        QCOMPARE(fixture.session().TlkFolder(), game);
        QCOMPARE(fixture.session().table().EntryCount(), 3u);
        QCOMPARE(fixture.ui().Memo1->toPlainText(), QString("text 0"));
        // Three entries give the range "0 - 2".
        QCOMPARE(fixture.ui().Label3->text(), QString("0 - 2"));
        QVERIFY(fixture.ui().English1->isChecked());
        QVERIFY(!fixture.ui().Japanese1->isChecked());
        QCOMPARE(window.font().family(), QString("MS Sans Serif"));
        QCOMPARE(fixture.ui().Memo1->font().pointSize(), 9);
        QCOMPARE(window.outerWidth(), 500);
        QCOMPARE(window.outerHeight(), 350);
        // A first start with a readable table asks the user nothing.
        QVERIFY(fixture.prompts.asked.empty());

        // Closing the window writes the settings file that is checked below.
        window.close();
        const std::string written = readFile(fixture.settingsPath());
        // Each key must follow a CRLF, so it starts a line. Path, Top and Left are only checked
        // for presence because their values depend on the folder and the placement.
        for (const char* key : {"Path=", "Language=0", "Language Number=0", "FontName=MS Sans Serif", "FontSize=9",
                                "Top=", "Left=", "Width=500", "Height=350"})
            QVERIFY2(written.find(std::string("\r\n") + key) != std::string::npos, key);
        QCOMPARE(setting(fixture, "Path"), QString::fromStdString(game));
    }

    void noGameInTheRegistryLoadsFromTheWorkingFolder()
    {
        WindowFixture fixture;
        // The registry key exists but holds no Path value.
        writeRegistry(fixture, "\"Other\"=\"x\"");
        fixture.writeTable(numberedTable(4));
        // The working folder is switched only while the window opens and is restored at once, so
        // later tests do not load from the fixture's folder.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(fixture.folder.path()));
        fixture.open();
        QDir::setCurrent(previous);

        QCOMPARE(fixture.session().TlkFolder(), std::string());
        QCOMPARE(fixture.session().table().EntryCount(), 4u);
    }

    void emptyPathSkipsTheRegistry()
    {
        WindowFixture fixture;
        makeGameFolder(fixture);
        // An empty Path setting keeps the registry unread even though it names a game folder, and
        // the table is looked for under its bare file name.
        fixture.writeSettings("Path=\r\n");
        fixture.open();

        QCOMPARE(fixture.session().TlkFolder(), std::string());
        QCOMPARE(fixture.session().TlkPath(), std::string("dialog.tlk"));
    }

    void pathZeroLooksUpTheRegistryAndStoresWhatItFound()
    {
        WindowFixture fixture;
        const std::string game = makeGameFolder(fixture);
        // Path=0 makes the window look up the registry, and closing the window stores the folder
        // it found in place of the 0.
        fixture.writeSettings("Path=0\r\n");
        fixture.open().close();

        QCOMPARE(setting(fixture, "Path"), QString::fromStdString(game));
    }

    void aRegistryValueOfTheWrongTypeIsReportedAndTheProgramStarts()
    {
        WindowFixture fixture;
        writeRegistry(fixture, "\"Path\"=dword:00000001");
        fixture.open();

        // The wrong value type gives an error and then a message, and the window still opens
        // enabled with no folder.
        QCOMPARE(fixture.prompts.kinds(), QStringList({"error", "message"}));
        QCOMPARE(fixture.prompts.asked[0].text, QString("Invalid data type for 'Path'"));
        QCOMPARE(fixture.session().TlkFolder(), std::string());
        QVERIFY(fixture.window->isEnabled());
    }

    void languageNumberTwoKeepsTheDesignMarksAndIsWrittenBack()
    {
        WindowFixture fixture;
        fixture.writeTable(numberedTable());
        // Language Number=2 still shows English as checked, yet the stored 2 is written back
        // unchanged rather than replaced by 0.
        fixture.useFolder("Language Number=2\r\n");
        fixture.open();
        QVERIFY(fixture.ui().English1->isChecked());
        QVERIFY(!fixture.ui().Japanese1->isChecked());

        fixture.window->close();
        QCOMPARE(setting(fixture, "Language Number"), QString("2"));
    }

    void storedBoundsAndFontAreApplied_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("size");
        QTest::newRow("stored") << "Top=120\r\nLeft=130\r\nWidth=640\r\nHeight=480\r\nFontName=DejaVu Serif\r\nFontSize=14\r\n"
                                << 640 << 480 << "DejaVu Serif" << 14;
        // Values that are not numbers fall back to the defaults of 500 by 350 and a font size of
        // 9.
        QTest::newRow("not numbers") << "Width=abc\r\nHeight=\r\nFontSize=big\r\n" << 500 << 350 << "MS Sans Serif" << 9;
        // An empty face falls back to the default face, while "0x0C" is read as hexadecimal,
        // giving a font size of 12.
        QTest::newRow("empty face") << "FontName=\r\nFontSize=0x0C\r\n" << 500 << 350 << "MS Sans Serif" << 12;
    }
    void storedBoundsAndFontAreApplied()
    {
        QFETCH(QString, lines);
        WindowFixture fixture;
        fixture.writeTable(numberedTable());
        fixture.useFolder(lines.toStdString());
        MainWindow& window = fixture.open();

        QTEST(window.outerWidth(), "width");
        QTEST(window.outerHeight(), "height");
        QTEST(window.font().family(), "face");
        QTEST(fixture.ui().Memo1->font().pointSize(), "size");
        // The text box always takes the window's font family.
        QCOMPARE(fixture.ui().Memo1->font().family(), window.font().family());
        // Only the first row stores a position, and it maps to pos() as (Left, Top), that is (130,
        // 120).
        if (lines.contains("Top=120"))
            QCOMPARE(window.pos(), QPoint(130, 120));
    }

    void aPositionOffEveryScreenIsMovedOntoOneWithItsSizeKept()
    {
        WindowFixture fixture;
        fixture.writeTable(numberedTable());
        fixture.useFolder("Top=-5000\r\nLeft=9000\r\nWidth=640\r\nHeight=480\r\n");
        MainWindow& window = fixture.open();

        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Left=9000 and Top=-5000 lie off every screen, so the window is moved so that its right
        // edge meets the primary screen's right edge (x = right + 1 - 640) and its top meets the
        // screen's top.
        QCOMPARE(window.pos(), QPoint(screen.right() + 1 - 640, screen.top()));
        QCOMPARE(window.outerWidth(), 640);
        QCOMPARE(window.outerHeight(), 480);
    }

    void aTableThatCannotBeOpenedIsReportedWithItsReason()
    {
        WindowFixture fixture;
        fixture.useFolder();
        fixture.open();

        // The missing table gives one message. Its detail carries the system's reason, the write
        // buttons stay disabled, and the range label says no table was read.
        QCOMPARE(fixture.prompts.kinds(), QStringList({"message"}));
        const auto& box = fixture.prompts.asked[0];
        QCOMPARE(box.text, QString("Dialog.tlk is not found!!"));
        QCOMPARE(box.caption, QString("Error"));
        QVERIFY2(box.detail.contains("No such file"), qPrintable(box.detail));
        QVERIFY(!fixture.ui().Button1->isEnabled());
        QVERIFY(!fixture.ui().FileSave->isEnabled());
        QCOMPARE(fixture.ui().Label3->text(), QString("no entries")); // no table was ever read
    }

    void theControlsStandWhereTheDesignPutsThem()
    {
        WindowFixture fixture;
        fixture.writeTable(numberedTable());
        fixture.useFolder();
        MainWindow& window = fixture.openShown();
        const auto& ui = fixture.ui();

        QCOMPARE(ui.ClientArea->size(), QSize(492, 304));
        QCOMPARE(ui.ToolBar1->geometry(), QRect(0, 0, 492, 29));
        // The status bar sits at the bottom of the 304-high client area: 285 + 19 = 304.
        QCOMPARE(ui.StatusBar1->geometry(), QRect(0, 285, 492, 19));
        QVERIFY(ui.StatusBar1->isSizeGripEnabled());
        QCOMPARE(ui.Label1->pos(), QPoint(16, 40));
        QCOMPARE(ui.Label2->pos(), QPoint(16, 64));
        QCOMPARE(ui.Label3->pos(), QPoint(272, 43));
        QCOMPARE(ui.Edit2->geometry(), QRect(120, 38, 97, 21));
        QCOMPARE(ui.Button3->geometry(), QRect(224, 37, 41, 25));
        QCOMPARE(ui.Button1->geometry(), QRect(150, 255, 75, 25));
        QCOMPARE(ui.Button2->geometry(), QRect(250, 255, 75, 25));
        QCOMPARE(ui.Memo1->geometry(), QRect(16, 80, 460, 170));
        // The left edges step by 23 between tool buttons and by 8 after a narrow slot, for example
        // 50, 73, 81. A child that is not a tool button need only fit inside its 8-pixel slot.
        const int lefts[] = {4, 27, 50, 73, 81, 104, 127, 150, 158, 181, 204, 212};
        for (int i = 0; i < 12; ++i) {
            QWidget* button = window.findChild<QWidget*>(QString("ToolButton%1").arg(i + 1));
            QVERIFY(button);
            if (auto* tool = qobject_cast<QToolButton*>(button)) {
                QCOMPARE(tool->geometry(), QRect(lefts[i], 2, 23, 22));
                QCOMPARE(tool->toolButtonStyle(), Qt::ToolButtonIconOnly);
                QVERIFY(!tool->icon().isNull());
                QCOMPARE(tool->focusPolicy(), Qt::NoFocus);
            } else {
                QVERIFY(button->x() >= lefts[i] && button->x() + button->width() <= lefts[i] + 8);
            }
        }
    }

    void theLayoutRuleFollowsTheOuterSize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("writeLeft");
        QTest::addColumn<int>("buttonsTop");
        QTest::addColumn<QSize>("textBox");
        // At a width of 501 the buttons stay at 150 and the text box widens by 1. At 499 both
        // shift by 1: the text box follows the width one for one, and the buttons move by half the
        // change, rounded down.
        QTest::newRow("501 wide") << 501 << 350 << 150 << 255 << QSize(461, 170);
        QTest::newRow("499 wide") << 499 << 350 << 149 << 255 << QSize(459, 170);
        QTest::newRow("400 high") << 500 << 400 << 150 << 305 << QSize(460, 220);
        // Shrinking the height by 200 lifts the buttons from 255 to 55. The text box would be 170
        // - 200 = -30 high, so it stops at 0.
        QTest::newRow("very low") << 500 << 150 << 150 << 55 << QSize(460, 0);
    }
    void theLayoutRuleFollowsTheOuterSize()
    {
        WindowFixture fixture;
        fixture.writeTable(numberedTable());
        fixture.useFolder();
        MainWindow& window = fixture.openShown();
        QFETCH(int, width);
        QFETCH(int, height);
        window.setOuterWidth(width);
        window.setOuterHeight(height);
        // The resize may be applied later by the window system, so the comparison retries until
        // the new width holds.
        QTRY_COMPARE(window.outerWidth(), width);

        QTEST(fixture.ui().Button1->x(), "writeLeft");
        QTEST(fixture.ui().Button1->y(), "buttonsTop");
        // Button2 always stays 100 pixels right of Button1, and the text box's and the number
        // field's positions never move.
        QCOMPARE(fixture.ui().Button2->pos(), fixture.ui().Button1->pos() + QPoint(100, 0));
        QTEST(fixture.ui().Memo1->size(), "textBox");
        QCOMPARE(fixture.ui().Memo1->pos(), QPoint(16, 80));
        QCOMPARE(fixture.ui().Edit2->pos(), QPoint(120, 38));
    }

    void theCommandsMenusAndFocusAreAsDesigned()
    {
        WindowFixture fixture;
        fixture.writeTable(numberedTable());
        fixture.useFolder();
        MainWindow& window = fixture.openShown();
        const auto& ui = fixture.ui();

        struct Command {
            QAction* action;
            const char* caption;
            const char* hint;
            const char* shortcut;
        };
        const Command commands[] = {
            {ui.FileOpen1, "&Open PAT", "Open PAT File", ""},   {ui.FileSave, "&Save PAT", "Save PAT File", ""},
            {ui.FileExit, "E&xit", "Exit Application", ""},    {ui.EditCopy1, "&Copy", "Copy", "Ctrl+C"},
            {ui.EditCut1, "Cu&t", "Cut", "Ctrl+X"},            {ui.EditPaste1, "&Paste", "Paste", "Ctrl+V"},
            {ui.EditSearch, "Sea&rch", "Search strings", "Ctrl+F"}, {ui.EditNext, "Search &Next", "Search Next", ""},
            {ui.EditSetting, "&Setting...", "Edit Settings", ""}, {ui.EditFont, "&Font", "Font Setting", ""},
            {ui.LangEng, "&English", "Use English", ""},       {ui.LangJp, "&Japanese", "Use Japanese", ""},
            {ui.ToolsEntryList, "&Entry List", "Show every entry in a list", "Ctrl+L"},
            {ui.ToolsFemaleText, "&Female Text", "Edit the female text of the shown entry", "Ctrl+Shift+F"},
            {ui.ToolsReference, "&Reference Table...", "Open a table to translate from", ""},
            {ui.ToolsCloseReference, "&Close Reference Table", "Close the reference table", ""},
        };
        for (const Command& c : commands) {
            QCOMPARE(c.action->text(), QString(c.caption));
            QCOMPARE(c.action->toolTip(), QString(c.hint));
            QCOMPARE(c.action->shortcut(), QKeySequence(c.shortcut));
            // Every hint sits in the tooltip, and no action has a status tip.
            QVERIFY(c.action->statusTip().isEmpty());
        }
        QVERIFY(!ui.FileSave->isEnabled());
        QVERIFY(ui.FileOpen1->isEnabled());
        // The menu entries are separate actions under their own object names: SearchNext1 carries
        // F3 while EditNext has no shortcut, and SavePAT1 repeats FileSave's caption and disabled
        // state.
        QCOMPARE(ui.SearchNext1->shortcut(), QKeySequence(Qt::Key_F3));

        auto entries = [](QMenu* menu) {
            QStringList names;
            for (QAction* entry : menu->actions())
                names << (entry->isSeparator() ? QString("-") : entry->objectName());
            return names;
        };
        QStringList titles;
        for (QAction* menu : ui.MainMenu1->actions())
            titles << menu->text();
        QCOMPARE(titles, QStringList({"&File", "&Edit", "&Language", "&Tools"}));
        QCOMPARE(entries(ui.File1), QStringList({"OpenPAT1", "SavePAT1", "-", "Exit1"}));
        QCOMPARE(entries(ui.Edit1),
                 QStringList({"Copy1", "Cut1", "Paste1", "Search1", "SearchNext1", "Font1", "Setting1"}));
        QCOMPARE(entries(ui.Language1), QStringList({"English1", "Japanese1"}));
        QCOMPARE(entries(ui.Tools1),
                 QStringList({"EntryList1", "FemaleText1", "ReferenceTable1", "CloseReferenceTable1", "-", "ExportPO1",
                              "ImportPO1", "ExportSheet1", "ImportSheet1", "Statistics1", "-", "UndoChange1",
                              "RedoChange1", "-", "AddEntries1", "RemoveTrailing1", "-",
                              "SpellingLanguage1", "-", "ToolsNextToDo", "ToolsPreviousToDo"}));
        QVERIFY(!ui.ToolsCloseReference->isEnabled());
        QVERIFY(!ui.ToolsFemaleText->isEnabled()); // the folder holds no female table
        QCOMPARE(ui.SavePAT1->text(), QString("&Save PAT"));
        QVERIFY(!ui.SavePAT1->isEnabled());

        QCOMPARE(QApplication::focusWidget(), ui.Edit2);
        ui.Button1->setEnabled(true); // a disabled button is passed over by Tab
        // Input methods are switched off for the number field.
        QVERIFY(!ui.Edit2->testAttribute(Qt::WA_InputMethodEnabled));
        // Five Tab presses go through the fields and wrap from the text box back to the number
        // field.
        QWidget* order[] = {ui.Edit2, ui.Button1, ui.Button2, ui.Button3, ui.Memo1, ui.Edit2};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(QApplication::focusWidget(), order[i]);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[i + 1]);
        }
        QCOMPARE(ui.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(ui.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        (void)window;
    }
};

QTEST_MAIN(WindowStartTest)
#include "WindowStartTest.moc"
