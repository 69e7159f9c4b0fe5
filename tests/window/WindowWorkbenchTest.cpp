// The entry list as the whole workbench: its text box stores as the main one does, the keys to the
// work left, the panes' sizes kept, and the checks that speak of the work done.
#include "talktable/TalkTableFile.h"
#include "window/WindowFixture.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableView>

using namespace tw;
using namespace tw::testing;

namespace {

// Adds the texts in the order given, so each text's entry number is its place in the list,
// counting from 0.
TableBuilder tableOf(std::initializer_list<std::string_view> texts)
{
    TableBuilder builder;
    for (std::string_view text : texts)
        builder.add(text);
    return builder;
}

// Entry 1 is translated; 0, 2 and 3 still read as the reference, 3 with a "<" left open.
const TableBuilder English = tableOf({"Hello\nworld.", "Goodbye.", "Yes.", "Oops <"});
const TableBuilder Polish = tableOf({"Hello\nworld.", "Do widzenia.", "Yes.", "Oops <"});

// The load result is not checked here, so the QCOMPAREs on the returned table's texts are what
// show whether the written file holds the expected bytes.
TalkTable tableOnDisk(const std::string& path)
{
    TalkTable table;
    [[maybe_unused]] Result loaded = readTalkTable(FileSystem::real(), path, table);
    return table;
}

} // namespace

// Each slot builds a new fixture through openWorkbench, so no window, settings or files carry over
// from an earlier slot.
class WindowWorkbenchTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> fixture;

    // dialog.tlk and dialogF.tlk (the same texts) with en.tlk as the reference table, and the list shown.
    void openWorkbench(const std::string& more = "")
    {
        fixture = std::make_unique<WindowFixture>();
        fixture->writeTable(Polish);
        writeFile(fixture->folder / "dialogF.tlk", Polish.fileBytes());
        writeFile(fixture->folder / "en.tlk", English.fileBytes());
        // The settings are written with CRLF line ends, and any text passed as more is appended
        // after the reference keys.
        fixture->useFolder("[Tools]\r\nReferenceTable=" + std::string(fixture->folder / "en.tlk") +
                           "\r\nReferenceCodePage=1252\r\n" + more);
        fixture->openShown();
        QVERIFY(fixture->trigger(fixture->ui().ToolsEntryList));
        QVERIFY(QTest::qWaitForWindowExposed(list()));
    }
    EntryListWindow* list() { return fixture->window->entryList(); }
    QPlainTextEdit* listTextBox() { return list()->controls().textBox; }
    QPlainTextEdit* femaleTextBox() { return fixture->window->femalePanel()->controls().textBox; }
    // When no entry is shown this returns 99, which lies outside entries 0 to 3, so a comparison
    // fails instead of reading an empty optional.
    std::uint32_t shown() { return fixture->session().shownEntry().value_or(99); }
    // Keys typed into a box of the list, after all its text was selected.
    void retype(QPlainTextEdit* box, const QString& keys)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, keys);
    }

