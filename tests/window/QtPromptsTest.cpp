// The real Qt boxes and dialogs, each opened once and answered by a timer as a person would.
#include "support/TempFolder.h"
#include "window/QtPrompts.h"
#include "window/ReferenceTableDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace tw;

namespace {

// Runs `answer` on the modal box as soon as it is open; with a name, on the box of that name.
void whenOpen(const std::function<void(QWidget*)>& answer, const QString& name = QString())
{
    // The prompts block in their own modal loop, so the answer cannot be given after the call; a
    // timer started beforehand polls every 10 ms from inside that loop until the expected box is
    // the active modal widget.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, answer, name] {
        QWidget* box = QApplication::activeModalWidget();
        // With a name, other modal widgets are passed over, which lets an answer wait for a box
        // opened from inside another modal one.
        if (box && (name.isEmpty() || box->objectName() == name)) {
            poll->stop();
            // The timer stops before answering so the answer runs once even if it opens further
            // boxes; deleteLater frees it after this slot returns.
            poll->deleteLater();
            answer(box);
        }
    });
    poll->start();
}


} // namespace

// One QtPrompts instance serves every slot in turn, so whatever it remembers between calls, such
// as the last accepted font, carries over.
class QtPromptsTest : public QObject {
    Q_OBJECT

    QtPrompts prompts;

private slots:
    // The error box takes its title from the application name, so the name is set once for all
    // tests.
    void initTestCase() { QApplication::setApplicationName("Talkwarden"); }

    void theMessageBoxShowsTextCaptionDetailAndOk()
    {
        QString title, text, detail;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon = QMessageBox::Critical;
        whenOpen([&](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            title = box->windowTitle();
            text = box->text();
            detail = box->informativeText(); // the reason, in the box itself
            buttons = box->standardButtons();
            icon = box->icon();
            QTest::keyClick(box, Qt::Key_Return);
        });
        // The call returns only once the timer has pressed Return; the values captured in the box
        // are compared afterwards.
        prompts.showMessage(nullptr, "Dialog.tlk is not found!!", "Error", "the reason");
        QCOMPARE(title, QString("Error"));
        QCOMPARE(text, QString("Dialog.tlk is not found!!"));
        QCOMPARE(detail, QString("the reason"));
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // A plain message carries no icon, unlike the error box below, which shows Critical.
        QCOMPARE(icon, QMessageBox::NoIcon);
    }

    void theQuestionOffersYesNoCancelWithYesTheDefault()
    {
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        whenOpen([&](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            buttons = box->standardButtons();
            defaultButton = box->standardButton(box->defaultButton());
            // Clicking No directly checks that this button maps to its own Answer, not to the
            // default.
            box->button(QMessageBox::No)->click();
        });
        QCOMPARE(prompts.askYesNoCancel(nullptr, "Data is modified and not saved.Do you save data?", "Caution"), Answer::No);
        QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(defaultButton, QMessageBox::Yes);

        // Escape maps to Cancel and Return to the default button, Yes.
        whenOpen([](QWidget* widget) { QTest::keyClick(widget, Qt::Key_Escape); });
        QCOMPARE(prompts.askYesNoCancel(nullptr, "question", "Caution"), Answer::Cancel);
        whenOpen([](QWidget* widget) { QTest::keyClick(widget, Qt::Key_Return); });
        QCOMPARE(prompts.askYesNoCancel(nullptr, "question", "Caution"), Answer::Yes);
    }

    void theErrorBoxCarriesTheProgramTitleAndAnErrorIcon()
    {
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        whenOpen([&](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            title = box->windowTitle();
            icon = box->icon();
            QTest::keyClick(box, Qt::Key_Return);
        });
        prompts.showError(nullptr, "Invalid data type for 'Path'");
        QCOMPARE(title, QString("Talkwarden"));
        QCOMPARE(icon, QMessageBox::Critical);
    }

