// The table's file and its backup found whatever the letter case of their names on disk.
#include "window/WindowFixture.h"

#include <filesystem>

using namespace tw;
using namespace tw::testing;

namespace {

QStringList namesIn(const std::string& folder)
{
    QStringList names;
    // The names are sorted so that the comparison does not depend on the order in which the
    // directory is listed.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names << QString::fromStdString(entry.path().filename().string());
    names.sort();
    return names;
}

} // namespace

class WindowTableFilesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationName("Talkwarden"); }

    void aTableInCapitalsIsLoadedWrittenAndBackedUpUnderItsOwnNames()
    {
        WindowFixture fixture;
        const std::string game = fixture.folder / "game";
        std::filesystem::create_directory(game);
        writeFile(game + "/DIALOG.TLK", numberedTable(3).fileBytes());
        writeFile(game + "/DIALOG.BAK", "an older backup");
        // Only capitalised files exist in the folder the settings point to.
        fixture.writeSettings("Path=" + game + "/\r\n");
        fixture.openShown();
        QCOMPARE(fixture.ui().Memo1->toPlainText(), QString("text 0"));

        fixture.ui().Memo1->setFocus();
        // Typing "!" at the start of entry 0 and clicking Button1 writes the table.
        QTest::keyClicks(fixture.ui().Memo1, "!");
        QTest::mouseClick(fixture.ui().Button1, Qt::LeftButton);

        QCOMPARE(fixture.prompts.kinds(), QStringList());
        // No lower-case file appears: the old backup is replaced by the table as it was read, and
        // the table keeps its capitalised name with the new text.
        QCOMPARE(namesIn(game), QStringList({"DIALOG.BAK", "DIALOG.TLK"}));
        QCOMPARE(readFile(game + "/DIALOG.BAK"), numberedTable(3).fileBytes());
        TableBuilder changed = numberedTable(3);
        changed.texts[0] = "!text 0";
        QCOMPARE(readFile(game + "/DIALOG.TLK"), changed.fileBytes());
    }

    void theExactNameIsTakenBeforeOneInCapitals()
    {
        WindowFixture fixture;
        fixture.writeTable(TableBuilder().add("exact"));
        // Both dialog.tlk and DIALOG.TLK exist, and the lower-case one is loaded.
        writeFile(fixture.folder / "DIALOG.TLK", TableBuilder().add("capitals").fileBytes());
        fixture.useFolder();
        fixture.open();
        QCOMPARE(fixture.ui().Memo1->toPlainText(), QString("exact"));
    }
};

QTEST_MAIN(WindowTableFilesTest)
#include "WindowTableFilesTest.moc"
