// Save PAT and Open PAT through the window.
#include "window/WindowFixture.h"

#include "support/PatchBytes.h"

#include <filesystem>

using namespace tw;
using namespace tw::testing;

// openWith replaces the fixture for each slot, and cleanup drops it.
class WindowPatchTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> fixture;

    MainWindow& openWith(const TableBuilder& table)
    {
        fixture = std::make_unique<WindowFixture>();
        fixture->writeTable(table);
        fixture->useFolder();
        return fixture->openShown();
    }
    // Queues the path as the save box's answer, then triggers Save PAT.
    void exportTo(const std::string& path)
    {
        fixture->prompts.paths.push_back(QString::fromStdString(path));
        QVERIFY(fixture->trigger(fixture->ui().FileSave));
    }
    // Queues the path as the open box's answer, then triggers Open PAT.
    void importFrom(const std::string& path)
    {
        fixture->prompts.paths.push_back(QString::fromStdString(path));
        QVERIFY(fixture->trigger(fixture->ui().FileOpen1));
    }
    // Ctrl+End before typing appends the text to the entry's end.
    void change(const QString& entry, const QString& typed)
    {
        fixture->jumpTo(entry);
        QTest::keyClick(fixture->ui().Memo1, Qt::Key_End, Qt::ControlModifier);
        fixture->typeIntoTextBox(typed);
    }