    void theInputPromptStartsSelectedAndTakesAtMost255Characters()
    {
        QString title, label, selected;
        int limit = 0;
        whenOpen([&](QWidget* widget) {
            auto* dialog = qobject_cast<QInputDialog*>(widget);
            auto* field = dialog->findChild<QLineEdit*>();
            title = dialog->windowTitle();
            label = dialog->findChild<QLabel*>()->text();
            selected = field->selectedText();
            limit = field->maxLength();
            // The starting text is wholly selected, so the first keystroke replaces it; 300
            // characters typed into a 255-character field leave exactly 255 x's, with nothing of
            // the previous query.
            QTest::keyClicks(field, QString(300, 'x'));
            QTest::keyClick(field, Qt::Key_Return);
        });
        std::optional<QString> typed = prompts.askText(nullptr, "Search", "Search String:", "previous query");
        QCOMPARE(title, QString("Search"));
        QCOMPARE(label, QString("Search String:"));
        QCOMPARE(selected, QString("previous query"));
        QCOMPARE(limit, 255);
        QVERIFY(typed.has_value());
        QCOMPARE(*typed, QString(255, 'x'));

        whenOpen([](QWidget* widget) { QTest::keyClick(widget, Qt::Key_Escape); });
        // Escape yields no value rather than an empty string.
        QVERIFY(!prompts.askText(nullptr, "Setting", "dialog.tlk's path:", "/games/").has_value());
    }

    void thePatchDialogsFilterPatFilesAndAddTheExtension()
    {
        testing::TempFolder folder;
        QStringList filters;
        QString selectedFilter, suffix;
        bool confirms = true;
        whenOpen([&](QWidget* widget) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            filters = dialog->nameFilters();
            selectedFilter = dialog->selectedNameFilter();
            suffix = dialog->defaultSuffix();
            // `confirms` is true when the dialog would ask before overwriting; the save prompt is
            // expected to have turned that question off.
            confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            dialog->setDirectory(QString::fromStdString(folder.path()));
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            // The name is typed without an extension; the default suffix turns it into
            // exported.pat.
            name->setText("exported");
            QTest::keyClick(name, Qt::Key_Return);
        });
        std::optional<QString> saved = prompts.askSavePatchPath(nullptr);
        QCOMPARE(filters, QStringList({"PAT files (*.pat)", "all files (*.*)"}));
        QCOMPARE(selectedFilter, QString("PAT files (*.pat)"));
        QCOMPARE(suffix, QString("pat"));
        QVERIFY(!confirms);
        QCOMPARE(saved, std::optional<QString>(QString::fromStdString(folder / "exported.pat")));

