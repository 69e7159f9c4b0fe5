// The code pages through the real window: typing each language, storing, reloading and searching
// it; an unknown code page at start.
#include "window/WindowFixture.h"

#include "talktable/TalkTableFile.h"
#include "text/CodePages.h"

#include <QKeyEvent>
#include <cstdlib>
#include <optional>

using namespace tw;
using namespace tw::testing;

namespace {

// Types `text` into `widget` one character at a time, as a keyboard of that language does.
void typeCharacters(QWidget* widget, const QString& text)
{
    // Each character is sent as its own press and release with Key_unknown and the character as
    // the event text. The widget therefore inserts it from the text, so characters outside the
    // keyboard layout still arrive.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Reads the file afresh from the real file system, apart from the window's session, so the check
// sees the bytes actually written. A failed read or an index past the end gives "<unreadable>",
// which fails the byte comparison instead of indexing out of range.
std::string entryOnDisk(const std::string& path, std::uint32_t entry)
{
    TalkTable table;
    if (!readTalkTable(FileSystem::real(), path, table).ok() || entry >= table.EntryCount())
        return "<unreadable>";
    return std::string(table.textBytes(entry));
}

// Puts TALKWARDEN_CODEPAGE back as the test run had it.
class CodePageVariable {
public:
    explicit CodePageVariable(const char* value) : saved_(std::getenv("TALKWARDEN_CODEPAGE"))
    {
        setenv("TALKWARDEN_CODEPAGE", value, 1);
    }
    // Restores the saved value with overwrite, or removes the variable when nothing was saved, so
    // later tests see the run's own setting.
    ~CodePageVariable()
    {
        if (saved_)
            setenv("TALKWARDEN_CODEPAGE", saved_->c_str(), 1);
        else
            unsetenv("TALKWARDEN_CODEPAGE");
    }
    // Copying is deleted so that only one object restores the variable; a copy would restore it a
    // second time.
    CodePageVariable(const CodePageVariable&) = delete;
    CodePageVariable& operator=(const CodePageVariable&) = delete;

private:
    std::optional<std::string> saved_;
};

} // namespace

class WindowCodePageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationName("Talkwarden"); }

    // Each row holds the page number, the text typed, the exact bytes expected in the file under
    // that page, and an uppercase part of the typed text used as the search term.
    void eachLanguageIsTypedStoredReloadedAndFoundIgnoringCase_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("capitals");
        auto row = [](int page, const char* typed, QByteArray bytes, const char* capitals) {
            // The row is named after its page number, for example "1250".
            QTest::newRow(std::to_string(page).c_str())
                << page << QString::fromUtf8(typed) << bytes << QString::fromUtf8(capitals);
        };
        row(1250, "zażółć gęślą jaźń",
            "\x7a\x61\xbf\xf3\xb3\xe6\x20\x67\xea\x9c\x6c\xb9\x20\x6a\x61\x9f\xf1", "GĘŚLĄ");
        row(1251, "съешь же ещё этих мягких булок",
            "\xf1\xfa\xe5\xf8\xfc\x20\xe6\xe5\x20\xe5\xf9\xb8\x20\xfd\xf2\xe8\xf5\x20\xec\xff\xe3\xea\xe8\xf5\x20\xe1"
            "\xf3\xeb\xee\xea",
            "МЯГКИХ");
        row(1252, "déjà vu à l'œuvre", "\x64\xe9\x6a\xe0\x20\x76\x75\x20\xe0\x20\x6c\x27\x9c\x75\x76\x72\x65", "ŒUVRE");
        row(1253, "καλημέρα κόσμε", "\xea\xe1\xeb\xe7\xec\xdd\xf1\xe1\x20\xea\xfc\xf3\xec\xe5", "ΚΌΣΜΕ");
        // The dotted capital I would fold to i, not to the dotless ı of "çağrı".
        row(1254, "çağrı şöyle", "\xe7\x61\xf0\x72\xfd\x20\xfe\xf6\x79\x6c\x65", "ŞÖYLE");
        // The double-byte pages type fullwidth small letters and search for fullwidth capitals, so
        // the case-ignoring search must fold fullwidth letters too.
        row(932, "これはａｂｃです α",
            "\x82\xb1\x82\xea\x82\xcd\x82\x81\x82\x82\x82\x83\x82\xc5\x82\xb7\x20\x83\xbf", "ＡＢＣ");
        row(936, "你好 ａｂｃ α", "\xc4\xe3\xba\xc3\x20\xa3\xe1\xa3\xe2\xa3\xe3\x20\xa6\xc1", "ＡＢＣ");
        row(949, "안녕하세요 ａｂｃ α",
            "\xbe\xc8\xb3\xe7\xc7\xcf\xbc\xbc\xbf\xe4\x20\xa3\xe1\xa3\xe2\xa3\xe3\x20\xa5\xe1", "ＡＢＣ");
        // α is A3 5C in Big5: its trail byte is that of a backslash.
        row(950, "你好 ａｂｃ α", "\xa7\x41\xa6\x6e\x20\xa2\xe9\xa2\xea\xa2\xeb\x20\xa3\x5c", "ＡＢＣ");
        // Under 65001 the stored bytes are the UTF-8 encoding of the typed text itself.
        row(65001, "привет, 世界",
            "\xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\x2c\x20\xe4\xb8\x96\xe7\x95\x8c", "ПРИВЕТ");
    }
    void eachLanguageIsTypedStoredReloadedAndFoundIgnoringCase()
    {
        QFETCH(int, page);
        QFETCH(QString, typed);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, capitals);
        WindowFixture fixture;
        // numberedTable(3) gives entries 0 to 2, and the window opens with the row's code page.
        fixture.writeTable(numberedTable(3));
        fixture.useFolder();
        fixture.openShown(static_cast<CodePageId>(page));

        fixture.jumpTo("1");
        fixture.ui().Memo1->setFocus();
        // Selecting everything first makes the typed characters replace entry 1's text instead of
        // joining it.
        fixture.ui().Memo1->selectAll();
        typeCharacters(fixture.ui().Memo1, typed);
        QCOMPARE(fixture.ui().Memo1->toPlainText(), typed);
        // Button1 writes the table; a separate read of the file must then give exactly the row's
        // bytes.
        QTest::mouseClick(fixture.ui().Button1, Qt::LeftButton);
        QCOMPARE(QByteArray::fromStdString(entryOnDisk(fixture.tablePath(), 1)), bytes);

        // Button2 reloads from disk; decoding must give back the typed text, and the session's
        // bytes must match the file's.
        QTest::mouseClick(fixture.ui().Button2, Qt::LeftButton);
        fixture.jumpTo("1");
        QCOMPARE(fixture.ui().Memo1->toPlainText(), typed);
        QCOMPARE(QByteArray::fromStdString(std::string(fixture.session().table().textBytes(1))), bytes);

        // The search starts from entry 0 so that the match in entry 1 is reached by moving
        // forward; prompts.texts supplies the answer to the search prompt.
        fixture.jumpTo("0");
        fixture.prompts.texts.push_back(capitals);
        QVERIFY(fixture.trigger(fixture.ui().EditSearch));
        QCOMPARE(fixture.session().CurrentIndex(), 1u);
        QCOMPARE(fixture.session().SearchStage(), 3); // contained, ignoring case
        QCOMPARE(fixture.ui().Memo1->toPlainText(), typed);
        // The text request is the only prompt, so no error or not-found message was shown.
        QCOMPARE(fixture.prompts.kinds(), QStringList({"text"}));
    }

    void anUnknownCodePageIsReportedAndTheWindowRunsIn1252()
    {
        WindowFixture fixture;
        // A one-entry table whose text holds a high byte, which must be read as é once the window
        // falls back to 1252.
        fixture.writeTable(TableBuilder().add("caf\xE9"));
        fixture.useFolder();
        WindowEnvironment environment;
        {
            // The inner scope ends the override as soon as the environment has been read, so
            // nothing later sees "1255".
            const CodePageVariable unknown("1255");
            environment = WindowEnvironment::ofThisProcess(fixture.prompts);
        }
        // Exactly one error, carrying the message that unknownCodePageMessage builds for the
        // value.
        QCOMPARE(fixture.prompts.kinds(), QStringList({"error"}));
        QCOMPARE(fixture.prompts.asked[0].text, QString::fromStdString(unknownCodePageMessage("1255")));
        QCOMPARE(environment.codePage, CodePageId::Windows1252);

        // The window is built from the fixture's environment with the fallback page.
        const WindowEnvironment own = fixture.environment(environment.codePage);
        fixture.window = std::make_unique<MainWindow>(own, fixture.prompts);
        QCOMPARE(fixture.ui().Memo1->toPlainText(), QString::fromUtf8("café"));
    }
};

QTEST_MAIN(WindowCodePageTest)
#include "WindowCodePageTest.moc"
