// The Tools menu: the entry list beside the main window, its filter, and the reference table.
#include "support/PatchBytes.h"
#include "window/WindowFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>

using namespace tw;
using namespace tw::testing;

namespace {

using Entries = std::vector<std::uint32_t>;

// Texts in code page 1252: 5 and 6 are "crème" and "CRÈME".
TableBuilder listTable()
{
    // Eight entries: four spellings of the dragon lair text for the filter modes, and entry 7
    // empty.
    TableBuilder builder;
    for (const char* text : {"Dragon Lair", "dragon lair", "Where is the Dragon Lair?", "the DRAGON LAIR\nsecond line",
                             "Bridge", "cr\xE8me", "CR\xC8ME", ""})
        builder.add(text);
    return builder;
}

// The same entries translated in part, one fewer: entry 7 has no reference text.
TableBuilder referenceOfListTable()
{
    // Entries 0, 3 and 5 equal the list table's; 6 differs from CRÈME only in the accent.
    TableBuilder builder;
    for (const char* text : {"Dragon Lair", "Antre du dragon", "O\xF9 est l'antre?", "the DRAGON LAIR\nsecond line",
                             "Pont", "cr\xE8me", "CREME"})
        builder.add(text);
    return builder;
}

} // namespace

// The entry list is opened from the Tools menu; the tests drive its filter, options, rows and
// reference pane and check what the main window and the session then show.
class WindowEntryListTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> fixture;

    void openWith(const TableBuilder& table, const std::string& settings = "")
    {
        // A new fixture with the given table and optional settings text, its window shown.
        fixture = std::make_unique<WindowFixture>();
        fixture->writeTable(table);
        fixture->useFolder(settings);
        fixture->openShown();
    }
    // entryList() is null in a run that never opened the tools, as a later test checks, so this is
    // used only after the list was opened.
    EntryListWindow& list() { return *fixture->window->entryList(); }
    const EntryListWindow::Controls& controls() { return list().controls(); }
    void openList()
    {
        // The list must be shown and exposed before clicks on its rows can land.
        QVERIFY(fixture->trigger(fixture->ui().ToolsEntryList));
        QVERIFY(list().isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&list()));
    }
    Entries rows()
    {
        // The entry numbers in the order the model lists them, after any filter.
        Entries entries;
        for (int row = 0; row < list().model().rowCount(); ++row)
            entries.push_back(list().model().entryAt(row));
        return entries;
    }
    QString cell(std::uint32_t entry, int column)
    {
        const int row = list().model().rowOf(entry);
        // A fixed marker for an entry filtered out, so a check can tell a hidden row from an empty
        // cell.
        return row < 0 ? QString("<not listed>") : list().model().index(row, column).data().toString();
    }
    // Typed into the filter field; what the test keyboard cannot type is put in at once.
    void filterBy(const QString& query)
    {
        controls().filterField->clear();
        // Characters from 0x80 on are inserted at once, because the test keyboard types only
        // ASCII.
        if (std::all_of(query.begin(), query.end(), [](QChar c) { return c.unicode() < 0x80; }))
            QTest::keyClicks(controls().filterField, query);
        else
            controls().filterField->insert(query);
    }
    void setOptions(bool matchCase, bool wholeText, bool regularExpression)
    {
        controls().matchCase->setChecked(matchCase);
        controls().wholeText->setChecked(wholeText);
        controls().regularExpression->setChecked(regularExpression);
    }
    std::string writeReference(const TableBuilder& table, const char* name = "reference.tlk")
    {
        // Writes the reference file into the fixture folder and returns its path.
        writeFile(fixture->folder / name, table.fileBytes());
        return fixture->folder / name;
    }
    void openReference(const std::string& path, CodePageId codePage = CodePageId::Windows1252)
    {
        // Queues the answer the reference dialog will give, path and code page, before the menu
        // item is triggered.
        fixture->prompts.references.push_back(ReferenceChoice {QString::fromStdString(path), codePage});
        QVERIFY(fixture->trigger(fixture->ui().ToolsReference));
    }
    QString pane() { return controls().referencePane->toPlainText(); }
    std::uint32_t current() { return fixture->session().CurrentIndex(); }

