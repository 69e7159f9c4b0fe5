/*
 * Builds the dialog for a reference table: a path field with a Browse button, a list of the
 * supported code pages, and OK and Cancel, laid out as a form. OK is enabled only while the path
 * field is not empty, kept up to date through textChanged. After the caller's exec() returns,
 * choice() reads the path and the code page id stored as the chosen item's data.
 */
#include "window/ReferenceTableDialog.h"

#include "text/CodePages.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tw {
namespace {

// A code page as it is offered: its number, and what it is for.
QString codePageName(const CodePageInfo& info)
{
    // E.g. an id of 1250 with the name "abc" is offered as "1250 (abc)".
    return QString::number(static_cast<std::uint32_t>(info.id)) + " (" +
           QString::fromUtf8(info.name.data(), static_cast<qsizetype>(info.name.size())) + ")";
}

} // namespace

ReferenceTableDialog::ReferenceTableDialog(QWidget* parent, const ReferenceDialogTexts& texts,
                                           const ReferenceChoice& start)
    : QDialog(parent), path_(new QLineEdit(start.path, this)), codePage_(new QComboBox(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName("ReferenceDialog");
    setWindowTitle(texts.caption);
    path_->setObjectName("ReferencePath");
    path_->setMinimumWidth(320);
    codePage_->setObjectName("ReferenceCodePage");
    // Each item carries its id as data so choice() can cast it back; if no item matches
    // start.codePage, the first item stays current.
    for (const CodePageInfo& info : supportedCodePages()) {
        codePage_->addItem(codePageName(info), static_cast<uint>(info.id));
        if (info.id == start.codePage)
            codePage_->setCurrentIndex(codePage_->count() - 1);
    }
    auto* browse = new QPushButton(texts.browse, this);
    // Keeps Enter in the path field from opening the file dialog.
    browse->setAutoDefault(false);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(path_, 1);
    fileRow->addWidget(browse);
    auto* form = new QFormLayout(this);
    form->addRow(texts.file, fileRow);
    form->addRow(texts.codePage, codePage_);
    form->addRow(buttons_);

    auto followPath = [this] { buttons_->button(QDialogButtonBox::Ok)->setEnabled(!path_->text().isEmpty()); };
    connect(path_, &QLineEdit::textChanged, this, followPath);
    connect(browse, &QPushButton::clicked, this, &ReferenceTableDialog::browse);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Run once so that OK starts disabled when start.path is empty.
    followPath();
}

void ReferenceTableDialog::browse()
{
    QFileDialog dialog(this);
    dialog.setObjectName("ReferenceFileDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Unlike the patch and exchange file dialogs, Browse accepts only a file that exists.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(TableFileFilter);
    // The file dialog opens on the path already typed, if any.
    if (!path_->text().isEmpty())
        dialog.selectFile(path_->text());
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        path_->setText(dialog.selectedFiles().constFirst());
}

ReferenceChoice ReferenceTableDialog::choice() const
{
    return {path_->text(), static_cast<CodePageId>(codePage_->currentData().toUInt())};
}

} // namespace tw
