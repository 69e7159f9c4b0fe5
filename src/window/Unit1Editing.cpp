/*
 * Reads and writes the table in the folder's dialog.tlk, shows one entry at a time in the text
 * box, and stores every change of that box back into the table. LoadData hands a read table to
 * afterLoad, which shows entry 0 or clears the box. moveToEntry and showEntry record the shown
 * entry in ShownEntry while TextLoadingScope holds TextLoading at 1, so Memo1Change ignores the
 * fills the program makes itself. A number typed into Edit2 reaches CurrentIndex through
 * Edit2Exit, and Button3Click then shows that entry.
 */
#include "window/Unit1.h"

#include "talktable/TalkTableFile.h"
#include "text/IntegerText.h"
#include "window/BusyNotice.h"
#include "window/DisplayText.h"


namespace tw {
namespace {

// Sets TextLoading while the program itself fills the text box, and clears it however that ends.
class TextLoadingScope {
public:
    // Memo1Change tests for exactly 1, so this value is the one that silences it.
    explicit TextLoadingScope(std::int32_t& flag) : flag_(flag) { flag_ = 1; }
    // The destructor clears the flag even when filling the box throws, so later typing is still
    // stored.
    ~TextLoadingScope() { flag_ = 0; }
    TextLoadingScope(const TextLoadingScope&) = delete;
    TextLoadingScope& operator=(const TextLoadingScope&) = delete;

private:
    // The flag is held by reference, so the scope must end before the state it points into.
    std::int32_t& flag_;
};

} // namespace

void TForm1::LoadData()
{
    // The folder is joined by plain concatenation, so it must carry its trailing separator;
    // "C:/Game/" gives "C:/Game/dialog.tlk".
    state_.TlkPath = state_.TlkFolder + "dialog.tlk";
    {
        // The notice stays up through the read and any failure report, and is gone before the
        // buttons are disabled.
        BusyNotice notice(message(MessageKey::DlgCaption), message(MessageKey::DlgLabel));
        Result loaded = readTalkTable(FileSystem::real(), fileSystemPath(state_.TlkPath), state_.table);
        if (loaded.ok())
            afterLoad();
        else
            reportFileFailure(loaded);
    }
    // The buttons are disabled after every load, whether it worked or not, so nothing counts as
    // unsaved afterwards.
    ui_.FileSave->setEnabled(false);
    ui_.Button1->setEnabled(false);
}

void TForm1::afterLoad()
{
    // The caption comes from rangeCaption; a table of 4 entries reads "0 - 3".
    ui_.Label3->setText(rangeCaption());
    ui_.Label3->adjustSize();
    // An empty table has no entry to store into, so the box is made read-only.
    ui_.Memo1->setReadOnly(state_.table.EntryCount() == 0);
    if (state_.table.EntryCount() == 0) {
        state_.CurrentIndex = 0;
        ui_.Edit2->setText("0");
        showNoEntry();
        return;
    }
    moveToEntry(0);
}

QString TForm1::rangeCaption() const
{
    const std::uint32_t count = state_.table.EntryCount();
    // An empty table has no last entry; "0 - 4294967295" would promise four billion of them.
    if (count == 0)
        return "no entries";
    // A single entry gives "0 - 0".
    return "0 - " + QString::number(count - 1);
}

bool TForm1::SaveData()
{
    state_.TlkPath = state_.TlkFolder + "dialog.tlk";
    const std::string path = fileSystemPath(state_.TlkPath);
    bool written = false;
    {
        BusyNotice notice(message(MessageKey::SavCaption), message(MessageKey::SavLabel));
        // The backup path is derived from the table's own path by backupPathFor.
        Result result = writeTalkTable(FileSystem::real(), state_.table, path, backupPathFor(path));
        written = result.ok();
        if (!written)
            reportFileFailure(result);
    }
    // Modified is cleared only after the notice has closed, and only when the write worked.
    if (written)
        state_.Modified = 0;
    return written;
}

void TForm1::moveToEntry(std::uint32_t n)
{
    // The index, the number box and the text box are set together, so the three agree.
    state_.CurrentIndex = n;
    ui_.Edit2->setText(QString::number(n));
    showEntry(n);
}

void TForm1::showEntry(std::uint32_t n)
{
    // A number past the end leaves both the text box and ShownEntry as they were.
    if (n >= state_.table.EntryCount())
        return;
    // setPlainText raises the change signal; the scope keeps that signal from marking the table
    // modified.
    TextLoadingScope loading(state_.TextLoading);
    ui_.Memo1->setPlainText(textBoxText(codePage_, state_.table.shownText(n)));
    // ShownEntry changes only once the text is really in the box, so later typing goes to the
    // entry that is shown.
    state_.ShownEntry = n;
}

void TForm1::showNoEntry()
{
    // Clearing the box also raises the change signal, which the scope silences.
    TextLoadingScope loading(state_.TextLoading);
    ui_.Memo1->clear();
    state_.ShownEntry.reset();
}

void TForm1::Edit2Exit()
{
    // Anything that does not parse as an integer resets both the box and CurrentIndex to 0.
    const std::optional<std::int32_t> typed = parseStandardInteger(bytes(ui_.Edit2->text()));
    if (!typed) {
        ui_.Edit2->setText("0");
        state_.CurrentIndex = 0;
        return;
    }
    const std::uint32_t last = state_.table.EntryCount() - 1;
    // A negative number wraps round in this cast: -1 becomes 4294967295, which is above last and
    // so is clamped to it.
    const std::uint32_t number = static_cast<std::uint32_t>(*typed);
    // With 10 entries last is 9, so typing 12 shows 9 in the box and makes 9 the current index.
    if (number > last) {
        ui_.Edit2->setText(QString::number(last));
        state_.CurrentIndex = last;
        return;
    }
    // A number in range only sets CurrentIndex; the text box keeps its entry until Button3Click.
    state_.CurrentIndex = number;
}

// A true result means the key was handled here.
bool TForm1::Edit2KeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Edit2Exit runs first, so the number that gets shown is the one already clamped into
        // range.
        Edit2Exit();
        Button3Click();
        return true;
    }
    if (key == Qt::Key_Escape) {
        // CurrentIndex keeps its value until the emptied box is left and Edit2Exit resets it to 0.
        ui_.Edit2->clear();
        return true;
    }
    return false;
}

