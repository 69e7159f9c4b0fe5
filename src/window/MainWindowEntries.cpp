// The Tools commands and the entry list's panel for entries and their fields besides the text.
#include "window/MainWindow.h"

namespace tw {

void MainWindow::attachFieldsPanel(EntryListWindow& list)
{
    fieldsPanel_ = new EntryFieldsPanel(
        &list, session_, [this](const EntryFields& fields) { guarded([&] { editShownFields(fields); }); },
        [this](bool follow) { guarded([&] { setFlagsFollow(follow); }); });
    list.placeBelowFindings(fieldsPanel_);
}

// Stored at once, as typing is: the table has unsaved changes and WRITE is enabled.
void MainWindow::editShownFields(const EntryFields& fields)
{
    session_.editShownFields(fields);
}

void MainWindow::setFlagsFollow(bool follow)
{
    session_.setFlagsFollowEntry(follow);
    toolsUsed_ = true;
}

void MainWindow::askAndAddEntries()
{
    const std::optional<int> count = prompts_.askNumber(this, text(ToolText::AddEntriesCaption),
                                                        text(ToolText::AddEntriesPrompt), 1, 1, int(MostEntries));
    if (!count)
        return;
    const Result added = session_.addEntries(static_cast<std::uint32_t>(*count));
    if (!added.ok()) {
        prompts_.showError(this, QString::fromStdString(added.reason()));
        return;
    }
    followEntryCount();
}

void MainWindow::removeTrailingEmptyEntries()
{
    const std::uint32_t removed = session_.removeEmptyTrailingEntries();
    if (removed > 0)
        followEntryCount();
    prompts_.showMessage(this, text(ToolText::RemovedEntries).arg(removed), text(ToolText::RemovedCaption), {});
}

void MainWindow::followEntryCount()
{
    showEntryRange();
    ui_.Memo1->setReadOnly(!session_.lastEntry());
    showCurrentEntry();
}

} // namespace tw
