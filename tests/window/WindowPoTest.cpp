// Export PO and Import PO through the window's Tools menu.
#include "window/WindowFixture.h"

using namespace tw;
using namespace tw::testing;

namespace {

// A PO header that declares UTF-8, put in front of hand-written PO files.
const char* const PoHeader = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";

} // namespace

class WindowPoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> fixture;

    void openWith(const TableBuilder& table)
    {
        fixture = std::make_unique<WindowFixture>();
        fixture->writeTable(table);
        fixture->useFolder();
        fixture->openShown();
    }
    // Queues the path as the file box's answer, then triggers the command.
    void run(QAction* command, const std::string& path)
    {
        fixture->prompts.paths.push_back(QString::fromStdString(path));
        QVERIFY(fixture->trigger(command));
    }

private slots:
    void initTestCase() { QApplication::setApplicationName("Talkwarden"); }
    void cleanup() { fixture.reset(); }

    void theExchangeCommandsTakeTheirCaptions()
    {
        openWith(numberedTable(2));
        QCOMPARE(fixture->ui().ExportPO1->text(), QString("E&xport PO..."));
        QCOMPARE(fixture->ui().ImportPO1->text(), QString("&Import PO..."));
    }

    void anExportedFileComesBackAsTheTranslatorChangedIt()
    {
        openWith(TableBuilder().add("Hello").add("").add("Gold"));
        const std::string po = fixture->folder / "table.po";
        run(fixture->ui().ToolsExportPo, po);
        QVERIFY(fixture->prompts.asked.back().kind == "save po");
        std::string exported = readFile(po);
        // Each message's msgctxt is the entry number, and msgstr is empty in the exported file.
        QVERIFY2(exported.find("msgctxt \"2\"\nmsgid \"Gold\"\nmsgstr \"\"") != std::string::npos, exported.c_str());
        QVERIFY(exported.find("msgctxt \"1\"") == std::string::npos); // an empty source text has no message

        // 22 is the length of the replaced text: 12 for msgid "Gold", 1 for the newline and 9 for
        // msgstr "".
        exported.replace(exported.find("msgid \"Gold\"\nmsgstr \"\""), 22, "msgid \"Gold\"\nmsgstr \"Or\"");
        writeFile(po, exported);
        // Showing entry 2 first lets the checks below see the import move the window to entry 0.
        fixture->jumpTo("2");
        run(fixture->ui().ToolsImportPo, po);

        // The import says what it changed.
        QCOMPARE(fixture->prompts.kinds().last(), QString("message"));
        // The message counts the changed entries and female texts separately.
        QCOMPARE(fixture->prompts.asked.back().text, QString("1 entries changed, 0 female texts."));
        QCOMPARE(fixture->session().table().textBytes(2), std::string_view("Or"));
        QCOMPARE(fixture->session().table().PatchMark(2), std::int16_t(1));
        QCOMPARE(fixture->session().table().PatchMark(0), std::int16_t(0));
        QCOMPARE(fixture->session().Modified(), 1); // a changed text asks for a WRITE at close
        QVERIFY(fixture->ui().Button1->isEnabled());
        QVERIFY(fixture->ui().FileSave->isEnabled());
        QCOMPARE(fixture->ui().Edit2->text(), QString("0"));
        QCOMPARE(fixture->ui().Memo1->toPlainText(), QString("Hello"));
    }

    void femaleTextsGoOutAndComeBackThroughTheToolsMenu()
    {
        const TableBuilder female = TableBuilder().add("Hello").add("").add("Golde");
        fixture = std::make_unique<WindowFixture>();
        fixture->writeTable(TableBuilder().add("Hello").add("").add("Gold"));
        // The female table dialogF.tlk sits beside the table. Its entry 2 differs, so entry 2 gets
        // a "2/female" message with the male text as msgid and the female text as msgstr.
        writeFile(fixture->folder / "dialogF.tlk", female.fileBytes());
        fixture->useFolder();
        fixture->openShown();
        const std::string po = fixture->folder / "pair.po";
        run(fixture->ui().ToolsExportPo, po);
        std::string exported = readFile(po);
        const std::string femaleMessage = "msgctxt \"2/female\"\nmsgid \"Gold\"\nmsgstr \"Golde\"";
        QVERIFY2(exported.find(femaleMessage) != std::string::npos, exported.c_str());
        QVERIFY(exported.find("0/female") == std::string::npos); // the same text as entry 0's

        // Gives the female message a new translation.
        exported.replace(exported.find(femaleMessage), femaleMessage.size(),
                         "msgctxt \"2/female\"\nmsgid \"Gold\"\nmsgstr \"Goldin\"");
        writeFile(po, exported);
        run(fixture->ui().ToolsImportPo, po);

        QCOMPARE(fixture->prompts.kinds(), QStringList({"save po", "open po", "message"}));
        QCOMPARE(fixture->prompts.asked.back().text, QString("0 entries changed, 1 female texts."));
        QCOMPARE(fixture->session().femaleTable()->textBytes(2), std::string_view("Goldin"));
        // A female change leaves entry 2's patch mark at 0 but still sets Modified.
        QCOMPARE(fixture->session().table().PatchMark(2), std::int16_t(0));
        QCOMPARE(fixture->session().Modified(), 1); // only a WRITE keeps the female table's changes
        QVERIFY(fixture->ui().Button1->isEnabled());
        // The WRITE saves the female table and keeps its previous contents as dialogF.bak.
        QTest::mouseClick(fixture->ui().Button1, Qt::LeftButton);
        QCOMPARE(fixture->session().Modified(), 0);
        QCOMPARE(readFile(fixture->folder / "dialogF.tlk"), TableBuilder().add("Hello").add("").add("Goldin").fileBytes());
        QCOMPARE(readFile(fixture->folder / "dialogF.bak"), female.fileBytes());
    }

    void aFileThatCannotBeReadWholeIsReportedAndChangesNoText()
    {
        openWith(numberedTable(3));
        const std::string po = fixture->folder / "bad.po";
        // The table has only entries 0 to 2, so the message for entry 7 makes the whole file fail,
        // and entry 1's valid message is not applied either.
        writeFile(po, PoHeader + std::string("msgctxt \"1\"\nmsgid \"text 1\"\nmsgstr \"one\"\n\n"
                                             "msgctxt \"7\"\nmsgid \"x\"\nmsgstr \"y\"\n"));
        run(fixture->ui().ToolsImportPo, po);

        QCOMPARE(fixture->prompts.kinds(), QStringList({"open po", "message"}));
        QCOMPARE(fixture->prompts.asked.back().text, QString("The PO file cannot be read"));
        QVERIFY2(fixture->prompts.asked.back().detail.contains("7"), qPrintable(fixture->prompts.asked.back().detail));
        QCOMPARE(fixture->session().table().textBytes(1), std::string_view("text 1"));
        QCOMPARE(fixture->session().table().PatchMark(1), std::int16_t(0));
    }
};

QTEST_MAIN(WindowPoTest)
#include "WindowPoTest.moc"