private slots:
    void initTestCase() { QApplication::setApplicationName("Talkwarden"); }
    void cleanup() { fixture.reset(); }

    void theFilterNarrowsTheListInEachMode()
    {
        openWith(listTable());
        openList();
        // With no filter all eight entries are listed, and the filter field has the focus when the
        // list opens.
        QCOMPARE(rows(), (Entries {0, 1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(QApplication::focusWidget(), controls().filterField);
        struct Mode {
            bool matchCase, wholeText, regularExpression;
            QString query;
            Entries listed;
        };
        // For example, Dragon Lair with neither option matches 0 to 3, entry 3 through its
        // upper-case first line, and with Match case alone it matches 0 and 2. "lair$" matches
        // only 0 and 1: 2 ends in "?" and 3 goes on past LAIR, so $ anchors at the end of the
        // whole text, not of a line.
        const Mode modes[] = {
            {true, true, false, "Dragon Lair", {0}},
            {false, true, false, "Dragon Lair", {0, 1}},
            {true, false, false, "Dragon Lair", {0, 2}},
            {false, false, false, "Dragon Lair", {0, 1, 2, 3}},
            // The same lower-casing as the search: È folds to è in 1252.
            {false, true, false, QString::fromUtf8("crème"), {5, 6}},
            // è is one character to a pattern; without Match case any letter case matches.
            {false, false, true, "^cr.me$", {5, 6}},
            {true, true, true, "cr.me", {5}},
            {false, false, true, "lair$", {0, 1}},
        };
        for (const Mode& mode : modes) {
            setOptions(mode.matchCase, mode.wholeText, mode.regularExpression);
            filterBy(mode.query);
            QVERIFY2(rows() == mode.listed, qPrintable(mode.query));
            QVERIFY(controls().errorLine->isHidden());
        }
        // Narrowed as the user types, keystroke by keystroke.
        setOptions(false, false, false);
        // B matches only Bridge; Backspace empties the field and all eight rows return.
        filterBy("B");
        QCOMPARE(rows(), (Entries {4}));
        QTest::keyClick(controls().filterField, Qt::Key_Backspace);
        QCOMPARE(rows().size(), 8u);
        QCOMPARE(controls().figures->text(), QString("8 shown \u00B7 0 changed since loading"));
        // A character that 1252 cannot hold is in no text: not "?" looked for.
        filterBy(QString::fromUtf8("where is the dragon lair\u2603"));
        // Without its last character the query would match entry 2, so the empty list shows that
        // the whole query counts.
        QCOMPARE(rows(), Entries {});
        QCOMPARE(cell(3, EntryListModel::TextColumn), QString("<not listed>"));
        filterBy("");
        // A text of several lines shows only its first line, with a ↵ mark.
        QCOMPARE(cell(3, EntryListModel::TextColumn), QString("the DRAGON LAIR \u21B5"));
        // Filtering changes no entry.
        QCOMPARE(fixture->session().Modified(), 0);
    }

    void aBadPatternShowsItsErrorAndLeavesTheListAsItWas()
    {
        openWith(listTable());
        openList();
        filterBy("Bridge");
        QCOMPARE(rows(), (Entries {4}));
        controls().regularExpression->setChecked(true);
        QCOMPARE(rows(), (Entries {4}));
        // Bridge( has six characters before the parenthesis, so the error points at character 7.
        QTest::keyClicks(controls().filterField, "(");
        QVERIFY(controls().errorLine->isVisible());
        QVERIFY2(controls().errorLine->text().contains("parenthesis"), qPrintable(controls().errorLine->text()));
        QVERIFY(controls().errorLine->text().endsWith("(at character 7)"));
        // The rows of the last valid filter stay while the pattern is bad.
        QCOMPARE(rows(), (Entries {4}));
        QTest::keyClick(controls().filterField, Qt::Key_Backspace);
        QVERIFY(controls().errorLine->isHidden());
    }

    void choosingARowShowsItsEntryAndTypingThenGoesIntoIt()
    {
        openWith(listTable());
        openList();
        filterBy("lair");
        QCOMPARE(rows(), (Entries {0, 1, 2, 3}));
        QTableView* view = controls().list;
        // The main window shows entry 0, which is listed, so its row is current.
        QCOMPARE(view->currentIndex().row(), 0); // the main window's entry 0 is listed

        // Row 2 holds entry 2 because the filter keeps 0 to 3 in order.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(list().model().index(2, EntryListModel::TextColumn)).center());
        QCOMPARE(current(), 2u);
        QCOMPARE(fixture->ui().Edit2->text(), QString("2"));
        QCOMPARE(fixture->ui().Memo1->toPlainText(), QString("Where is the Dragon Lair?"));
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(current(), 3u);
        QCOMPARE(fixture->ui().Memo1->toPlainText(), QString("the DRAGON LAIR\nsecond line"));
        QTest::keyClick(controls().filterField, Qt::Key_Up); // from the field, Up moves through the list
        QCOMPARE(current(), 2u);
        // Moving through the list neither modifies nor marks an entry.
        QCOMPARE(fixture->session().Modified(), 0);
        QCOMPARE(fixture->session().table().PatchMark(2), std::int16_t(0));

        // Enter in the field: the selected entry, and the text box takes the keys.
        fixture->jumpTo("4"); // not listed: no row is selected
        // Entry 4 is filtered out, so the list has no current row and no selection.
        QVERIFY(!view->currentIndex().isValid());
        QVERIFY(!view->selectionModel()->hasSelection());
        list().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&list()));
        list().focusFilter();
        // With no row selected, Enter takes the first listed entry, 0, and gives the focus to the
        // main window's text box.
        QTest::keyClick(controls().filterField, Qt::Key_Return);
        QCOMPARE(current(), 0u);
        QTRY_COMPARE(QApplication::focusWidget(), fixture->ui().Memo1);
        QCOMPARE(QApplication::activeWindow(), fixture->window.get());
        fixture->ui().Memo1->moveCursor(QTextCursor::End);
        fixture->typeIntoTextBox("!");
        // Only entry 0 takes the key; entry 1, the same words in lower case, is unchanged.
        QCOMPARE(fixture->session().table().textBytes(0), "Dragon Lair!");
        QCOMPARE(fixture->session().table().textBytes(1), "dragon lair");
        // The row follows the typing: new text, the changed mark, the figures.
        QCOMPARE(cell(0, EntryListModel::TextColumn), QString("Dragon Lair!"));
        QCOMPARE(cell(0, EntryListModel::StateColumn), QString("*"));
        QCOMPARE(controls().figures->text(), QString("4 shown \u00B7 1 changed since loading"));

        // A text that stops matching leaves the list; one that starts matching joins it.
        fixture->ui().Memo1->selectAll();
        // "gone" no longer contains lair, so row 0 leaves the list, yet the main window still
        // shows entry 0.
        fixture->typeIntoTextBox("gone");
        QCOMPARE(rows(), (Entries {1, 2, 3}));
        QCOMPARE(fixture->session().shownEntry(), 0u);
        // Adding " lair" makes it match again, and its row comes back as the current one.
        fixture->typeIntoTextBox(" lair");
        QCOMPARE(rows(), (Entries {0, 1, 2, 3}));
        QCOMPARE(view->currentIndex().row(), 0);
        QCOMPARE(fixture->session().table().textBytes(0), "gone lair");

        // Only the changed entry is left.
        controls().onlyChanged->setChecked(true);
        QCOMPARE(rows(), (Entries {0}));
        // The save dialog is answered with out.pat in the fixture folder.
        fixture->prompts.paths.push_back(QString::fromStdString(fixture->folder / "out.pat"));
        // The export clears the marks; entry 0 still differs from the table as read.
        QVERIFY(fixture->trigger(fixture->ui().FileSave));
        QCOMPARE(rows(), (Entries {0}));
    }

    void theReferencePaneFollowsEveryMove()
    {
        openWith(listTable());
        const std::string reference = writeReference(referenceOfListTable());
        // The reference dialog starts on code page 1252, and opening a reference also shows the
        // list.
        openReference(reference);
        QCOMPARE(fixture->prompts.asked.back().caption, QString("Reference Table"));
        QCOMPARE(fixture->prompts.referenceStartCodePage, CodePageId::Windows1252);
        QVERIFY(list().isVisible());
        QVERIFY(fixture->ui().ToolsCloseReference->isEnabled());
        QCOMPARE(pane(), QString("Dragon Lair"));
        QCOMPARE(cell(1, EntryListModel::ReferenceColumn), QString("Antre du dragon"));
        // = marks an entry whose text equals the reference's.
        QCOMPARE(cell(0, EntryListModel::StateColumn), QString("="));

        fixture->jumpTo("4"); // the number box
        QCOMPARE(pane(), QString("Pont"));
        fixture->ui().Edit2->setText("1"); // JUMP
        fixture->window->readReferenceNumber();
        QTest::mouseClick(fixture->ui().Button3, Qt::LeftButton);
        QCOMPARE(pane(), QString("Antre du dragon"));
        // The queued text answers the Search prompt; Bridge is entry 4, so the pane shows Pont.
        fixture->prompts.texts.push_back(QString("Bridge")); // Search
        QVERIFY(fixture->trigger(fixture->ui().EditSearch));
        QCOMPARE(pane(), QString("Pont"));
        // The list is unfiltered, so Down from entry 4's row reaches entry 5.
        QTest::keyClick(controls().list, Qt::Key_Down); // the list
        QCOMPARE(current(), 5u);
        QCOMPARE(pane(), QString::fromUtf8("crème"));
        // RELOAD goes back to entry 0.
        QTest::mouseClick(fixture->ui().Button2, Qt::LeftButton); // RELOAD
        QCOMPARE(current(), 0u);
        QCOMPARE(pane(), QString("Dragon Lair"));
        fixture->jumpTo("3");
        // The patch replaces entry 2's text, and the import leaves entry 0 shown.
        writeFile(fixture->folder / "in.pat", patchRecord(2, "Where is it?"));
        fixture->prompts.paths.push_back(QString::fromStdString(fixture->folder / "in.pat"));
        QVERIFY(fixture->trigger(fixture->ui().FileOpen1)); // patch import
        QCOMPARE(current(), 0u);
        QCOMPARE(pane(), QString("Dragon Lair"));
        QCOMPARE(cell(2, EntryListModel::TextColumn), QString("Where is it?"));
        QCOMPARE(cell(2, EntryListModel::StateColumn), QString("*"));

        // The reference file was read once and is held by nothing.
        QFile file(QString::fromStdString(reference));
        // Opening the file for writing succeeds, and its bytes are unchanged.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QCOMPARE(readFile(reference), referenceOfListTable().fileBytes());
    }

    void aReferenceWithFewerEntriesAndTheDifferingCount()
    {
        openWith(listTable());
        openReference(writeReference(referenceOfListTable()));
        // Entries 0, 3 and 5 read the same; 7 has no reference text and differs, but is empty: not
        // translated.
        QCOMPARE(controls().figures->text(), QString("8 shown \u00B7 0 changed since loading \u00B7 5 of 8 differ from "
                                                     "the reference \u00B7 50% translated"));
        fixture->jumpTo("7");
        // With no reference text the pane is empty and shows its placeholder.
        QCOMPARE(pane(), QString());
        QCOMPARE(controls().referencePane->placeholderText(), QString("No reference text"));
        QCOMPARE(cell(7, EntryListModel::ReferenceColumn), QString());

        // Only entries equal to their reference are listed.
        controls().onlySame->setChecked(true);
        QCOMPARE(rows(), (Entries {0, 3, 5}));
        // Typing the reference's text into entry 4 makes it the same: the count follows each keystroke.
        fixture->jumpTo("4");
        fixture->ui().Memo1->selectAll();
        // Pon is not yet Pont, so the counts do not move.
        fixture->typeIntoTextBox("Pon");
        QVERIFY(controls().figures->text().endsWith("5 of 8 differ from the reference \u00B7 50% translated"));
        // With Pont entry 4 equals its reference: 4 differ, and 3 of 8 translated is 37.5%, shown
        // as 37%.
        fixture->typeIntoTextBox("t");
        QCOMPARE(rows(), (Entries {0, 3, 4, 5}));
        // *= means changed since loading and equal to the reference.
        QCOMPARE(cell(4, EntryListModel::StateColumn), QString("*="));
        QVERIFY(controls().figures->text().endsWith("4 of 8 differ from the reference \u00B7 37% translated"));

        // Closing the reference turns off its option and drops the reference figures; the one
        // change stays counted.
        QVERIFY(fixture->trigger(fixture->ui().ToolsCloseReference));
        QVERIFY(!fixture->ui().ToolsCloseReference->isEnabled());
        QVERIFY(!controls().onlySame->isEnabled());
        QCOMPARE(rows().size(), 8u);
        QCOMPARE(pane(), QString());
        QCOMPARE(controls().figures->text(), QString("8 shown \u00B7 1 changed since loading"));
    }

    void aReferenceInAnotherCodePageIsShownAsItsCharacters()
    {
        openWith(listTable());
        TableBuilder japanese;
        japanese.add("\x97\xB4\x82\xCC\x8C\x41"); // 龍の窟 in Shift-JIS
        openReference(writeReference(japanese), CodePageId::ShiftJis);
        QCOMPARE(pane(), QString::fromUtf8("龍の窟"));
    }

    void aReferenceThatCannotBeReadIsReportedAndChangesNothing()
    {
        openWith(listTable());
        const std::string good = writeReference(referenceOfListTable());
        openReference(good);
        // The first 40 bytes of a valid reference, and a path with no file, both fail to open.
        writeFile(fixture->folder / "cut.tlk", referenceOfListTable().fileBytes().substr(0, 40));
        for (const std::string& path : {fixture->folder / "cut.tlk", fixture->folder / "missing.tlk"}) {
            openReference(path);
            const auto& asked = fixture->prompts.asked.back();
            QCOMPARE(asked.kind, QString("message"));
            QCOMPARE(asked.text, QString("The reference table cannot be read"));
            QCOMPARE(asked.caption, QString("Error"));
            QVERIFY(!asked.detail.isEmpty());
            // The failed open keeps the reference already open and its pane.
            QCOMPARE(fixture->session().reference()->path(), good);
            QCOMPARE(pane(), QString("Dragon Lair"));
        }
        fixture->prompts.references.push_back(std::nullopt); // Cancel
        QVERIFY(fixture->trigger(fixture->ui().ToolsReference));
        QCOMPARE(fixture->prompts.asked.back().detail, QString::fromStdString(good)); // opened on the table open
        // Cancel keeps the reference as it was.
        QCOMPARE(fixture->session().reference()->path(), good);
    }

    void aRunThatNeverUsesTheToolsWritesNoToolsSection()
    {
        openWith(listTable());
        fixture->window->close();
        const std::string settings = readFile(fixture->settingsPath());
        // With the tools never used, no [Tools] section is written and the file holds exactly nine
        // = signs.
        QVERIFY(settings.find("[Tools]") == std::string::npos);
        QCOMPARE(std::count(settings.begin(), settings.end(), '='), 9);
    }

    void theToolsSettingsAreKeptAndRestored()
    {
        openWith(listTable());
        const std::string reference = writeReference(referenceOfListTable());
        openReference(reference);
        // Moved and resized so the restored geometry can be compared.
        list().move(30, 40);
        list().resize(500, 520);
        fixture->window->close();
        // The settings file is read only after the window has closed.
        IniFile settings(FileSystem::real(), fixture->settingsPath());
        QCOMPARE(settings.readString("Tools", "ReferenceTable", "-"), reference);
        QCOMPARE(settings.readInteger("Tools", "ReferenceCodePage", 0), 1252);
        QCOMPARE(settings.readInteger("Tools", "ListOpen", 0), 1);

        fixture->window.reset();
        fixture->openShown();
        // The list reopens because ListOpen was 1, at its stored place and size, with the
        // reference opened again.
        QVERIFY(list().isVisible());
        QCOMPARE(QApplication::activeWindow(), fixture->window.get()); // the main window keeps the focus
        QCOMPARE(list().size(), QSize(500, 520));
        QCOMPARE(list().pos(), QPoint(30, 40));
        QCOMPARE(pane(), QString("Dragon Lair"));
        // With the list and the reference closed, the next close writes an empty ReferenceTable
        // and ListOpen 0.
        list().close();
        QVERIFY(fixture->trigger(fixture->ui().ToolsCloseReference));
        fixture->window->close();
        QCOMPARE(settings.readString("Tools", "ReferenceTable", "-"), std::string());
        QCOMPARE(settings.readInteger("Tools", "ListOpen", 1), 0);

        // The section is there: written again in a run that does not use the tools.
        fixture->window.reset();
        // Only ListWidth is in [Tools] and the list is not opened in this run, yet the close
        // writes the section back with that width and ListOpen 0.
        fixture->useFolder("[Tools]\r\nListWidth=480\r\n");
        fixture->openShown();
        QVERIFY(!fixture->window->entryList());
        fixture->window->close();
        QCOMPARE(settings.readInteger("Tools", "ListWidth", 0), 480);
        QCOMPARE(settings.readInteger("Tools", "ListOpen", 1), 0);
    }

    void aStoredReferenceThatCannotBeReadIsReportedAtStart()
    {
        // A stored reference path with no file gives one message at start, and no reference is
        // open.
        openWith(listTable(), "[Tools]\r\nReferenceTable=/no/such/dialog.tlk\r\nReferenceCodePage=1252\r\n");
        QCOMPARE(fixture->prompts.kinds(), QStringList({"message"}));
        QVERIFY(!fixture->ui().ToolsCloseReference->isEnabled());
        fixture->window.reset();
        // A readable file with code page 1255 still gives a message, and its detail names 1255.
        fixture->useFolder("[Tools]\r\nReferenceTable=" + writeReference(referenceOfListTable()) +
                           "\r\nReferenceCodePage=1255\r\n");
        // The messages of the first run are cleared so only this run's are counted.
        fixture->prompts.asked.clear();
        fixture->openShown();
        QCOMPARE(fixture->prompts.kinds(), QStringList({"message"}));
        QVERIFY(fixture->prompts.asked.back().detail.contains("1255"));
    }

    void aLanguageFileGivesTheToolsTheirTexts()
    {
        fixture = std::make_unique<WindowFixture>();
        // The language file gives three tool texts; every other text keeps its built-in English
        // one.
        writeFile(fixture->folder / "tools.ini", "[Tools]\r\nTools=Werkzeuge\r\nMatchCase=Gross/klein\r\nShownFigure=%1 Zeilen\r\n");
        fixture->writeTable(listTable());
        fixture->useFolder("Language=" + (fixture->folder / "tools.ini") + "\r\n");
        fixture->openShown();
        // Tools1 takes the translated title, while ToolsEntryList, not in the file, keeps &Entry
        // List.
        QCOMPARE(fixture->ui().Tools1->title(), QString("Werkzeuge"));
        QCOMPARE(fixture->ui().ToolsEntryList->text(), QString("&Entry List"));
        openList();
        QCOMPARE(controls().matchCase->text(), QString("Gross/klein"));
        QCOMPARE(controls().wholeText->text(), QString("Whole text"));
        // ShownFigure fills %1 with the shown count, 8; the changed part is not translated.
        QCOMPARE(controls().figures->text(), QString("8 Zeilen \u00B7 0 changed since loading"));
    }
};

QTEST_MAIN(WindowEntryListTest)
#include "WindowEntryListTest.moc"
