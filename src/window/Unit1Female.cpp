// The female text of the shown entry, edited in the entry list window (Tools > Female Text).
#include "window/Unit1.h"

namespace tw {

void TForm1::attachFemalePanel(EntryListWindow& list)
{
    femalePanel_ = new FemaleTextPanel(
        &list, session_, [this](std::string_view text) { guarded([&] { storeFemaleText(text); }); },
        [this] { guarded([this] { femaleTextSameAsMale(); }); });
    list.placeAmongPanes(femalePanel_);
    fitFemaleTextBoxFont();
}

void TForm1::ToolsFemaleTextExecute()
{
    showEntryList();
    entryList_->activateWindow();
    femalePanel_->focusTextBox();
}

// Stored at once, as typing in the text box is: the table has unsaved changes and WRITE is enabled.
void TForm1::storeFemaleText(std::string_view text)
{
    session_.storeShownFemaleText(text);
}

void TForm1::femaleTextSameAsMale()
{
    session_.femaleTextSameAsMale();
}

// Only a load brings a female table or takes it away.
void TForm1::followFemaleTable()
{
    ui_.ToolsFemaleText->setEnabled(session_.femaleTable() != nullptr);
}

} // namespace tw
