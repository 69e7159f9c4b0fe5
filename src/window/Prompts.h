#pragma once

#include "text/CodePage.h"

#include <QFont>
#include <QString>
#include <optional>

class QWidget;

namespace tw {

enum class Answer { Yes, No, Cancel };

// The texts of the reference table's dialog, from the language file.
struct ReferenceDialogTexts {
    QString caption;
    QString file;
    QString codePage;
    QString browse;
};

// A table file and the code page its texts are in.
struct ReferenceChoice {
    QString path;
    CodePageId codePage;
};

// The modal boxes and dialogs the window asks the user through. The program uses the Qt boxes
// (QtPrompts); tests answer them from a script and check what was asked.
class Prompts {
public:
    virtual ~Prompts() = default;

    // A message box with an OK button: `text` the headline, `detail` (may be empty) the reason below it.
    virtual void showMessage(QWidget* parent, const QString& text, const QString& caption, const QString& detail) = 0;
    // The Yes/No/Cancel question, Yes the default button, no icon.
    virtual Answer askYesNoCancel(QWidget* parent, const QString& text, const QString& caption) = 0;
    // The standard error box: the failure's message, the application's title, an error icon, OK.
    virtual void showError(QWidget* parent, const QString& message) = 0;
    // The one-line input prompt: starts with `start` all selected, takes at most 255 characters;
    // nothing on Cancel.
    virtual std::optional<QString> askText(QWidget* parent, const QString& caption, const QString& prompt,
                                           const QString& start) = 0;
    // The number prompt: a whole number from `minimum` to `maximum`, starting with `start`; nothing
    // on Cancel.
    virtual std::optional<int> askNumber(QWidget* parent, const QString& caption, const QString& prompt, int start,
                                         int minimum, int maximum) = 0;
    // The patch file dialogs; nothing on Cancel.
    virtual std::optional<QString> askSavePatchPath(QWidget* parent) = 0;
    virtual std::optional<QString> askOpenPatchPath(QWidget* parent) = 0;
    // The PO file dialogs of the translation exchange; nothing on Cancel.
    virtual std::optional<QString> askSavePoPath(QWidget* parent) = 0;
    virtual std::optional<QString> askOpenPoPath(QWidget* parent) = 0;
    // The spreadsheet dialogs (XLSX, CSV or TSV, told by the extension); nothing on Cancel.
    virtual std::optional<QString> askSaveSheetPath(QWidget* parent) = 0;
    virtual std::optional<QString> askOpenSheetPath(QWidget* parent) = 0;
    // The font dialog, opening on the font it last accepted; nothing on Cancel.
    virtual std::optional<QFont> askFont(QWidget* parent) = 0;
    // The reference table's dialog: any file, and one of the supported code pages; it opens on
    // `start`. Nothing on Cancel.
    virtual std::optional<ReferenceChoice> askReferenceTable(QWidget* parent, const ReferenceDialogTexts& texts,
                                                             const ReferenceChoice& start) = 0;
};

} // namespace tw
