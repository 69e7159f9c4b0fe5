// The checks in the entry list (the Checks column, Only with findings, the findings of the shown
// entry and Dismiss) and the spelling of the main text box (Tools > Spelling Language).
#include "window/WindowFixture.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

using namespace tw;
using namespace tw::testing;

namespace {

using Entries = std::vector<std::uint32_t>;

// A translation into French (1252) of the reference below: entry 0 lost its token, entry 2 its
// line break, entry 3 has a misspelt word and a name.
TableBuilder translated()
{
    return TableBuilder().add("Bonjour.").add("Cours !").add("Un Deux").add("Helo Imoen");
}

// Four entries that match translated() one for one, so entry n is compared with entry n here.
TableBuilder reference()
{
    return TableBuilder().add("Hello, <CHARNAME>.").add("Run!").add("One\nTwo").add("Hello Imoen");
}

} // namespace

class WindowChecksTest : public QObject {
    Q_OBJECT

    // The user's data and config folders, apart from the program's and the game's folder.
    std::unique_ptr<TempFolder> home;
    // Made anew in init for each test, after the environment has been pointed at `home`.
    std::unique_ptr<WindowFixture> fixture;

    // The table, and the reference beside it, are written before the folder is used and the window
    // opened; `settings` is passed on as the starting settings text, empty by default.
    void open(const std::string& settings = "")
    {
        fixture->writeTable(translated());
        writeFile(fixture->folder / "reference.tlk", reference().fileBytes());
        fixture->useFolder(settings);
        fixture->openShown();
    }
    void openListAndReference()
    {
        QVERIFY(fixture->trigger(fixture->ui().ToolsEntryList));
        // The reference dialog is answered from the scripted queue, so the choice must be queued
        // before the action that asks for it.
        fixture->prompts.references.push_back(
            ReferenceChoice {QString::fromStdString(fixture->folder / "reference.tlk"), CodePageId::Windows1252});
        QVERIFY(fixture->trigger(fixture->ui().ToolsReference));
    }
    void restart()
    {
        // The window is closed before it is destroyed; the fixture's folder and files stay, so the
        // reopened window reads back what the first one kept.
        fixture->window->close();
        fixture->window.reset();
        fixture->openShown();
    }
    EntryListWindow& list() { return *fixture->window->entryList(); }
    QString checks(std::uint32_t entry)
    {
        const int row = list().model().rowOf(entry);
        // An entry filtered out of the list has no row (rowOf below 0) and reads as "<not listed>"
        // rather than as empty checks.
        return row < 0 ? QString("<not listed>") : list().model().index(row, EntryListModel::ChecksColumn).data().toString();
    }
    Entries rows()
    {
        Entries entries;
        for (int row = 0; row < list().model().rowCount(); ++row)
            entries.push_back(list().model().entryAt(row));
        return entries;
    }
    QStringList pane()
    {
        QStringList shown;
        QListWidget* findings = list().controls().findings->list();
        for (int row = 0; row < findings->count(); ++row)
            shown << findings->item(row)->text();
        return shown;
    }
    void chooseLanguage(const char* name)
    {
        auto* choice = fixture->window->spellingMenu()->findChild<QAction*>(name);
        QVERIFY(choice);
        choice->trigger();
    }
    // The characters of the first block that the text box underlines as misspelt.
    QStringList underlined()
    {
        const QTextBlock block = fixture->ui().Memo1->document()->firstBlock();
        QStringList words;
        // Only spell-check underlines count, so other formats held by the layout are ignored; each
        // range is cut from the block's text by its start and length.
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                words << block.text().mid(range.start, range.length);
        return words;
    }
    // Opens the text box's context menu on the character at `position` and chooses the entry whose
    // text is `choice`; gives every entry the menu offered.
    QStringList chooseFromContextMenu(int position, const QString& choice)
    {
        QPlainTextEdit* box = fixture->ui().Memo1;
        QTextCursor cursor(box->document());
        cursor.setPosition(position);
        // The point is moved 2 pixels right of the cursor's centre so it lands on the character,
        // not between two.
        const QPoint at = box->cursorRect(cursor).center() + QPoint(2, 0);
        QStringList offered;
        // The context menu blocks inside sendEvent, so the reply is set beforehand on a timer; the
        // menu is closed before the action is triggered, so the action runs with no popup open.
        QTimer::singleShot(50, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                offered << action->text();
                if (action->text() == choice)
                    chosen = action;
            }
            menu->close();
            if (chosen)
                chosen->trigger();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->viewport()->mapToGlobal(at));
        QApplication::sendEvent(box->viewport(), &event);
        // By now the timer has filled `offered`, since it ran while the menu blocked; with no
        // popup it stays empty.
        return offered;
    }

