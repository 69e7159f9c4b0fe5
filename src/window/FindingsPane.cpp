/*
 * Shows a list of check findings as text rows, with a Dismiss button that hands the chosen finding
 * to the callback given at construction. showFindings keeps a copy of the findings in shown_, so
 * that a list row maps back to its finding by index. applyTexts runs showFindings again on that
 * copy, so a change of language describes the rows anew. Dismiss is enabled only while the current
 * row indexes shown_, and a dismissal failure line stays until the next showFindings.
 */
#include "window/FindingsPane.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tw {

FindingsPane::FindingsPane(QWidget* parent, Dismiss dismiss)
    : QWidget(parent), onDismiss_(std::move(dismiss)), label_(new QLabel(this)), list_(new QListWidget(this)),
      dismiss_(new QPushButton(this)), failure_(new QLabel(this))
{
    setObjectName("FindingsPane");
    list_->setObjectName("Findings");
    list_->setWordWrap(true);
    // Room for one finding at the least, so that the entry list window can be as small as before.
    list_->setMinimumHeight(fontMetrics().height() + 8);
    dismiss_->setObjectName("Dismiss");
    dismiss_->setEnabled(false);
    failure_->setObjectName("DismissFailure");
    failure_->setStyleSheet("color: #b00000");
    failure_->setWordWrap(true);
    failure_->hide();
    // clear() reports row -1, and the no-findings row lies past shown_'s end, so neither of them
    // enables Dismiss.
    connect(list_, &QListWidget::currentRowChanged, this,
            [this](int row) { dismiss_->setEnabled(row >= 0 && row < static_cast<int>(shown_.size())); });
    connect(dismiss_, &QPushButton::clicked, this, &FindingsPane::dismissChosen);

    auto* heading = new QHBoxLayout;
    heading->addWidget(label_);
    heading->addStretch();
    heading->addWidget(dismiss_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(heading);
    layout->addWidget(list_);
    layout->addWidget(failure_);
}

void FindingsPane::applyTexts(const Texts& texts)
{
    texts_ = texts;
    label_->setText(texts_.label);
    dismiss_->setText(texts_.dismiss);
    showFindings(shown_);
}

void FindingsPane::showFindings(const std::vector<Finding>& findings)
{
    shown_ = findings;
    // A failure line belongs to the findings it was shown under, so any new list drops it.
    failure_->hide();
    list_->clear();
    for (const Finding& finding : shown_)
        list_->addItem(QString::fromStdString(describeFinding(finding, texts_.findings)));
    if (shown_.empty()) {
        // Having no flags, this row cannot be chosen, and Dismiss stays disabled for an empty
        // list.
        auto* none = new QListWidgetItem(texts_.noFindings, list_);
        none->setFlags(Qt::NoItemFlags);
    } else {
        // The first finding is chosen at once, so Dismiss works without a click on the list.
        list_->setCurrentRow(0);
    }
    dismiss_->setEnabled(!shown_.empty());
}

void FindingsPane::showDismissFailure(const QString& reason)
{
    failure_->setText(reason);
    failure_->show();
}

void FindingsPane::dismissChosen()
{
    const int row = list_->currentRow();
    // The index is checked again because the current row can be -1 or the no-findings row.
    if (row >= 0 && row < static_cast<int>(shown_.size()))
        onDismiss_(shown_[static_cast<std::size_t>(row)]);
}

} // namespace tw
