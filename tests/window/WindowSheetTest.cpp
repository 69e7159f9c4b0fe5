// Export Spreadsheet, Import Spreadsheet and Statistics through the window's Tools menu.
#include "window/WindowFixture.h"

using namespace tw;
using namespace tw::testing;

// Each test opens the window on a fresh fixture, answers the window's dialogs from values queued
// in the fixture's prompts, and then checks the stored table, the messages that were asked and the
// files on disk.
class WindowSheetTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> fixture;

    // The translated table and the reference it is translated from: entry 0 still reads as the
    // reference, 1 is empty, 2 is translated, 3 reads as its reference.
    void openTranslated()
    {
        fixture = std::make_unique<WindowFixture>();
        fixture->writeTable(TableBuilder().add("Hello there").add("").add("Or").add("Gold"));
        // The reference has as many entries as the table, so every entry has a reference text:
        // entry 1 is empty against "Silver coin", entry 2 reads "Or" against "Gold", and entries 0
        // and 3 equal their reference.
        writeFile(fixture->folder / "reference.tlk",
                  TableBuilder().add("Hello there").add("Silver coin").add("Gold").add("Gold").fileBytes());
        fixture->useFolder();
        fixture->openShown();
        // The chosen file and code page are queued before ToolsReference is triggered, because the
        // command asks for them while it runs.
        fixture->prompts.references.push_back(
            ReferenceChoice {QString::fromStdString(fixture->folder / "reference.tlk"), CodePageId::Windows1252});
        QVERIFY(fixture->trigger(fixture->ui().ToolsReference));
    }
    // Queues the path the file dialog will return, then triggers the command; the test fails if
    // the trigger does not report success.
    void run(QAction* command, const std::string& path)
    {
        fixture->prompts.paths.push_back(QString::fromStdString(path));
        QVERIFY(fixture->trigger(command));
    }

