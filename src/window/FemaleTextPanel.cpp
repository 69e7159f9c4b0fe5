#include "window/FemaleTextPanel.h"

#include "window/DisplayText.h"
#include "window/FlagScope.h"
#include "window/LineBreakKeys.h"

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
    c.textBox = new QPlainTextEdit(this);
    c.textBox->setObjectName("FemaleTextBox");
    c.label->setBuddy(c.textBox);
    new LineBreakKeys(c.textBox);
    c.readOnlyReason = new QLabel(this);
    c.readOnlyReason->setObjectName("FemaleReadOnlyReason");
    c.readOnlyReason->setWordWrap(true);
    c.sameAsMale = new QPushButton(this);
    c.sameAsMale->setObjectName("SameAsMale");

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(c.label, 0, 0);
    layout->addWidget(c.sameAsMale, 0, 1);
    layout->addWidget(c.readOnlyReason, 1, 0, 1, 2);
    layout->addWidget(c.textBox, 2, 0, 1, 2);
    layout->setColumnStretch(0, 1);

    connect(c.textBox, &QPlainTextEdit::textChanged, this, &FemaleTextPanel::storeText);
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

// A load may bring a female table or take it away.
void FemaleTextPanel::tableChanged(TableChange)
{
    setVisible(session_.femaleTable() != nullptr);
    showText();
}

// Filled again only when the female text no longer reads as the box does (an undo, Same as male),
// so that typing into this box or the main one leaves the box and its cursor as they are.
void FemaleTextPanel::entryChanged(std::uint32_t entry)
{
    if (entry != session_.shownEntry())
        return;
    if (storedText(session_.codePage(), *controls_.textBox->document()) != session_.femaleText(entry))
        showText();
    else
        showState();
}

void FemaleTextPanel::showText()
{
    {
        FlagScope filling(filling_);
        const std::optional<std::uint32_t> shown = session_.shownEntry();
        if (shown)
            controls_.textBox->setPlainText(textBoxText(session_.codePage(), session_.femaleText(*shown)));
        else
            controls_.textBox->clear();
    }
    showState();
}

void FemaleTextPanel::showState()
{
    const bool editable = session_.canEditFemaleText();
    controls_.textBox->setReadOnly(!editable);
    controls_.readOnlyReason->setVisible(!editable);
    controls_.readOnlyReason->setText(
        text(session_.femaleTableReadOnly() ? ToolText::FemaleTableReadOnly : ToolText::NoEntryShown));
    controls_.sameAsMale->setEnabled(session_.canMakeFemaleTextSameAsMale());
}

void FemaleTextPanel::storeText()
{
    if (filling_)
        return;
    store_(storedText(session_.codePage(), *controls_.textBox->document()));
}

} // namespace tw
