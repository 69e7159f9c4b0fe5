// The female text of the shown entry, edited in the entry list window (Tools > Female Text).
#include "window/MainWindow.h"

namespace tw {

void MainWindow::attachFemalePanel(EntryListWindow& list)
{
    femalePanel_ = new FemaleTextPanel(
        &list, session_, [this](std::string_view text) { guarded([&] { storeFemaleText(text); }); },
        [this] { guarded([this] { femaleTextSameAsMale(); }); });
    list.placeBelowTextBox(femalePanel_);
    fitListTextBoxFonts();
}

void MainWindow::editFemaleText()
{
    showEntryList();
    entryList_->activateWindow();
    femalePanel_->focusTextBox();
}

// Stored at once, as typing in the text box is: the table has unsaved changes and WRITE is enabled.
void MainWindow::storeFemaleText(std::string_view text)
{
    session_.storeShownFemaleText(text);
}

void MainWindow::femaleTextSameAsMale()
{
    session_.femaleTextSameAsMale();
}

// Only a load brings a female table or takes it away.
void MainWindow::followFemaleTable()
{
    ui_.ToolsFemaleText->setEnabled(session_.femaleTable() != nullptr);
}

} // namespace tw