private slots:
    void initTestCase() { QApplication::setApplicationName("Talkwarden"); }
    // Dropping the fixture after each test means every test opens its own window on its own
    // folder.
    void cleanup() { fixture.reset(); }

    void aCellChangedInTheSheetChangesThatEntryInOneStep()
    {
        openTranslated();
        const std::string exported = fixture->folder / "review.csv";
        run(fixture->ui().ToolsExportSheet, exported);
        // The "reference" prompt comes from openTranslated; the export itself asks for exactly one
        // thing, the sheet's path.
        QCOMPARE(fixture->prompts.kinds(), QStringList({"reference", "save sheet"}));
        // The reference beside the text, and the empty entry's finding.
        const std::string sheet = readFile(exported);
        // The columns are entry, reference, text, sound, state and findings, so "2,Gold,Or," is
        // entry 2 with reference Gold and text Or, and "1,Silver coin,," is the empty entry 1.
        QVERIFY2(sheet.find("entry,reference,text,sound,state,findings") != std::string::npos, sheet.c_str());
        QVERIFY2(sheet.find("2,Gold,Or,") != std::string::npos, sheet.c_str());
        QVERIFY2(sheet.find("1,Silver coin,,") != std::string::npos, sheet.c_str());

        const std::string edited = fixture->folder / "edited.csv";
        // The sheet has only the entry and text columns. Entry 0 repeats its current text, so only
        // entry 3 counts as changed, which gives the "1 entries changed" message.
        writeFile(edited, "entry,text\r\n0,Hello there\r\n3,Or pur\r\n");
        // The window shows entry 3 before the import. The checks below expect entry 0 to be shown
        // afterwards.
        fixture->jumpTo("3");
        run(fixture->ui().ToolsImportSheet, edited);
        QCOMPARE(fixture->prompts.kinds().last(), QString("message"));
        QCOMPARE(fixture->prompts.asked.back().text, QString("1 entries changed: 1 texts, 0 female texts, 0 sounds."));
        QCOMPARE(fixture->prompts.asked.back().caption, QString("Import Spreadsheet"));
        QCOMPARE(fixture->session().table().textBytes(3), std::string_view("Or pur"));
        // A patch mark of 1 marks the changed entry. Entry 0 keeps 0 because its row matched the
        // stored text.
        QCOMPARE(fixture->session().table().PatchMark(3), std::int16_t(1));
        QCOMPARE(fixture->session().table().PatchMark(0), std::int16_t(0));
        QCOMPARE(fixture->ui().Edit2->text(), QString("0"));
        QCOMPARE(fixture->ui().Memo1->toPlainText(), QString("Hello there"));

        // One undo restores "Gold" and leaves nothing more to undo, so the whole import was a
        // single step.
        QVERIFY(fixture->trigger(fixture->ui().ToolsUndoChange));
        QCOMPARE(fixture->session().table().textBytes(3), std::string_view("Gold"));
        QVERIFY(!fixture->session().canUndoChange());
    }

    void aRefusedSheetIsReportedUnderItsOwnHeadline()
    {
        openTranslated();
        struct Case {
            const char* name;
            std::string bytes;
            const char* named; // what the reason names
        };
        // The reason for each refusal must contain its string: "A3" is the first column of the
        // third line, which holds entry 9 of a four-entry table.
        const Case cases[] = {
            {"beyond.csv", "entry,text\r\n2,Argent\r\n9,x\r\n", "A3"}, // checked whole: entry 2 stays
            {"notext.csv", "entry,reference\r\n2,Gold\r\n", "text"},
            {"sheet.ods", "entry,text\r\n2,Argent\r\n", ".ods"},
        };
        for (const Case& sheet : cases) {
            writeFile(fixture->folder / sheet.name, sheet.bytes);
            run(fixture->ui().ToolsImportSheet, fixture->folder / sheet.name);
            QCOMPARE(fixture->prompts.asked.back().text, QString("The spreadsheet cannot be read"));
            QVERIFY2(fixture->prompts.asked.back().detail.contains(sheet.named),
                     qPrintable(fixture->prompts.asked.back().detail));
            // The refusal is shown only after the busy notice has closed.
            QVERIFY(!fixture->prompts.asked.back().busyNoticeOpen);
            // The valid row for entry 2 in the first case is not applied either: the sheet is
            // checked as a whole before anything changes.
            QCOMPARE(fixture->session().table().textBytes(2), std::string_view("Or"));
        }

        // Writing to .ods is refused as well, and no file is left behind.
        run(fixture->ui().ToolsExportSheet, fixture->folder / "review.ods");
        QCOMPARE(fixture->prompts.asked.back().text, QString("The spreadsheet was not written"));
        QVERIFY(!std::filesystem::exists(fixture->folder / "review.ods"));
    }

    void theStatisticsCountTheGroupsAndTheWordsOfTheReference()
    {
        openTranslated();
        QVERIFY(fixture->trigger(fixture->ui().ToolsStatistics));
        QCOMPARE(fixture->prompts.asked.back().caption, QString("Statistics"));
        // Words are counted in the reference: Empty is entry 1 ("Silver coin", 2 words),
        // Translated is entry 2 ("Gold", 1), Untranslated is entries 0 and 3 ("Hello there" plus
        // "Gold", 3), and the one entry with findings is the empty entry 1.
        QCOMPARE(fixture->prompts.asked.back().text, QString("Table: 4 entries\n"
                                                             "Empty: 1 entries, 2 words\n"
                                                             "Translated: 1 entries, 1 words\n"
                                                             "Untranslated: 2 entries, 3 words\n"
                                                             "Needs review: 0 entries, 0 words\n"
                                                             "With findings: 1 entries, 2 words"));
        // The list's figures give the same share.
        QVERIFY(fixture->trigger(fixture->ui().ToolsEntryList));
        // One translated entry out of four gives the 25% share.
        QVERIFY2(fixture->window->entryList()->controls().figures->text().endsWith("25% translated"),
                 qPrintable(fixture->window->entryList()->controls().figures->text()));
    }
};

QTEST_MAIN(WindowSheetTest)
#include "WindowSheetTest.moc"