        whenOpen([&](QWidget* widget) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            dialog->setDirectory(QString::fromStdString(folder.path()));
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            // The open prompt accepts a name that does not exist in the folder and returns its
            // path rather than refusing it.
            name->setText("not-there.pat");
            QTest::keyClick(name, Qt::Key_Return);
        });
        QCOMPARE(prompts.askOpenPatchPath(nullptr), std::optional<QString>(QString::fromStdString(folder / "not-there.pat")));

        whenOpen([](QWidget* widget) { QTest::keyClick(widget, Qt::Key_Escape); });
        QVERIFY(!prompts.askOpenPatchPath(nullptr).has_value());
    }

    void theFontDialogOpensOnItsDesignFontThenOnTheLastAccepted()
    {
        QFont shown;
        whenOpen([&](QWidget* widget) {
            auto* dialog = qobject_cast<QFontDialog*>(widget);
            shown = dialog->currentFont();
            // Any font other than the starting one will do; only its point size, 13, is compared
            // later.
            QFont other("DejaVu Serif");
            other.setPointSize(13);
            dialog->setCurrentFont(other);
            dialog->accept();
        });
        std::optional<QFont> chosen = prompts.askFont(nullptr);
        QCOMPARE(shown.pointSize(), 9);
        QVERIFY(chosen.has_value());
        QCOMPARE(chosen->pointSize(), 13);

        // The second opening shows the font accepted before (size 13), not the design font, and
        // Escape makes the call return no value.
        whenOpen([&](QWidget* widget) {
            shown = qobject_cast<QFontDialog*>(widget)->currentFont();
            QTest::keyClick(widget, Qt::Key_Escape);
        });
        QVERIFY(!prompts.askFont(nullptr).has_value());
        QCOMPARE(shown.pointSize(), 13);
        QCOMPARE(QtPrompts::designFont().family(), QString::fromUtf8("ＭＳ Ｐゴシック"));
    }

    void theReferenceDialogTakesAnyFileAndOneOfTheSupportedCodePages()
    {
        testing::TempFolder folder;
        // The file exists so the file dialog can pick it; its contents do not matter.
        testing::writeFile(folder / "dialogF.tlk", "any bytes");
        const ReferenceDialogTexts texts {"Reference Table", "Table file:", "Code page:", "&Browse..."};
        QString title, startCodePage;
        QStringList codePages, filters;
        bool okWithoutAFile = true;
        whenOpen([&](QWidget* dialog) {
            title = dialog->windowTitle();
            auto* path = dialog->findChild<QLineEdit*>("ReferencePath");
            auto* codePage = dialog->findChild<QComboBox*>("ReferenceCodePage");
            for (int i = 0; i < codePage->count(); ++i)
                codePages << codePage->itemText(i);
            startCodePage = codePage->currentText();
            // Clearing the path leaves the dialog without a file, the state in which Ok is
            // expected to be disabled.
            path->clear();
            QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            okWithoutAFile = ok->isEnabled();
            // The file dialog opens from inside the reference dialog, which stays the active modal
            // widget until then, so this answer waits for the object name ReferenceFileDialog.
            whenOpen(
                [&](QWidget* files) {
                    auto* fileDialog = qobject_cast<QFileDialog*>(files);
                    filters = fileDialog->nameFilters();
                    fileDialog->setDirectory(QString::fromStdString(folder.path()));
                    auto* name = fileDialog->findChild<QLineEdit*>("fileNameEdit");
                    name->setText("dialogF.tlk");
                    QTest::keyClick(name, Qt::Key_Return);
                },
                "ReferenceFileDialog");
            // The button is found by the text passed in `texts`; clicking it opens the file dialog
            // answered just above, which puts a path back in the field and so lets Ok be clicked
            // afterwards.
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->text() == "&Browse...")
                    button->click();
            // The code page is moved off its start so the returned choice shows the selection is
            // read back: the 65001 entry gives CodePageId::Utf8.
            codePage->setCurrentIndex(codePage->findText("65001 (UTF-8)"));
            ok->click();
        });
        const std::optional<ReferenceChoice> chosen =
            prompts.askReferenceTable(nullptr, texts, {"/old/dialog.tlk", CodePageId::ShiftJis});
        QCOMPARE(title, QString("Reference Table"));
        // The order of the list is checked as well as its contents.
        QCOMPARE(codePages, QStringList({"1250 (Central European)", "1251 (Cyrillic)", "1252 (Western)", "1253 (Greek)",
                                         "1254 (Turkish)", "932 (Japanese Shift-JIS)", "936 (Simplified Chinese GBK)",
                                         "949 (Korean UHC)", "950 (Traditional Chinese Big5)", "65001 (UTF-8)"}));
        QCOMPARE(startCodePage, QString("932 (Japanese Shift-JIS)"));
        QVERIFY(!okWithoutAFile);
        QCOMPARE(filters, QStringList({"Talk tables (*.tlk)", "all files (*.*)"}));
        QVERIFY(chosen.has_value());
        QCOMPARE(chosen->path, QString::fromStdString(folder / "dialogF.tlk"));
        QCOMPARE(chosen->codePage, CodePageId::Utf8);

        whenOpen([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        // Escape cancels the dialog: no choice comes back, whatever the start.
        QVERIFY(!prompts.askReferenceTable(nullptr, texts, {"/old/dialog.tlk", CodePageId::Windows1252}).has_value());
    }
};

QTEST_MAIN(QtPromptsTest)
#include "QtPromptsTest.moc"
