#include "window/MainWindow.h"

#include "window/BusyNotice.h"
#include "window/DisplayText.h"

#include <QLocale>


namespace tw {
namespace {

// Sets TextLoading while the program itself fills the text box, and clears it however that ends.
class TextLoadingScope {
public:
    explicit TextLoadingScope(std::int32_t& flag) : flag_(flag) { flag_ = 1; }
    ~TextLoadingScope() { flag_ = 0; }
    TextLoadingScope(const TextLoadingScope&) = delete;
    TextLoadingScope& operator=(const TextLoadingScope&) = delete;

private:
    std::int32_t& flag_;
};

} // namespace

void MainWindow::LoadData()
{
    Result read = Result::success();
    {
        BusyNotice notice(message(MessageKey::DlgCaption), message(MessageKey::DlgLabel));
        read = session_.LoadData();
    }
    const bool loaded = reported(read);
    if (loaded)
        reportFemaleTableLoad();
    followFemaleTable();
    // The range is that of the table in memory: after a failed first load there is none, and a
    // failed reload keeps the table it had.
    showEntryRange();
    if (loaded) {
        ui_.Memo1->setReadOnly(!session_.lastEntry());
        showCurrentEntry();
    }
}

// The table loaded; the female table beside it is held read-only, or not at all, and the user is
// told why.
void MainWindow::reportFemaleTableLoad()
{
    const Result& female = session_.femaleTableLoad();
    if (female.ok() && !female.isWarning())
        return;
    const TalkTable* table = session_.femaleTable();
    const QString headline = table ? text(ToolText::FemaleCountDiffers)
                                         .arg(QLocale(QLocale::English).toString(table->EntryCount()))
                                         .arg(QLocale(QLocale::English).toString(session_.table().EntryCount()))
                                   : text(ToolText::FemaleNotRead);
    prompts_.showMessage(this, headline, text(ToolText::WarningCaption), QString::fromStdString(female.reason()));
}

void MainWindow::showEntryRange()
{
    ui_.Label3->setText(rangeCaption());
    ui_.Label3->adjustSize();
}

QString MainWindow::rangeCaption() const
{
    // An empty table has no last entry; "0 - 4294967295" would promise four billion of them.
    const std::optional<std::uint32_t> last = session_.lastEntry();
    return last ? "0 - " + QString::number(*last) : QString("no entries");
}

bool MainWindow::SaveData()
{
    // Another program's change on disk is overwritten only when the user says so.
    for (const std::string& path : session_.filesChangedOnDisk()) {
        const QString question = text(ToolText::ChangedOnDisk).arg(QString::fromStdString(path));
        if (prompts_.askYesNoCancel(this, question, text(ToolText::ChangedOnDiskCaption)) != Answer::Yes)
            return false;
    }
    const bool femaleOnly = !session_.tableDiffers() && session_.femaleTableDiffers();
    Result written = Result::success();
    {
        BusyNotice notice(message(MessageKey::SavCaption), message(MessageKey::SavLabel));
        written = session_.SaveData();
    }
    // Once dialog.tlk is written, what failed is the female table alone.
    const bool tableWritten = femaleOnly || !session_.tableDiffers();
    return tableWritten ? reported(written, ToolText::FemaleNotWritten) : reported(written);
}

void MainWindow::showCurrentEntry()
{
    ui_.Edit2->setText(QString::number(session_.CurrentIndex()));
    showEntryText();
}

void MainWindow::showEntryText()
{
    TextLoadingScope loading(TextLoading_);
    const std::optional<std::uint32_t> shown = session_.shownEntry();
    if (shown)
        ui_.Memo1->setPlainText(textBoxText(codePage_, session_.shownText(*shown)));
    else
        ui_.Memo1->clear();
}

void MainWindow::readReferenceNumber()
{
    if (const std::optional<std::string> corrected = session_.parseReferenceNumber(bytes(ui_.Edit2->text())))
        ui_.Edit2->setText(text(*corrected));
}

bool MainWindow::keyInReferenceNumber(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        readReferenceNumber();
        jumpToEntry();
        return true;
    }
    if (key == Qt::Key_Escape) {
        ui_.Edit2->clear();
        return true;
    }
    return false;
}

void MainWindow::jumpToEntry()
{
    if (session_.showCurrentEntry())
        showEntryText();
}

void MainWindow::storeTypedText()
{
    if (TextLoading_ == 1)
        return;
    // With no entry shown there is no entry to store into.
    session_.storeShownText(storedText(codePage_, *ui_.Memo1->document()));
}

// A write that succeeds disables WRITE; one that fails keeps it, so that it can be tried again.
void MainWindow::writeTables()
{
    SaveData();
}

void MainWindow::reloadTables()
{
    LoadData();
}

void MainWindow::followFocus(QWidget* now)
{
    // The edit box that the edit commands act on is the one that last had the focus. A menu (also
    // one opened from the keyboard, which gives the menu bar the focus), a popup, another window or
    // the window becoming inactive does not change it; another control of the window ends it.
    if (now == ui_.Edit2 || now == ui_.Memo1)
        editBox_ = now;
    else if (now && ui_.ClientArea->isAncestorOf(now))
        editBox_ = nullptr;
    updateEditCommands();
}

void MainWindow::runEditCommand(EditCommand command)
{
    if (editBox_ == ui_.Edit2) {
        switch (command) {
        case EditCommand::Copy: ui_.Edit2->copy(); break;
        case EditCommand::Cut: ui_.Edit2->cut(); break;
        case EditCommand::Paste: ui_.Edit2->paste(); break;
        }
    } else if (editBox_ == ui_.Memo1) {
        // A cut or paste in the text box is a change of it, stored like typing (storeTypedText).
        guarded([&] {
            switch (command) {
            case EditCommand::Copy: ui_.Memo1->copy(); break;
            case EditCommand::Cut: ui_.Memo1->cut(); break;
            case EditCommand::Paste: ui_.Memo1->paste(); break;
            }
        });
    }
}

void MainWindow::updateEditCommands()
{
    bool selection = false;
    if (editBox_ == ui_.Edit2)
        selection = ui_.Edit2->hasSelectedText();
    else if (editBox_ == ui_.Memo1)
        selection = ui_.Memo1->textCursor().hasSelection();
    ui_.EditCopy1->setEnabled(selection);
    ui_.EditCut1->setEnabled(selection);
    ui_.EditPaste1->setEnabled(editBox_ != nullptr && clipboardHasText_);
}

} // namespace tw