private slots:
    void initTestCase() { QApplication::setApplicationName("Talkwarden"); }
    void cleanup() { fixture.reset(); }

    void exportWritesChangedEntriesAscendingAndDisablesSavePat()
    {
        openWith(numberedTable());
        // The changes are made in the order 7, then 2, yet the records come out ascending.
        change("7", "!");
        change("2", "?");
        // Clears the notices, so that only the export's notice is compared.
        fixture->busyNotices.notices.clear();
        exportTo(fixture->folder / "out.pat");

        QCOMPARE(readFile(fixture->folder / "out.pat"), patchRecord(2, "text 2?") + patchRecord(7, "text 7!"));
        QVERIFY(!fixture->ui().FileSave->isEnabled());
        // The export clears entry 2's patch mark and disables Save PAT. Modified stays 1, WRITE
        // stays enabled and the shown entry stays 2, so exporting is not writing the table.
        QCOMPARE(fixture->session().table().PatchMark(2), std::int16_t(0));
        QCOMPARE(fixture->session().Modified(), 1);
        QVERIFY(fixture->ui().Button1->isEnabled());
        QCOMPARE(fixture->session().CurrentIndex(), 2u);
        QCOMPARE(fixture->busyNotices.notices, QStringList({"Saving... | Please wait while saving."}));
    }

    void exportAfterWriteStillHoldsTheChanges()
    {
        openWith(numberedTable());
        change("3", " changed");
        QTest::mouseClick(fixture->ui().Button1, Qt::LeftButton);
        // After a WRITE, Save PAT is still enabled, and the export still holds entry 3's change.
        QVERIFY(fixture->ui().FileSave->isEnabled());
        exportTo(fixture->folder / "after-write.pat");

        QCOMPARE(readFile(fixture->folder / "after-write.pat"), patchRecord(3, "text 3 changed"));
    }

    void importAppliesRecordsInOrderAndShowsEntryZero()
    {
        openWith(numberedTable());
        fixture->jumpTo("5");
        // Entry 5 is named twice, and the later record "second" is the one that stays.
        writeFile(fixture->folder / "in.pat", patchRecord(5, "first") + patchRecord(1, "one\r\nbreak") + patchRecord(5, "second"));
        fixture->busyNotices.notices.clear();
        importFrom(fixture->folder / "in.pat");

        TableSession& state = fixture->session();
        QCOMPARE(state.table().textBytes(5), std::string_view("second"));
        QCOMPARE(state.table().textBytes(1), std::string_view("one\r\nbreak"));
        // Each "text N" is 6 bytes, so six entries put entry 6 at 36. "one\r\nbreak" is 10 bytes,
        // 4 more than "text 1", which gives 40.
        QCOMPARE(state.table().entry(6).textOffset(), 36u + 4u); // entry 1 grew by 4, entry 5 kept its 6 bytes
        // The import moves to entry 0 and leaves Modified at 0, yet it enables WRITE and Save PAT.
        QCOMPARE(state.CurrentIndex(), 0u);
        QCOMPARE(fixture->ui().Edit2->text(), QString("0"));
        QCOMPARE(fixture->ui().Memo1->toPlainText(), QString("text 0"));
        QCOMPARE(state.Modified(), 0);
        QVERIFY(fixture->ui().Button1->isEnabled());
        QVERIFY(fixture->ui().FileSave->isEnabled());
        QCOMPARE(fixture->busyNotices.notices, QStringList({"Loading... | Please wait while loading."}));

        // Out again: ascending, one record each, the CR LF kept, together with what was typed before.
        change("8", "+");
        // The export holds both the imported records and the text typed after the import, each
        // entry once.
        exportTo(fixture->folder / "out.pat");
        QCOMPARE(readFile(fixture->folder / "out.pat"),
                 patchRecord(1, "one\r\nbreak") + patchRecord(5, "second") + patchRecord(8, "text 8+"));
    }

    void anEmptyPatchEnablesTheCommandsAndExportsNothing()
    {
        MainWindow& window = openWith(numberedTable());
        // A zero-byte patch has no records, yet the import still enables both commands.
        writeFile(fixture->folder / "empty.pat", "");
        importFrom(fixture->folder / "empty.pat");
        QVERIFY(fixture->ui().FileSave->isEnabled());
        QVERIFY(fixture->ui().Button1->isEnabled());
        QCOMPARE(fixture->session().Modified(), 0);

        // The file is filled first, so the export is seen to empty it.
        writeFile(fixture->folder / "out.pat", "old contents");
        exportTo(fixture->folder / "out.pat");
        QCOMPARE(readFile(fixture->folder / "out.pat"), std::string());
        QVERIFY(window.close()); // Modified is still 0: no question
        // Only the open and save boxes were asked: the close asked nothing.
        QCOMPARE(fixture->prompts.kinds(), QStringList({"open", "save"}));
    }

    void cancellingEitherDialogChangesNothing()
    {
        openWith(numberedTable());
        change("4", "!");
        fixture->busyNotices.notices.clear();
        // A nullopt answer cancels a file box. Both boxes are cancelled here.
        fixture->prompts.paths.push_back(std::nullopt);
        QVERIFY(fixture->trigger(fixture->ui().FileSave));
        fixture->prompts.paths.push_back(std::nullopt);
        QVERIFY(fixture->trigger(fixture->ui().FileOpen1));

        // No busy notice was shown, entry 4 keeps its mark, and the window stays on entry 4.
        QVERIFY(fixture->busyNotices.notices.isEmpty());
        QVERIFY(fixture->ui().FileSave->isEnabled());
        QCOMPARE(fixture->session().table().PatchMark(4), std::int16_t(1));
        QCOMPARE(fixture->session().CurrentIndex(), 4u);
    }

    // Both rows start with a good record for entry 1 followed by a bad one: the first 9 bytes of a
    // record, or entry 10 in a table of entries 0 to 9.
    void refusedPatchFilesChangeNoText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const std::string good = patchRecord(1, "applied?");
        QTest::newRow("cut short") << QByteArray::fromStdString(good + patchRecord(2, "cut").substr(0, 9)) << "cut short";
        QTest::newRow("entry beyond") << QByteArray::fromStdString(good + patchRecord(10, "beyond")) << "names entry 10";
    }
    void refusedPatchFilesChangeNoText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        openWith(numberedTable());
        writeFile(fixture->folder / "bad.pat", bytes.toStdString());
        importFrom(fixture->folder / "bad.pat");

        // The file is refused whole: one message follows the open box, its detail gives the
        // reason, and entry 1's good record is not applied.
        QCOMPARE(fixture->prompts.kinds(), QStringList({"open", "message"}));
        QCOMPARE(fixture->prompts.asked[1].text, QString("The patch file cannot be read"));
        QVERIFY2(fixture->prompts.asked[1].detail.contains(reason), qPrintable(fixture->prompts.asked[1].detail));
        QCOMPARE(fixture->session().table().textBytes(1), std::string_view("text 1"));
        QCOMPARE(fixture->session().table().PatchMark(1), std::int16_t(0));
    }

    void anExportThatCannotBeWrittenKeepsTheMarks()
    {
        openWith(numberedTable());
        change("6", "!");
        // A folder at that path keeps the file from being written.
        std::filesystem::create_directory(fixture->folder / "taken.pat");
        exportTo(fixture->folder / "taken.pat");

        QCOMPARE(fixture->prompts.kinds(), QStringList({"save", "message"}));
        // The failed export keeps entry 6's mark and Save PAT, so a later export to another path
        // still writes the record.
        QCOMPARE(fixture->session().table().PatchMark(6), std::int16_t(1));
        QVERIFY(fixture->ui().FileSave->isEnabled());

        exportTo(fixture->folder / "retry.pat");
        QCOMPARE(readFile(fixture->folder / "retry.pat"), patchRecord(6, "text 6!"));
    }
};

QTEST_MAIN(WindowPatchTest)
#include "WindowPatchTest.moc"