private slots:
    void initTestCase() { QApplication::setApplicationName("Talkwarden"); }
    void init()
    {
        home = std::make_unique<TempFolder>();
        // The data and config folders are pointed at `home` before the fixture is made, so
        // dismissals and personal words land there and not in the user's own folders.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(*home / "data"));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(*home / "config"));
        fixture = std::make_unique<WindowFixture>();
    }
    void cleanup()
    {
        fixture.reset();
        home.reset();
    }

    void theChecksColumnTheFilterAndThePane()
    {
        open();
        QVERIFY(fixture->trigger(fixture->ui().ToolsEntryList));
        // Without a reference only the checks that need none run.
        QCOMPARE(checks(0), QString());
        openListAndReference();
        // Once the reference is chosen, entry 0 shows tokens, and the pane lists the findings of
        // the entry on screen, here entry 0.
        QCOMPARE(checks(0), QString("tokens"));
        QCOMPARE(checks(1), QString());
        QCOMPARE(checks(2), QString("line-breaks"));
        QCOMPARE(pane(), QStringList {"<CHARNAME> is missing"});

        list().controls().onlyWithFindings->setChecked(true);
        QCOMPARE(rows(), (Entries {0, 2}));
        fixture->jumpTo("2");
        QCOMPARE(pane(), QStringList {"0 line breaks, the reference has 1"});
        // The line break put back as it is typed: the entry leaves the list, the pane empties.
        QPlainTextEdit* box = fixture->ui().Memo1;
        QTextCursor cursor = box->textCursor();
        // Positions 2 to 3 select the space in "Un Deux"; Return replaces it with a line break,
        // giving "Un\nDeux".
        cursor.setPosition(2);
        cursor.setPosition(3, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(fixture->session().shownText(2), std::string_view("Un\nDeux"));
        QCOMPARE(rows(), (Entries {0}));
        QCOMPARE(pane(), QStringList {"No findings"});
        QVERIFY(!list().controls().findings->dismissButton()->isEnabled());
    }

    void theFemaleTextsAreCheckedAndCheckedAgainAsTheyChange()
    {
        // Entry 1 is still the reference's text in the female table, entry 2 has a line break there
        // that the male text lost.
        writeFile(fixture->folder / "dialogF.tlk",
                  TableBuilder().add("Bonjour.").add("Run!").add("Un\nDeux").add("Helo Imoen").fileBytes());
        open();
        openListAndReference();
        // Entry 1's female text "Run!" still equals the reference, although its male text is
        // translated.
        QCOMPARE(checks(1), QString("female-missing"));
        QCOMPARE(checks(2), QString("line-breaks"));
        fixture->jumpTo("2");
        // Entry 2 has two findings: the male text lost the reference's line break, and the female
        // text has one that the male text lacks.
        QCOMPARE(pane(), (QStringList {"0 line breaks, the reference has 1", "the female text has 1 line breaks, the male text 0"}));
        fixture->jumpTo("1");
        QCOMPARE(pane(), QStringList {"the female text still reads as the reference, the male text is translated"});

        // What the female text box stores is checked at once, and so is an undo of it.
        QVERIFY(fixture->session().storeShownFemaleText("Cours !"));
        QCOMPARE(checks(1), QString());
        QCOMPARE(pane(), QStringList {"No findings"});
        QVERIFY(fixture->trigger(fixture->ui().ToolsUndoChange));
        QCOMPARE(checks(1), QString("female-missing"));
        QCOMPARE(pane(), QStringList {"the female text still reads as the reference, the male text is translated"});
    }

    void aDismissalLastsAcrossARestartUntilTheTextChanges()
    {
        open();
        openListAndReference();
        QCOMPARE(pane(), QStringList {"<CHARNAME> is missing"});
        list().controls().onlyWithFindings->setChecked(true);
        // With the filter on, entries 0 and 2 are shown; dismissing entry 0's finding leaves one.
        QVERIFY(list().controls().figures->text().startsWith("2 shown"));
        QTest::mouseClick(list().controls().findings->dismissButton(), Qt::LeftButton);
        // The count follows the dismissal at once.
        QVERIFY(list().controls().figures->text().startsWith("1 shown"));
        list().controls().onlyWithFindings->setChecked(false);
        QCOMPARE(checks(0), QString());
        QCOMPARE(pane(), QStringList {"No findings"});
        // A dismissal is not an edit of the table, so nothing is marked modified.
        QCOMPARE(fixture->session().Modified(), 0);
        // Kept in the user's data folder, never beside the table.
        const std::string kept = readFile(*home / "data/talkwarden/dismissed-findings");
        // The kept record begins with the table's path, which ties the dismissals to that table.
        QVERIFY(kept.find(fixture->folder / "dialog.tlk") == 0);
        const auto besideTheTable = std::filesystem::directory_iterator(fixture->folder.path());
        QCOMPARE(std::distance(begin(besideTheTable), end(besideTheTable)), 3); // dialog.tlk, reference.tlk, talkwarden.INI

        restart();
        QVERIFY(list().isVisible());
        QCOMPARE(checks(0), QString());
        // Only the dismissed finding is gone after the restart; entry 2's finding is still there.
        QCOMPARE(checks(2), QString("line-breaks"));
        QCOMPARE(pane(), QStringList {"No findings"});

        // Typing changes entry 0's text, which ends the dismissal and brings its finding back.
        fixture->typeIntoTextBox("!");
        QCOMPARE(checks(0), QString("tokens"));
        QCOMPARE(pane(), QStringList {"<CHARNAME> is missing"});
    }

    void aDismissalThatCannotBeKeptIsSaidAndChangesNothing()
    {
        // A file where the data folder should be: nothing can be written below it.
        writeFile(*home / "data", "");
        open();
        openListAndReference();
        // With nothing writable below the data folder the dismissal fails: the finding stays and
        // the failure is shown in the pane.
        QTest::mouseClick(list().controls().findings->dismissButton(), Qt::LeftButton);
        QCOMPARE(checks(0), QString("tokens"));
        QCOMPARE(pane(), QStringList {"<CHARNAME> is missing"});
        QVERIFY(list().controls().findings->failure()->isVisible());
        QVERIFY(list().controls().findings->failure()->text().startsWith("The dismissal could not be kept: "));
    }

    void theUnderlineNeverStoresAndASuggestionIsAnEdit()
    {
        open();
        fixture->jumpTo("3");
        // No language is chosen yet, so nothing is underlined.
        QVERIFY(underlined().isEmpty());
        QSignalSpy changes(fixture->ui().Memo1, &QPlainTextEdit::textChanged);
        QSignalSpy contents(fixture->ui().Memo1->document(), &QTextDocument::contentsChange);
        chooseLanguage("Spelling_en_US");
        QCOMPARE(underlined(), QStringList({"Helo", "Imoen"}));
        // The short wait lets any later highlighting pass run before the counts are read; neither
        // the text nor the document's contents change.
        QTest::qWait(20);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(contents.count(), 0);
        fixture->jumpTo("0");
        fixture->jumpTo("3");
        QCOMPARE(underlined(), QStringList({"Helo", "Imoen"}));
        // Showing two entries fills the text box twice; underlining them adds no change.
        QCOMPARE(changes.count(), 2);
        QCOMPARE(fixture->session().Modified(), 0);
        QVERIFY(!fixture->ui().FileSave->isEnabled());
        // The file on disk still holds the translated table byte for byte.
        QCOMPARE(readFile(fixture->tablePath()), translated().fileBytes());

        // Position 1 lies inside the misspelt word; choosing the suggestion edits the text as
        // typing would, so the entry is marked modified and Save is enabled.
        const QStringList offered = chooseFromContextMenu(1, "Hello");
        QVERIFY2(offered.contains("Hello") && offered.contains("&Add to Dictionary"), qPrintable(offered.join("|")));
        QCOMPARE(fixture->ui().Memo1->toPlainText(), QString("Hello Imoen"));
        QCOMPARE(fixture->session().shownText(3), std::string_view("Hello Imoen"));
        QCOMPARE(fixture->session().Modified(), 1);
        QVERIFY(fixture->ui().FileSave->isEnabled());
        QCOMPARE(underlined(), QStringList {"Imoen"});

        changes.clear();
        // Position 8 lies inside the name; adding it to the dictionary removes the underline
        // without touching the text, and the word is written to the personal word list followed by
        // a newline.
        chooseFromContextMenu(8, "&Add to Dictionary");
        QCOMPARE(underlined(), QStringList());
        QCOMPARE(changes.count(), 0);
        QCOMPARE(fixture->session().shownText(3), std::string_view("Hello Imoen"));
        QCOMPARE(readFile(*home / "config/talkwarden/personal-words"), std::string("Imoen\n"));
    }

    void theLanguageIsKeptAndTheSpellingCheckRunsWithIt()
    {
        open();
        // SpellingNone is the starting choice; the menu offers the dictionaries found, each named
        // Spelling_ followed by its language.
        QVERIFY(fixture->window->spellingMenu()->findChild<QAction*>("SpellingNone")->isChecked());
        QVERIFY(fixture->window->spellingMenu()->findChild<QAction*>("Spelling_fr"));
        QCOMPARE(fixture->window->spellingMenu()->findChild<QAction*>("Spelling_en_US")->text(), QString("English (en_US)"));
        chooseLanguage("Spelling_en_US");
        openListAndReference();
        QCOMPARE(checks(3), QString("spelling"));
        fixture->window->close();
        IniFile settings(FileSystem::real(), fixture->settingsPath());
        // The "-" default tells a missing key apart from an empty value; after the close, the
        // language is stored under Tools.
        QCOMPARE(settings.readString("Tools", "SpellingLanguage", "-"), std::string("en_US"));

        restart();
        QVERIFY(fixture->window->spellingMenu()->findChild<QAction*>("Spelling_en_US")->isChecked());
        // After the restart, the stored language is picked up again and used both by the list's
        // spelling check and by the underline.
        QCOMPARE(checks(3), QString("spelling"));
        fixture->jumpTo("3");
        QCOMPARE(underlined(), QStringList({"Helo", "Imoen"}));
        chooseLanguage("SpellingNone");
        QCOMPARE(underlined(), QStringList());
        QCOMPARE(checks(3), QString());
        QCOMPARE(fixture->ui().Memo1->contextMenuPolicy(), Qt::DefaultContextMenu);
        fixture->window->close();
        // Choosing no language stores an empty value, not a missing key.
        QCOMPARE(settings.readString("Tools", "SpellingLanguage", "-"), std::string());
    }

    void aStoredLanguageThatIsNotInstalledIsReportedAtStart()
    {
        // The settings name a language that has no installed dictionary.
        open("[Tools]\r\nSpellingLanguage=klingon\r\n");
        QCOMPARE(fixture->prompts.kinds(), QStringList({"error"}));
        // The error names the stored language and mentions en_US, which is installed here.
        QVERIFY(fixture->prompts.asked[0].text.contains("'klingon'"));
        QVERIFY(fixture->prompts.asked[0].text.contains("en_US"));
        // For this run, the menu falls back to no language.
        QVERIFY(fixture->window->spellingMenu()->findChild<QAction*>("SpellingNone")->isChecked());
        // The choice is the user's: kept for when the dictionary is back.
        fixture->window->close();
        IniFile settings(FileSystem::real(), fixture->settingsPath());
        QCOMPARE(settings.readString("Tools", "SpellingLanguage", "-"), std::string("klingon"));
    }
};

QTEST_MAIN(WindowChecksTest)
#include "WindowChecksTest.moc"
