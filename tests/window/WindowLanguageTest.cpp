// The interface language: SetLang, the two language commands and the language files we ship.
#include "window/WindowFixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolTip>

using namespace tw;
using namespace tw::testing;

namespace {

// The source tree, from which the shipped language files are read under resources.
const std::string SourceFolder = TALKWARDEN_SOURCE_DIR;

// The tooltip a tool button shows when the mouse rests on it, if any.
std::optional<QString> tooltipOf(QWidget* button)
{
    // Hides any tooltip left from an earlier call, so it cannot pass for this button's. If the
    // help event shows nothing, the result is nullopt.
    QToolTip::hideText();
    // The event sits at (5, 5) inside the button, with its global position mapped from there.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(button, &help);
    if (!QToolTip::isVisible())
        return std::nullopt;
    return QToolTip::text();
}

std::string shipped(const char* name)
{
    return readFile(SourceFolder + "/resources/" + name);
}

} // namespace

class WindowLanguageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> fixture;

    // The table and the settings are written before open, because opening the window reads both.
    // The code page is passed on to open.
    MainWindow& openWith(const std::string& settings, CodePageId codePage = CodePageId::Windows1252)
    {
        fixture = std::make_unique<WindowFixture>();
        fixture->writeTable(numberedTable());
        fixture->useFolder(settings);
        return fixture->open(codePage);
    }
    // Copies both shipped language files into the fixture folder, so that settings and language
    // commands can name them by path there.
    void installShippedFiles() const
    {
        writeFile(fixture->folder / "english.ini", shipped("english.ini"));
        writeFile(fixture->folder / "japanese.ini", shipped("japanese.ini"));
    }
    std::string languagePath(const char* name) const { return fixture->folder / name; }