void TForm1::Button3Click()
{
    showEntry(state_.CurrentIndex);
}

void TForm1::Memo1Change()
{
    if (state_.TextLoading == 1)
        return;
    // With no entry shown there is no entry to store into.
    if (!state_.ShownEntry || *state_.ShownEntry >= state_.table.EntryCount())
        return;
    // The box text is converted into code page bytes and replaces the shown entry at once, and
    // both save commands become enabled.
    state_.Modified = 1;
    state_.table.ReplaceEntryText(*state_.ShownEntry, storedText(codePage_, ui_.Memo1->toPlainText()));
    ui_.FileSave->setEnabled(true);
    ui_.Button1->setEnabled(true);
}

void TForm1::Button1Click()
{
    // A write that failed keeps WRITE, so that it can be tried again.
    if (SaveData())
        ui_.Button1->setEnabled(false);
}

void TForm1::Button2Click()
{
    // The file is read again, and the texts in memory, changed or not, are replaced by it.
    LoadData();
}

void TForm1::runEditCommand(EditCommand command)
{
    // Only Edit2 and Memo1 are acted on; when any other widget has the focus, nothing happens.
    QWidget* focused = QApplication::focusWidget();
    if (focused == ui_.Edit2) {
        switch (command) {
        case EditCommand::Copy: ui_.Edit2->copy(); break;
        case EditCommand::Cut: ui_.Edit2->cut(); break;
        case EditCommand::Paste: ui_.Edit2->paste(); break;
        }
    } else if (focused == ui_.Memo1) {
        // A cut or paste in the text box is a change of it, stored like typing.
        guarded([&] {
            switch (command) {
            case EditCommand::Copy: ui_.Memo1->copy(); break;
            case EditCommand::Cut: ui_.Memo1->cut(); break;
            case EditCommand::Paste: ui_.Memo1->paste(); break;
            }
        });
    }
}

void TForm1::updateEditCommands()
{
    QWidget* focused = QApplication::focusWidget();
    bool selection = false;
    // editing starts as true and turns false only when neither edit box has the focus.
    bool editing = true;
    if (focused == ui_.Edit2)
        selection = ui_.Edit2->hasSelectedText();
    else if (focused == ui_.Memo1)
        selection = ui_.Memo1->textCursor().hasSelection();
    else
        editing = false;
    ui_.EditCopy1->setEnabled(selection);
    ui_.EditCut1->setEnabled(selection);
    // Paste needs an edit box with the focus and the clipboard state cached from the change
    // signal.
    ui_.EditPaste1->setEnabled(editing && clipboardHasText_);
}

} // namespace tw
