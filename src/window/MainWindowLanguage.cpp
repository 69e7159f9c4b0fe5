#include "window/MainWindow.h"

#include <QMenu>

namespace tw {

void MainWindow::SetLang()
{
    IniFile file(*environment_.fileSystem, fileSystemPath(language_.LanguageFile));
    const std::array<std::string, LanguageRowCount> values = readLanguageFile(file);
    for (std::size_t row = 0; row < LanguageRowCount; ++row)
        applyLanguageRow(LanguageRows[row], values[row]);
    ToolTexts_ = ToolTexts(file);
    applyToolTexts();
}

void MainWindow::applyLanguageRow(const LanguageRow& row, const std::string& value)
{
    const QString name = QString::fromLatin1(row.target.data(), static_cast<qsizetype>(row.target.size()));
    switch (row.kind) {
    case LanguageTargetKind::WindowCaption:
        setWindowTitle(text(value));
        break;
    case LanguageTargetKind::WindowFont:
        if (!value.empty())
            setWindowFace(text(value));
        break;
    case LanguageTargetKind::ControlText:
        if (auto* label = findChild<QLabel*>(name)) {
            label->setText(text(value));
            label->adjustSize();
        }
        else if (auto* button = findChild<QAbstractButton*>(name))
            button->setText(text(value));
        break;
    case LanguageTargetKind::MenuTitle:
        if (auto* menu = findChild<QMenu*>(name))
            menu->setTitle(text(value));
        break;
    case LanguageTargetKind::CommandCaption:
        if (auto* command = findChild<QAction*>(name))
            command->setText(text(value));
        break;
    case LanguageTargetKind::CommandHint:
        if (auto* command = findChild<QAction*>(name)) {
            command->setToolTip(text(value));
            // Qt falls back to the caption for an empty tooltip; the tool bar needs to know it is empty.
            command->setProperty(EmptyHintProperty, value.empty());
        }
        break;
    case LanguageTargetKind::Message:
        MessageTexts_.set(row.message, value);
        break;
    }
}

void MainWindow::useEnglish()
{
    switchLanguage(ui_.English1, ui_.Japanese1, 0, "english.ini");
}

void MainWindow::useJapanese()
{
    switchLanguage(ui_.Japanese1, ui_.English1, 1, "japanese.ini");
}

void MainWindow::switchLanguage(QAction* chosen, QAction* other, std::int32_t number, const char* fileName)
{
    if (chosen->isChecked())
        return;
    chosen->setChecked(true);
    other->setChecked(false);
    language_.LanguageNumber = number;
    language_.LanguageFile = codePage_.fromFileSystem(environment_.programFolder) + fileName;
    SetLang();
}

void MainWindow::askTableFolder()
{
    const std::optional<QString> folder = prompts_.askText(this, message(MessageKey::SettingCaption),
                                                           message(MessageKey::SettingPrompt), text(session_.TlkFolder()));
    if (folder)
        session_.setTlkFolder(bytes(*folder));
}

void MainWindow::chooseTextFont()
{
    const std::optional<QFont> chosen = prompts_.askFont(this);
    if (!chosen)
        return;
    setWindowFace(chosen->family());
    setTextBoxSize(chosen->pointSize());
}

void MainWindow::setWindowFace(const QString& face)
{
    QFont windowFont = font();
    windowFont.setFamily(face);
    setFont(windowFont);
    fitLabels();
    fitListTextBoxFonts();
}

void MainWindow::fitLabels()
{
    // Labels take the size of their text, whatever face stands in for the one asked for.
    for (QLabel* label : {ui_.Label1, ui_.Label2, ui_.Label3})
        label->adjustSize();
}

void MainWindow::setTextBoxSize(int points)
{
    // The text box takes only its size from here; its face stays the window's.
    if (points <= 0)
        return;
    QFont size;
    size.setPointSize(points);
    size.setResolveMask(QFont::SizeResolved);
    ui_.Memo1->setFont(size);
    fitListTextBoxFonts();
}

// The text boxes of the entry list stand in another window, which does not inherit the main
// window's font: they take the text box's face and size themselves.
void MainWindow::fitListTextBoxFonts()
{
    if (femalePanel_)
        femalePanel_->controls().textBox->setFont(ui_.Memo1->font());
    if (entryList_)
        entryList_->controls().textBox->setFont(ui_.Memo1->font());
}

} // namespace tw
