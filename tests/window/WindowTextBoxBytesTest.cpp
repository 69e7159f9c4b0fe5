// Every byte survives the text box: an entry that is shown, changed and changed back through the
// real text box is stored, and written, with exactly its own bytes; the only conversion is that of
// the line breaks, each stored as LF.
#include "window/WindowFixture.h"

#include "talktable/TalkTableFile.h"
#include "text/CodePage.h"

#include <QClipboard>
#include <QTextDocument>

using namespace tw;
using namespace tw::testing;

namespace {

// Every byte value 1 to 255 but CR and LF, which the line-break rule covers.
std::string everyByteButLineBreaks()
{
    std::string text;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            text.push_back(static_cast<char>(b));
    return text;
}

// Every two-byte code of Shift-JIS that the code page shows as one character, a line of 64 at a time.
std::string everyShiftJisDoubleByteCharacter()
{
    const CodePage& shiftJis = codePage(CodePageId::ShiftJis);
    std::string text;
    int onLine = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!shiftJis.isLeadByte(static_cast<unsigned char>(lead)))
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const std::string pair {static_cast<char>(lead), static_cast<char>(trail)};
            const std::u16string shown = shiftJis.toDisplay(pair);
            if (shown.size() != 1 || (shown[0] >= 0xF700 && shown[0] <= 0xF7FF))
                continue; // not a character of its own: escaped bytes
            text += pair;
            if (++onLine == 64) {
                text += '\n';
                onLine = 0;
            }
        }
    }
    return text;
}

// Where two byte strings first differ, for a failure message.
QByteArray firstDifference(std::string_view actual, std::string_view expected)
{
    std::size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    auto hex = [](std::string_view bytes, std::size_t at) {
        return QByteArray(bytes.data() + at, qsizetype(std::min<std::size_t>(8, bytes.size() - at))).toHex(' ');
    };
    return "bytes differ at " + QByteArray::number(qulonglong(i)) + " of " + QByteArray::number(qulonglong(expected.size())) +
           ": stored [" + hex(actual, i) + "], file [" + hex(expected, i) + "]";
}

} // namespace

class WindowTextBoxBytesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> fixture;

    MainWindow& openWith(const TableBuilder& table, CodePageId codePage)
    {
        fixture = std::make_unique<WindowFixture>();
        fixture->writeTable(table);
        fixture->useFolder();
        return fixture->openShown(codePage);
    }

    // Shows the entry, types a character at its end and deletes it again, then the same at its start.
    void changeAndChangeBack(std::uint32_t entry)
    {
        fixture->jumpTo(QString::number(entry));
        QWidget* box = fixture->ui().Memo1;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(box, "x");
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(box, "y");
        QTest::keyClick(box, Qt::Key_Backspace);
    }

    // Each entry changed and changed back is stored with its own bytes, and WRITE writes the file
    // as it was read.
    void checkEveryEntryComesBack(const TableBuilder& table)
    {
        const std::string original = readFile(fixture->tablePath());
        for (std::uint32_t i = 0; i < table.texts.size(); ++i) {
            changeAndChangeBack(i);
            QCOMPARE(fixture->session().table().PatchMark(i), std::int16_t(1)); // it was stored
            const std::string_view stored = fixture->session().table().textBytes(i);
            QVERIFY2(stored == table.texts[i], firstDifference(stored, table.texts[i]).constData());
        }
        QCOMPARE(fixture->session().Modified(), 1);
        QTest::mouseClick(fixture->ui().Button1, Qt::LeftButton);
        QVERIFY(fixture->prompts.asked.empty());
        QCOMPARE(readFile(fixture->tablePath()), original);
        QCOMPARE(readFile(fixture->folder / "dialog.bak"), original);
    }

private slots:
    void initTestCase() { QApplication::setApplicationName("Talkwarden"); }
    void cleanup() { fixture.reset(); }

    void everyByteOf1252ComesBack()
    {
        TableBuilder table;
        table.add(everyByteButLineBreaks())
            .add("Qui va l\xE0\xA0? Moi\xA0!\nEt vous\xA0: \xA0\xA0personne\xA0;\n\xA0")
            .add("\xA0")
            .add(everyByteButLineBreaks() + "\n" + everyByteButLineBreaks());
        openWith(table, CodePageId::Windows1252);

        fixture->jumpTo("2");
        QCOMPARE(fixture->ui().Memo1->document()->toRawText(), QString(QChar(0xA0)));
        checkEveryEntryComesBack(table);
    }

    void everyDoubleByteCharacterOf932ComesBack()
    {
        TableBuilder table;
        table.add(everyShiftJisDoubleByteCharacter()).add("\x81\x40\x82\xA0\n\x83\x41 \xB1\xDF");
        openWith(table, CodePageId::ShiftJis);
        checkEveryEntryComesBack(table);
    }

    void separatorsNoBreakSpacesAndUndecodableBytesOfUtf8ComeBack()
    {
        TableBuilder table;
        table.add("Bonjour\xC2\xA0: ligne\xE2\x80\xA8suite\xE2\x80\xA9paragraphe \xFF\xC3 fin\nde\xC2\xA0ligne")
            .add("\xE2\x80\xA9")
            .add("\xE2\x80\xA8\xE2\x80\xA9\xE2\x80\xA8")
            .add("Qt's frame marks \xEF\xB7\x90\xEF\xB7\x91, a private-use character \xEF\x9D\x81, "
                 "a cut one \xE2\x80 and a lone \x80");
        openWith(table, CodePageId::Utf8);

        // The no-break space and the line separator are shown as they are, the paragraph separator as
        // its escaped bytes, since the text box would make a line break of it; LF is the one break.
        fixture->jumpTo("0");
        const QString shown = fixture->ui().Memo1->document()->toRawText();
        QVERIFY(shown.contains(QChar(0xA0)));
        QVERIFY(shown.contains(QChar(QChar::LineSeparator)));
        QCOMPARE(fixture->ui().Memo1->document()->blockCount(), 2);

        checkEveryEntryComesBack(table);
    }

    void enterAndShiftEnterStoreLf_data()
    {
        QTest::addColumn<int>("codePage");
        QTest::newRow("1252") << int(CodePageId::Windows1252);
        QTest::newRow("932") << int(CodePageId::ShiftJis);
        QTest::newRow("65001") << int(CodePageId::Utf8);
    }
    void enterAndShiftEnterStoreLf()
    {
        QFETCH(int, codePage);
        openWith(numberedTable(3), CodePageId(codePage));
        fixture->jumpTo("1");
        QWidget* box = fixture->ui().Memo1;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, "a");
        QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(box, "b");
        QTest::keyClick(box, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
        QTest::keyClicks(box, "c");

        QCOMPARE(fixture->session().table().textBytes(1), std::string_view("text 1\na\nb\nc"));
        QCOMPARE(fixture->ui().Memo1->document()->blockCount(), 4);
    }

    void aPastedParagraphSeparatorIsALineBreak()
    {
        openWith(numberedTable(3), CodePageId::Utf8);
        fixture->jumpTo("2");
        QWidget* box = fixture->ui().Memo1;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(QString("\r\nnext") + QChar(QChar::ParagraphSeparator) + "last");
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(fixture->session().table().textBytes(2), std::string_view("text 2\nnext\nlast"));
    }
};

QTEST_MAIN(WindowTextBoxBytesTest)
#include "WindowTextBoxBytesTest.moc"
