// The entry list as the translator's workbench: its text box, stored as the main text box is, and
// the keys that go to the work left.
#include "window/MainWindow.h"

#include <QMenu>

namespace tw {

// Alt+Up and Alt+Down are keys that the main window's design leaves free.
void MainWindow::buildToDoCommands()
{
    const struct {
        QAction*& command;
        const char* name;
        QKeySequence key;
        void (MainWindow::*handler)();
    } commands[] = {
        {nextToDo_, "ToolsNextToDo", QKeySequence(Qt::AltModifier | Qt::Key_Down), &MainWindow::showNextToDo},
        {previousToDo_, "ToolsPreviousToDo", QKeySequence(Qt::AltModifier | Qt::Key_Up),
         &MainWindow::showPreviousToDo},
    };
    ui_.Tools1->addSeparator();
    for (const auto& entry : commands) {
        entry.command = new QAction(this);
        entry.command->setObjectName(entry.name);
        entry.command->setShortcut(entry.key);
        connect(entry.command, &QAction::triggered, this, [this, handler = entry.handler] { guarded([&] { (this->*handler)(); }); });
        addAction(entry.command);
        ui_.Tools1->addAction(entry.command);
    }
}

void MainWindow::showNextToDo()
{
    showToDo(EntryListWindow::Direction::Forward);
}

void MainWindow::showPreviousToDo()
{
    showToDo(EntryListWindow::Direction::Backward);
}

// The entry is shown as a choice in the list is; the keys stay where they are.
void MainWindow::showToDo(EntryListWindow::Direction direction)
{
    if (const std::optional<std::uint32_t> entry = ensureEntryList().toDo(direction))
        chooseEntryFromList(*entry, false);
}

// Typed into the list's text box: stored as typing into the text box is, and the text box shows it.
void MainWindow::storeListText(std::string_view text)
{
    if (session_.storeShownText(text))
        showEntryText();
}

void MainWindow::underlineInList(Spelling* spelling)
{
    entryList_->controls().textBox->setSpelling(spelling);
    femalePanel_->controls().textBox->setSpelling(spelling);
}

} // namespace tw