private slots:
    void initTestCase() { QApplication::setApplicationName("Talkwarden"); }
    void cleanup() { fixture.reset(); }

    void aFileWithoutKeysPutsEveryDefaultInPlace()
    {
        MainWindow& window = openWith("");
        // The file has a FormData section but none of the keys read from it, so every text falls
        // back to its default.
        writeFile(fixture->folder / "empty.ini", "[FormData]\r\nUnrelated=1\r\n");
        fixture->window->language().LanguageFile = fixture->folder / "empty.ini";
        // Setting the title and label to "changed" first shows that SetLang writes the defaults
        // back instead of leaving what was there.
        window.setWindowTitle("changed");
        fixture->ui().Label1->setText("changed");
        window.SetLang();
        const auto& ui = fixture->ui();

        QCOMPARE(window.windowTitle(), QString("Talkwarden"));
        QCOMPARE(ui.Label1->text(), QString("Reference Number"));
        QCOMPARE(ui.Button3->text(), QString("JUMP"));
        // These defaults are not the English file's texts: "Setting..." here against
        // "&Setting...", and "English" against "&English", in theShippedFilesHoldEveryKey.
        QCOMPARE(ui.Edit1->title(), QString("&Edit"));
        QCOMPARE(ui.EditSetting->text(), QString("Setting..."));
        QCOMPARE(ui.Setting1->text(), QString("Setting..."));
        QCOMPARE(ui.LangEng->text(), QString("English"));
        QCOMPARE(ui.LangJp->text(), QString("Japanese"));
        QCOMPARE(ui.EditFont->text(), QString("&Font"));
        QCOMPARE(ui.EditFont->toolTip(), QString("Font Setting"));
        // SetLang sets the message texts as well as the widgets.
        QCOMPARE(fixture->window->MessageTexts()[MessageKey::SearchPrompt], std::string("Search string:"));
        QCOMPARE(fixture->window->MessageTexts()[MessageKey::NotFound], std::string("Dialog.tlk is not found!!"));
    }

    void theFileReplacesEveryTextAndAnEmptyValueEmptiesIt()
    {
        MainWindow& window = openWith("");
        // RefNum, FontName and FileOpenHint are present but empty. The [Edit] Font key gives the
        // text and tooltip of EditFont and the text of Font1.
        writeFile(fixture->folder / "custom.ini",
                  "[FormData]\r\nCaption=Custom\r\nRefNum=\r\nFontName=\r\n[Edit]\r\nFont=Typeface\r\n"
                  "[Error]\r\nQueryNotFound=Nothing.\r\n[File]\r\nFile=&Fichier\r\nFileOpenHint=\r\n");
        fixture->window->language().LanguageFile = fixture->folder / "custom.ini";
        window.SetLang();
        const auto& ui = fixture->ui();

        QCOMPARE(window.windowTitle(), QString("Custom"));
        // An empty value empties the label instead of falling back to the default.
        QCOMPARE(ui.Label1->text(), QString());
        QCOMPARE(window.font().family(), QString("MS Sans Serif")); // an empty face changes nothing
        QCOMPARE(ui.EditFont->text(), QString("Typeface"));
        QCOMPARE(ui.EditFont->toolTip(), QString("Typeface"));
        QCOMPARE(ui.Font1->text(), QString("Typeface"));
        QCOMPARE(ui.File1->title(), QString("&Fichier"));
        // The empty hint leaves ToolButton1 with no tooltip at all. ToolButton2, whose hint the
        // file does not name, keeps its default.
        QVERIFY(!tooltipOf(ui.ToolButton1).has_value());
        QCOMPARE(tooltipOf(ui.ToolButton2), std::optional<QString>("Save PAT File"));
        // Queues "absent" as the typed search string. No entry holds it, so the not-found message
        // comes from the file's [Error] QueryNotFound.
        fixture->prompts.texts.push_back(QString("absent"));
        QVERIFY(fixture->trigger(ui.EditSearch));
        QCOMPARE(fixture->prompts.asked.back().text, QString("Nothing."));
    }

    void theLanguageOfTheSettingsNeedNotMatchItsNumber()
    {
        fixture = std::make_unique<WindowFixture>();
        installShippedFiles();
        fixture->writeTable(numberedTable());
        // The settings name japanese.ini but give Language Number 0: the file sets the texts, and
        // the number sets which command is marked.
        fixture->useFolder("Language=" + languagePath("japanese.ini") + "\r\nLanguage Number=0\r\n");
        MainWindow& window = fixture->open(CodePageId::ShiftJis);
        const auto& ui = fixture->ui();
        QCOMPARE(ui.File1->title(), QString::fromUtf8("ファイル(&F)"));
        QVERIFY(ui.English1->isChecked());

        // Triggering the command already marked changes neither the texts nor LanguageNumber.
        QVERIFY(fixture->trigger(ui.English1)); // already marked: nothing happens
        QCOMPARE(ui.File1->title(), QString::fromUtf8("ファイル(&F)"));
        QCOMPARE(fixture->window->language().LanguageNumber, 0);

        // Japanese1 sets the number to 1 and the file to japanese.ini in the fixture folder.
        QVERIFY(fixture->trigger(ui.Japanese1));
        QVERIFY(ui.Japanese1->isChecked());
        QVERIFY(!ui.English1->isChecked());
        QCOMPARE(fixture->window->language().LanguageNumber, 1);
        QCOMPARE(fixture->window->language().LanguageFile, fixture->folder.path() + "/japanese.ini");

        // English1 loads english.ini from the same folder, whose texts, such as "&Setting...", are
        // not the built-in defaults.
        QVERIFY(fixture->trigger(ui.English1));
        QCOMPARE(ui.File1->title(), QString("&File"));
        QCOMPARE(ui.EditSetting->text(), QString("&Setting..."));
        QCOMPARE(fixture->window->language().LanguageFile, fixture->folder.path() + "/english.ini");
        // Closing the window writes the language file and its number to ProgramOption in the
        // settings file.
        window.close();
        IniFile settings(FileSystem::real(), fixture->settingsPath());
        QCOMPARE(settings.readString("ProgramOption", "Language", ""), fixture->folder.path() + "/english.ini");
        QCOMPARE(settings.readInteger("ProgramOption", "Language Number", -1), 0);
    }

    void noLanguageFileWithJapaneseMarkedNeedsEnglishFirst()
    {
        fixture = std::make_unique<WindowFixture>();
        installShippedFiles();
        fixture->writeTable(numberedTable());
        // "0" names no language file, so the interface keeps its default English texts, although
        // Japanese is marked.
        fixture->useFolder("Language=0\r\nLanguage Number=1\r\n");
        fixture->open(CodePageId::ShiftJis);
        const auto& ui = fixture->ui();
        QVERIFY(ui.Japanese1->isChecked());
        QCOMPARE(ui.File1->title(), QString("&File"));

        // Triggering the marked Japanese changes nothing. Only after English and then Japanese is
        // japanese.ini loaded, with its labels, tooltips and font face.
        QVERIFY(fixture->trigger(ui.Japanese1));
        QCOMPARE(ui.File1->title(), QString("&File"));
        QVERIFY(fixture->trigger(ui.English1));
        QVERIFY(fixture->trigger(ui.Japanese1));
        QCOMPARE(ui.File1->title(), QString::fromUtf8("ファイル(&F)"));
        QCOMPARE(ui.Label1->text(), QString::fromUtf8("参照番号"));
        QCOMPARE(ui.Button1->text(), QString::fromUtf8("書き込み"));
        QCOMPARE(ui.ToolButton9->toolTip(), QString::fromUtf8("文字列を検索します"));
        QCOMPARE(fixture->window->font().family(), QString::fromUtf8("ＭＳ Ｐゴシック"));
    }

    void theSettingsFaceWinsAtStartAndTheLanguageFaceOnASwitch()
    {
        fixture = std::make_unique<WindowFixture>();
        installShippedFiles();
        fixture->writeTable(numberedTable());
        // At start the FontName in the settings overrides the face in the Japanese file.
        fixture->useFolder("Language=" + languagePath("japanese.ini") + "\r\nLanguage Number=1\r\nFontName=DejaVu Serif\r\n");
        MainWindow& window = fixture->open(CodePageId::ShiftJis);
        QCOMPARE(window.font().family(), QString("DejaVu Serif"));

        // Queues the Font box's answer, which changes the family and size of both the window and
        // Memo1.
        fixture->prompts.fonts.push_back(QFont("DejaVu Sans Mono", 15));
        QVERIFY(fixture->trigger(fixture->ui().EditFont));
        QCOMPARE(window.font().family(), QString("DejaVu Sans Mono"));
        QCOMPARE(fixture->ui().Memo1->font().pointSize(), 15);
        QCOMPARE(fixture->ui().Memo1->font().family(), QString("DejaVu Sans Mono"));

        // Switching language applies the face of the English file but keeps size 15, and both
        // values are saved at close.
        QVERIFY(fixture->trigger(fixture->ui().English1));
        QCOMPARE(window.font().family(), QString("MS Sans Serif"));
        QCOMPARE(fixture->ui().Memo1->font().pointSize(), 15);
        window.close();
        IniFile settings(FileSystem::real(), fixture->settingsPath());
        QCOMPARE(settings.readString("ProgramOption", "FontName", ""), std::string("MS Sans Serif"));
        QCOMPARE(settings.readInteger("ProgramOption", "FontSize", 0), 15);
    }

    void theLoadAtStartAlreadySpeaksTheLanguage()
    {
        fixture = std::make_unique<WindowFixture>();
        installShippedFiles();
        // No table is written, so the load at start fails.
        fixture->useFolder("Language=" + languagePath("japanese.ini") + "\r\n"); // no dialog.tlk
        fixture->open(CodePageId::ShiftJis);

        // The busy notice and the error box already show Japanese texts, so the language was
        // applied before the load.
        QCOMPARE(fixture->busyNotices.notices,
                 QStringList({QString::fromUtf8("読み込み中... | 読み込み中です。お待ちください。")}));
        QCOMPARE(fixture->prompts.kinds(), QStringList({"message"}));
        QCOMPARE(fixture->prompts.asked[0].text, QString::fromUtf8("Dialog.tlk が見つかりません。"));
        QCOMPARE(fixture->prompts.asked[0].caption, QString::fromUtf8("エラー"));
        QCOMPARE(fixture->ui().Label3->text(), QString("no entries")); // no table was ever read
    }

    void theShippedFilesHoldEveryKey()
    {
        // Every LanguageRows key must be in both shipped files. The "<missing>" default marks an
        // absent key, and the failure names the file, section and key.
        for (const char* name : {"english.ini", "japanese.ini"}) {
            fixture = std::make_unique<WindowFixture>();
            writeFile(fixture->folder / name, shipped(name));
            IniFile file(FileSystem::real(), fixture->folder / name);
            for (const LanguageRow& row : LanguageRows)
                QVERIFY2(file.readString(row.section, row.key, "<missing>") != "<missing>",
                         qPrintable(QString("%1 [%2] %3").arg(name, QString::fromLatin1(row.section.data(), row.section.size()),
                                                              QString::fromLatin1(row.key.data(), row.key.size()))));
        }
        // The window then opens with english.ini, whose texts differ from the built-in defaults,
        // as the "&Setting..." and "Search String:" checks show.
        fixture = std::make_unique<WindowFixture>();
        installShippedFiles();
        fixture->writeTable(numberedTable());
        fixture->useFolder("Language=" + languagePath("english.ini") + "\r\n");
        MainWindow& window = fixture->open();
        const auto& ui = fixture->ui();
        // The English file holds the design texts themselves.
        QCOMPARE(ui.EditSetting->text(), QString("&Setting..."));
        QCOMPARE(ui.LangEng->text(), QString("&English"));
        QCOMPARE(fixture->window->MessageTexts()[MessageKey::SearchPrompt], std::string("Search String:"));
        QCOMPARE(window.windowTitle(), QString("Talkwarden"));
    }
};

QTEST_MAIN(WindowLanguageTest)
#include "WindowLanguageTest.moc"
