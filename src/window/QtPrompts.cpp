/*
 * Implements each question of Prompts with a modal Qt box or dialog made on the stack and run with
 * exec(), turning Cancel or a rejected dialog into an empty optional. The six file questions all
 * go through askFilePath, which takes object names, default extension and filter from one FileKind
 * per kind of file, so a kind's save and open dialogs stay alike. The font dialog keeps the last
 * accepted font in lastFont_, starting from designFont(), so each call opens where the last
 * accepted one ended. The reference table question is handed to ReferenceTableDialog.
 */
#include "window/QtPrompts.h"

#include "window/ReferenceTableDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace tw {
namespace {

// The files that a dialog asks for: the default extension and the filter.
struct FileKind {
    // Save and open dialogs of one kind get different object names, so each can be found by its
    // name.
    const char* saveDialogName;
    const char* openDialogName;
    const char* extension;
    const char* filter;
};
// One entry per file kind; the public ask…Path methods differ only in which of these they pass and
// the accept mode.
constexpr FileKind PatchFiles {"SaveDialog1", "OpenDialog1", "pat", PatchFileFilter};
constexpr FileKind PoFiles {"SavePoDialog", "OpenPoDialog", "po", PoFileFilter};
constexpr FileKind SheetFiles {"SaveSheetDialog", "OpenSheetDialog", "xlsx", SheetFileFilter};

std::optional<QString> askFilePath(QWidget* parent, QFileDialog::AcceptMode mode, const FileKind& kind)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(mode == QFileDialog::AcceptSave ? kind.saveDialogName : kind.openDialogName);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog asks nothing before an existing file is chosen for saving.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(mode);
    // The open dialog does not insist that the file exist; the import reports a missing one.
    dialog.setFileMode(QFileDialog::AnyFile);
    // A typed name without an extension gets this one, e.g. "notes" in the patch save dialog
    // becomes "notes.pat".
    dialog.setDefaultSuffix(kind.extension);
    dialog.setNameFilter(kind.filter);
    // An empty selection counts as Cancel too, which also keeps constFirst() below from being
    // called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

// The first font dialog opens on the design font, since nothing has been accepted yet.
QtPrompts::QtPrompts() : lastFont_(designFont()) {}

QFont QtPrompts::designFont()
{
    QFont font(QString::fromUtf8("ＭＳ Ｐゴシック"));
    // A fixed face at 9 points.
    font.setPointSize(9);
    return font;
}

void QtPrompts::showMessage(QWidget* parent, const QString& text, const QString& caption, const QString& detail)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    // The informative text is set only when there is a detail, so an empty detail leaves no blank
    // area in the box.
    if (!detail.isEmpty())
        box.setInformativeText(detail);
    box.exec();
}

Answer QtPrompts::askYesNoCancel(QWidget* parent, const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    parent);
    // Enter picks Yes; Escape or closing the box gives Cancel.
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Any result other than Yes or No, including closing the box, maps to Cancel.
    default:
        return Answer::Cancel;
    }
}

void QtPrompts::showError(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message, QMessageBox::Ok, parent);
    box.exec();
}

std::optional<QString> QtPrompts::askText(QWidget* parent, const QString& caption, const QString& prompt,
                                          const QString& start)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(start);
    // The input dialog's own line edit is looked up; if none is found the text is neither limited
    // nor selected.
    if (auto* field = dialog.findChild<QLineEdit*>()) {
        field->setMaxLength(PromptMaxLength);
        // With everything selected, the first keystroke replaces the start text.
        field->selectAll();
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<int> QtPrompts::askNumber(QWidget* parent, const QString& caption, const QString& prompt, int start,
                                        int minimum, int maximum)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::IntInput);
    // A start outside minimum..maximum is clamped by the spin box into that range.
    dialog.setIntRange(minimum, maximum);
    dialog.setIntValue(start);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.intValue();
}

std::optional<QString> QtPrompts::askSavePatchPath(QWidget* parent)
{
    return askFilePath(parent, QFileDialog::AcceptSave, PatchFiles);
}

std::optional<QString> QtPrompts::askOpenPatchPath(QWidget* parent)
{
    return askFilePath(parent, QFileDialog::AcceptOpen, PatchFiles);
}

std::optional<QString> QtPrompts::askSavePoPath(QWidget* parent)
{
    return askFilePath(parent, QFileDialog::AcceptSave, PoFiles);
}

std::optional<QString> QtPrompts::askOpenPoPath(QWidget* parent)
{
    return askFilePath(parent, QFileDialog::AcceptOpen, PoFiles);
}

std::optional<QString> QtPrompts::askSaveSheetPath(QWidget* parent)
{
    return askFilePath(parent, QFileDialog::AcceptSave, SheetFiles);
}

std::optional<QString> QtPrompts::askOpenSheetPath(QWidget* parent)
{
    return askFilePath(parent, QFileDialog::AcceptOpen, SheetFiles);
}

std::optional<QFont> QtPrompts::askFont(QWidget* parent)
{
    QFontDialog dialog(lastFont_, parent);
    dialog.setObjectName("FontDialog1");
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Only an accepted font is remembered; Cancel leaves the previous one for the next call.
    lastFont_ = dialog.selectedFont();
    return lastFont_;
}

} // namespace tw

namespace tw {

std::optional<ReferenceChoice> QtPrompts::askReferenceTable(QWidget* parent, const ReferenceDialogTexts& texts,
                                                            const ReferenceChoice& start)
{
    ReferenceTableDialog dialog(parent, texts, start);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

} // namespace tw
