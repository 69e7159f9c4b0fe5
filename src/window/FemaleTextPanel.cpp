/*
 * Shows the shown entry's female text in an EntryTextBox, under a label and a "same as male"
 * button, inside a grid with no margins. Whether the box can be edited, and the reason it cannot,
 * are taken from the session each time showState runs. The panel runs showState after a table
 * change, after a change to the shown entry and after new tool texts. The panel is visible only
 * while the session holds a female table.
 */
#include "window/FemaleTextPanel.h"

#include "window/DisplayText.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tw {

FemaleTextPanel::FemaleTextPanel(QWidget* parent, const TableSession& session, StoreText store, SameAsMale sameAsMale)
    : QWidget(parent), session_(session), store_(std::move(store)), sameAsMale_(std::move(sameAsMale))
{
    setObjectName("FemaleText");
    buildControls();
    applyTexts(texts_);
    // Runs before the listener is added, so the panel's visibility and state match the session it
    // starts with.
    tableChanged(TableChange::Texts);
    session_.addListener(*this);
}

FemaleTextPanel::~FemaleTextPanel()
{
    session_.removeListener(*this);
}

void FemaleTextPanel::buildControls()
{
    Controls& c = controls_;
    c.label = new QLabel(this);
    c.textBox = new EntryTextBox(
        this, session_, [this](std::uint32_t entry) { return session_.femaleText(entry); },
        [this](std::string_view text) { store_(text); });
    c.textBox->setObjectName("FemaleTextBox");
    c.label->setBuddy(c.textBox);
    c.readOnlyReason = new QLabel(this);
    c.readOnlyReason->setObjectName("FemaleReadOnlyReason");
    c.readOnlyReason->setWordWrap(true);
    c.sameAsMale = new QPushButton(this);
    c.sameAsMale->setObjectName("SameAsMale");

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(c.label, 0, 0);
    layout->addWidget(c.sameAsMale, 0, 1);
    // The reason spans both columns, between the label row and the text box.
    layout->addWidget(c.readOnlyReason, 1, 0, 1, 2);
    layout->addWidget(c.textBox, 2, 0, 1, 2);
    // Only column 0 stretches, so the button keeps its own width at the right.
    layout->setColumnStretch(0, 1);

    connect(c.sameAsMale, &QPushButton::clicked, this, [this] { sameAsMale_(); });
}

QString FemaleTextPanel::text(ToolText key) const
{
    return toQString(session_.codePage(), texts_[key]);
}

void FemaleTextPanel::applyTexts(const ToolTexts& texts)
{
    texts_ = texts;
    controls_.label->setText(text(ToolText::FemaleTextLabel));
    controls_.sameAsMale->setText(text(ToolText::SameAsMale));
    showState();
}

void FemaleTextPanel::focusTextBox()
{
    controls_.textBox->setFocus(Qt::ShortcutFocusReason);
}

// A load may bring a female table or take it away; the box itself follows the texts.
void FemaleTextPanel::tableChanged(TableChange)
{
    setVisible(session_.femaleTable() != nullptr);
    showState();
}

void FemaleTextPanel::entryChanged(std::uint32_t entry)
{
    // Changes to other entries cannot alter what this panel shows.
    if (entry == session_.shownEntry())
        showState();
}

void FemaleTextPanel::showState()
{
    const bool editable = session_.canEditFemaleText();
    controls_.textBox->setReadOnly(!editable);
    controls_.readOnlyReason->setVisible(!editable);
    // When the female table is read-only, that is given as the reason; any other case where
    // editing is refused is reported as no entry being shown.
    controls_.readOnlyReason->setText(
        text(session_.femaleTableReadOnly() ? ToolText::FemaleTableReadOnly : ToolText::NoEntryShown));
    controls_.sameAsMale->setEnabled(session_.canMakeFemaleTextSameAsMale());
}

} // namespace tw