private slots:
    // The list's box, the female box and the main window's box must all agree on the same session
    // texts as entries are visited.
    void anEntryItsFemaleTextAndTheNextToDoAreTranslatedInTheListAlone()
    {
        openWorkbench();
        list()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(list()));
        QCOMPARE(shown(), 0u);
        QCOMPARE(listTextBox()->toPlainText(), QString("Hello\nworld."));

        retype(listTextBox(), "Witaj");
        QTest::keyClick(listTextBox(), Qt::Key_Return);
        QTest::keyClicks(listTextBox(), "\u00B6wiecie.");
        QCOMPARE(fixture->session().shownText(0), std::string_view("Witaj\n\xB6wiecie."));
        QCOMPARE(fixture->ui().Memo1->toPlainText(), QString("Witaj\n\u00B6wiecie."));
        // Button1 is enabled by the change and is disabled again once the click further down has
        // written the tables.
        QVERIFY(fixture->ui().Button1->isEnabled());
        // Entry 0 is still shown, so this female text belongs to entry 0, as the female file read
        // at the end confirms.
        retype(femaleTextBox(), "Witaj,");
        QTest::keyClick(femaleTextBox(), Qt::Key_Return);
        QTest::keyClicks(femaleTextBox(), "pani.");

        // Entry 1 is translated and without findings: the next to do is 2.
        QTest::keyClick(femaleTextBox(), Qt::Key_Down, Qt::AltModifier);
        // Entry 1 is skipped because its text differs from the reference and has no findings, so
        // Alt+Down lands on 2.
        QCOMPARE(shown(), 2u);
        QCOMPARE(listTextBox()->toPlainText(), QString("Yes."));
        QCOMPARE(fixture->ui().Memo1->toPlainText(), QString("Yes."));
        QCOMPARE(fixture->ui().Edit2->text(), QString("2"));
        retype(listTextBox(), "Tak.");
        // Typing in the main box reaches the list's box.
        fixture->ui().Memo1->setFocus();
        // Ctrl+End puts the cursor after "Tak.", so the "!" is appended and the result is "Tak.!".
        QTest::keyClick(fixture->ui().Memo1, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(fixture->ui().Memo1, "!");
        QCOMPARE(listTextBox()->toPlainText(), QString("Tak.!"));

        // Back: 0 and 1 are done, so nothing is left before 2; 3 is left after it, in both windows.
        QTest::keyClick(fixture->ui().Memo1, Qt::Key_Up, Qt::AltModifier);
        // Entries 0 and 1 now differ from the reference, so Alt+Up finds nothing earlier and the
        // shown entry stays 2.
        QCOMPARE(shown(), 2u);
        QTest::keyClick(fixture->ui().Memo1, Qt::Key_Down, Qt::AltModifier);
        // Entry 3 still equals the reference, so it is the next to do.
        QCOMPARE(shown(), 3u);

        // Each visit is one step of the history.
        QVERIFY(fixture->trigger(fixture->ui().ToolsUndoChange));
        QCOMPARE(fixture->session().shownText(2), std::string_view("Yes."));
        // Redo brings back "Tak.!", which is the text the write below must store for entry 2.
        QVERIFY(fixture->trigger(fixture->ui().ToolsRedoChange));

        QTest::mouseClick(fixture->ui().Button1, Qt::LeftButton);
        QVERIFY(!fixture->ui().Button1->isEnabled());
        const TalkTable written = tableOnDisk(fixture->tablePath());
        QCOMPARE(written.textBytes(0), std::string_view("Witaj\n\xB6wiecie."));
        QCOMPARE(written.textBytes(1), std::string_view("Do widzenia."));
        QCOMPARE(written.textBytes(2), std::string_view("Tak.!"));
        // Only entry 0's female text was typed, so entry 2 in dialogF.tlk keeps its original
        // "Yes.".
        const TalkTable female = tableOnDisk(fixture->folder / "dialogF.tlk");
        QCOMPARE(female.textBytes(0), std::string_view("Witaj,\npani."));
        QCOMPARE(female.textBytes(2), std::string_view("Yes."));
    }

    void untranslatedEntriesHaveNoFindingsUnlessAsked()
    {
        openWorkbench();
        const EntryListModel& model = list()->model();
        QCheckBox* untranslatedToo = list()->controls().checkUntranslated;
        // All entries with findings are untranslated ones, so hiding untranslated entries leaves
        // no rows.
        list()->controls().onlyWithFindings->setChecked(true);
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(list()->controls().figures->text().startsWith("0 shown"));
        untranslatedToo->setChecked(true);
        // Entries 0 and 2 equal the reference but have no findings, so only entry 3 with its open
        // "<" is listed.
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.entryAt(0), 3u);
        QVERIFY(list()->controls().figures->text().startsWith("1 shown"));
        // Kept in the settings, and taken up again.
        fixture->window->close();
        QVERIFY(readFile(fixture->settingsPath()).find("CheckUntranslated=1\r\n") != std::string::npos);
        fixture->window.reset();
        fixture->openShown();
        QVERIFY(fixture->trigger(fixture->ui().ToolsEntryList));
        QVERIFY(list()->controls().checkUntranslated->isChecked());
    }

    void femaleTextsAreUnderlinedAndSpellChecked()
    {
        openWorkbench();
        // Selecting the en_US dictionary enables the spell check, so "Helo" can be underlined.
        auto* english = fixture->window->spellingMenu()->findChild<QAction*>("Spelling_en_US");
        QVERIFY(english);
        english->trigger();
        retype(femaleTextBox(), "Helo");
        QTest::keyClick(femaleTextBox(), Qt::Key_Return);
        QTest::keyClicks(femaleTextBox(), "there");
        QStringList underlined;
        const QTextBlock block = femaleTextBox()->document()->firstBlock();
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                underlined << block.text().mid(range.start, range.length);
        QCOMPARE(underlined, QStringList {"Helo"});
        // The male text still reads as the reference: only the female text has findings.
        const QListWidget* findings = list()->controls().findings->list();
        // Entry 0's male text is untranslated and untranslated entries are not checked here, so
        // the one finding comes from the female text.
        QCOMPARE(findings->count(), 1);
        QVERIFY2(findings->item(0)->text().contains("Helo"), qPrintable(findings->item(0)->text()));
        QCOMPARE(fixture->session().femaleText(0), std::string_view("Helo\nthere"));
    }

    void theRowsTakeHalfTheWindowAndThePanesKeepTheirSizes()
    {
        openWorkbench();
        // The rows must take at least half the window: for example, a 723-pixel-high list window
        // needs a list widget of at least 362 pixels.
        QVERIFY2(list()->controls().list->height() * 2 >= list()->height(),
                 qPrintable(QString("%1 of %2").arg(list()->controls().list->height()).arg(list()->height())));
        auto* panes = list()->findChild<QSplitter*>("ListPanes");
        QVERIFY(panes);
        QList<int> sizes = panes->sizes();
        // Moving 60 pixels from the first pane to the third keeps the total unchanged, so the
        // splitter can take the new sizes as they are.
        sizes[0] -= 60;
        sizes[2] += 60;
        panes->setSizes(sizes);
        const std::optional<std::string> arranged = list()->paneSizes();
        QVERIFY(arranged);
        fixture->window->close();
        // The stored value must match paneSizes exactly, so reopening the list can give back the
        // same sizes.
        QVERIFY(readFile(fixture->settingsPath()).find("ListPanes=" + *arranged + "\r\n") != std::string::npos);

        fixture->window.reset();
        fixture->openShown();
        QVERIFY(fixture->trigger(fixture->ui().ToolsEntryList));
        QVERIFY(QTest::qWaitForWindowExposed(list()));
        QCOMPARE(list()->paneSizes(), arranged);
    }
};

// QTEST_MAIN supplies main(), and the .moc include is needed because the class with Q_OBJECT is
// declared in this .cpp file.
QTEST_MAIN(WindowWorkbenchTest)
#include "WindowWorkbenchTest.moc"
