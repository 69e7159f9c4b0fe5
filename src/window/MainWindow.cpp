/*
 * Builds the main window from the designed form and runs the start-up: the settings, the game
 * folder from the registry, the language file and the table, then the font, the bounds and the
 * tools. Each command, button and text change is bound through guarded, so an exception from a
 * handler appears in an error box instead of escaping the event loop. The window keeps its size as
 * outer bounds (client size plus the designed frame), which it reads from and writes to the
 * settings file. A close request offers to save a modified table and writes the settings before
 * the window goes.
 */
#include "window/MainWindow.h"

#include "settings/ProgramOptions.h"
#include "settings/RegistryLookup.h"
#include "window/DisplayText.h"
#include "window/LineBreakKeys.h"
#include "window/MenuEntry.h"
#include "window/ScreenPlacement.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <exception>

namespace tw {

// session_ is given codePage_, which works only because codePage_ is declared before session_ in
// the header.
MainWindow::MainWindow(const WindowEnvironment& environment, Prompts& prompts)
    : environment_(environment), codePage_(codePage(environment.codePage)), prompts_(prompts), session_(*environment.fileSystem, codePage_),
      dismissedFindings_(*environment.fileSystem, environment.dismissedFindingsFile)
{
    ui_.setupUi(this);
    setCentralWidget(ui_.ClientArea);
    buildSpelling();
    buildToDoCommands();
    applyToolTexts();
    bindCommands();
    bindControls();
    sessionCommands_ = std::make_unique<SessionCommands>(
        session_, SessionCommands::Commands {ui_.Button1, ui_.FileSave, ui_.ToolsUndoChange, ui_.ToolsRedoChange});
    runCreationSequence();
}

MainWindow::~MainWindow()
{
    // The controls lose the focus while they are taken down; the window must not hear of it then.
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(QGuiApplication::clipboard(), nullptr, this, nullptr);
}

void MainWindow::bindCommands()
{
    // Every command once: what runs it, the menu entry bound to it and its tool bar button, if any.
    struct Command {
        QAction* command;
        QAction* menuEntry;
        QToolButton* toolButton;
        std::function<void()> handler;
    };
    const Command commands[] = {
        {ui_.FileOpen1, ui_.OpenPAT1, ui_.ToolButton1, [this] { importPatchFile(); }},
        {ui_.FileSave, ui_.SavePAT1, ui_.ToolButton2, [this] { exportPatchFile(); }},
        {ui_.FileExit, ui_.Exit1, ui_.ToolButton3, [this] { exitRequested(); }},
        {ui_.EditCopy1, ui_.Copy1, ui_.ToolButton5, [this] { runEditCommand(EditCommand::Copy); }},
        {ui_.EditCut1, ui_.Cut1, ui_.ToolButton6, [this] { runEditCommand(EditCommand::Cut); }},
        {ui_.EditPaste1, ui_.Paste1, ui_.ToolButton7, [this] { runEditCommand(EditCommand::Paste); }},
        {ui_.EditSearch, ui_.Search1, ui_.ToolButton9, [this] { searchPrompt(); }},
        {ui_.EditNext, ui_.SearchNext1, ui_.ToolButton10, [this] { searchNextEntry(); }},
        {ui_.EditFont, ui_.Font1, nullptr, [this] { chooseTextFont(); }},
        {ui_.EditSetting, ui_.Setting1, ui_.ToolButton12, [this] { askTableFolder(); }},
        {ui_.LangEng, ui_.English1, nullptr, [this] { useEnglish(); }},
        {ui_.LangJp, ui_.Japanese1, nullptr, [this] { useJapanese(); }},
        {ui_.ToolsEntryList, ui_.EntryList1, nullptr, [this] { openEntryList(); }},
        {ui_.ToolsFemaleText, ui_.FemaleText1, nullptr, [this] { editFemaleText(); }},
        {ui_.ToolsReference, ui_.ReferenceTable1, nullptr, [this] { chooseReferenceTable(); }},
        {ui_.ToolsCloseReference, ui_.CloseReferenceTable1, nullptr, [this] { closeReferenceTable(); }},
        {ui_.ToolsExportPo, ui_.ExportPO1, nullptr, [this] { exportPoFile(); }},
        {ui_.ToolsImportPo, ui_.ImportPO1, nullptr, [this] { importPoFile(); }},
        {ui_.ToolsExportSheet, ui_.ExportSheet1, nullptr, [this] { exportSpreadsheet(); }},
        {ui_.ToolsImportSheet, ui_.ImportSheet1, nullptr, [this] { importSpreadsheet(); }},
        {ui_.ToolsStatistics, ui_.Statistics1, nullptr, [this] { showStatistics(); }},
        {ui_.ToolsUndoChange, ui_.UndoChange1, nullptr, [this] { undoTableChange(); }},
        {ui_.ToolsRedoChange, ui_.RedoChange1, nullptr, [this] { redoTableChange(); }},
        {ui_.ToolsAddEntries, ui_.AddEntries1, nullptr, [this] { askAndAddEntries(); }},
        {ui_.ToolsRemoveTrailing, ui_.RemoveTrailing1, nullptr, [this] { removeTrailingEmptyEntries(); }},
    };
    for (const Command& entry : commands) {
        // Each handler is copied into its lambda, so the local array can end with this function.
        connect(entry.command, &QAction::triggered, this, [this, handler = entry.handler] { guarded(handler); });
        // The commands act through their shortcuts anywhere in the window, with or without a menu.
        entry.command->setStatusTip(QString());
        // Added to the window, each command's shortcut works even while no menu is open.
        addAction(entry.command);
        new MenuEntry(entry.menuEntry, entry.command);
        if (entry.toolButton) {
            entry.toolButton->setDefaultAction(entry.command);
            // The window watches the button's tooltip events, so eventFilter can hide the tooltip
            // of a command whose hint is empty.
            entry.toolButton->installEventFilter(this);
        }
    }
    // Hints belong to the tool bar's tooltips alone.
    for (QMenu* menu : ui_.MainMenu1->findChildren<QMenu*>())
        menu->setToolTipsVisible(false);
}

void MainWindow::bindControls()
{
    // Input methods are off for the reference number box; its key presses and focus loss are
    // handled in eventFilter.
    ui_.Edit2->setAttribute(Qt::WA_InputMethodEnabled, false);
    ui_.Edit2->installEventFilter(this);
    new LineBreakKeys(ui_.Memo1);
    // Resizes of the client area lay out the tool bar and the status bar in eventFilter.
    ui_.ClientArea->installEventFilter(this);
    // Whether a text change is stored is left to storeTypedText; it runs on every change, typed or
    // set by the program.
    connect(ui_.Memo1, &QPlainTextEdit::textChanged, this, [this] { guarded([this] { storeTypedText(); }); });
    connect(ui_.Button1, &QPushButton::clicked, this, [this] { guarded([this] { writeTables(); }); });
    connect(ui_.Button2, &QPushButton::clicked, this, [this] { guarded([this] { reloadTables(); }); });
    connect(ui_.Button3, &QPushButton::clicked, this, [this] { guarded([this] { jumpToEntry(); }); });
    connect(ui_.Edit2, &QLineEdit::selectionChanged, this, &MainWindow::updateEditCommands);
    connect(ui_.Memo1, &QPlainTextEdit::selectionChanged, this, &MainWindow::updateEditCommands);
    // followFocus decides which edit box the Copy, Cut and Paste commands act on.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        clipboardHasText_ = !QGuiApplication::clipboard()->text().isEmpty();
        updateEditCommands();
    });
    // dataChanged reports only later changes, so the clipboard's state at start is read here once.
    clipboardHasText_ = !QGuiApplication::clipboard()->text().isEmpty();
    ui_.Memo1->setReadOnly(true);
    ui_.Edit2->setFocus();
    updateEditCommands();
}

void MainWindow::runCreationSequence()
{
    IniFile settings(*environment_.fileSystem, environment_.settingsFile);
    readFolderAndLanguage(settings);
    // A folder of "0" means none is known, and only then is the registry asked; the table loads
    // only if a folder is known after that.
    if (session_.TlkFolder() == "0")
        lookUpGameFolder();
    // The language file is applied before the table loads and before the font and bounds are read.
    if (language_.LanguageFile != "0")
        SetLang();
    if (session_.TlkFolder() != "0")
        LoadData();
    // Bounds come before layOutControls, which places the controls by the outer size.
    readFontAndBounds(settings);
    layOutControls();
    restoreTools(settings);
}

void MainWindow::readFolderAndLanguage(const IniFile& settings)
{
    ProgramOptions options;
    tw::readFolderAndLanguage(settings, options);
    session_.setTlkFolder(options.TlkFolder);
    language_.LanguageFile = options.LanguageFile;
    language_.LanguageNumber = options.LanguageNumber;
    // Only the two known numbers tick a menu entry; any other value leaves both entries as
    // designed and is written back unchanged.
    if (language_.LanguageNumber == 0 || language_.LanguageNumber == 1) {
        ui_.English1->setChecked(language_.LanguageNumber == 0);
        ui_.Japanese1->setChecked(language_.LanguageNumber == 1);
    }
}

void MainWindow::lookUpGameFolder()
{
    GameFolderLookup found = tw::lookUpGameFolder(*environment_.fileSystem, environment_.registryFile);
    if (!found.failure.empty())
        prompts_.showError(this, QString::fromStdString(found.failure));
    // The folder is set whether or not a failure was reported.
    session_.setTlkFolder(codePage_.fromFileSystem(found.folder));
}

void MainWindow::readFontAndBounds(const IniFile& settings)
{
    ProgramOptions options;
    // Seeding Top and Left with the current position lets the test below tell whether the settings
    // moved the window.
    options.Top = pos().y();
    options.Left = pos().x();
    tw::readFontAndBounds(settings, options);
    // An empty face keeps the window's font.
    if (!options.FontName.empty())
        setWindowFace(text(options.FontName));
    setTextBoxSize(options.FontSize);
    // A window that keeps its place is not moved, so that the desktop places it as a new window.
    if (options.Top != pos().y() || options.Left != pos().x())
        moveFrameTo(*this, {options.Left, options.Top});
    setOuterWidth(options.Width);
    setOuterHeight(options.Height);
    // Runs after the size is set, since the title bar's width is the outer width.
    keepTitleBarOnAScreen();
}

void MainWindow::keepTitleBarOnAScreen()
{
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->geometry();
    // For example, a frame at (100, 50) with outer width 608 gives a bar from x 100 to 707 and y
    // 50 to 72.
    const QRect titleBar(pos(), QSize(outerWidth(), TitleBarHeight));
    const QPoint placed = placeTitleBarOnScreens(titleBar, screens);
    // The window moves only when the placement shifted the bar onto a screen.
    if (placed != pos())
        moveFrameTo(*this, placed);
}

int MainWindow::outerWidth() const
{
    // For example, a client 600 wide is 608 wide outside.
    return width() + FrameWidth;
}

int MainWindow::outerHeight() const
{
    // height() includes the menu bar; for example, 400 with a 20-pixel menu bar gives 400 - 20 +
    // 46 = 426.
    return height() - menuBar()->sizeHint().height() + FrameHeight;
}

void MainWindow::setOuterWidth(int width)
{
    // The inverse of outerWidth: 608 outer gives 600.
    resize(width - FrameWidth, height());
}

void MainWindow::setOuterHeight(int height)
{
    // The inverse of outerHeight: 426 outer with a 20-pixel menu bar gives 426 - 46 + 20 = 400.
    resize(width(), height - FrameHeight + menuBar()->sizeHint().height());
}

void MainWindow::layOutControls()
{
    const int w = outerWidth();
    const int h = outerHeight();
    // For example, an outer 608 by 426 puts Button1 at (204, 331), Button2 at (304, 331), and
    // makes Memo1 568 by 246.
    ui_.Button1->move(w / 2 - 100, h - 95);
    ui_.Button2->move(ui_.Button1->x() + 100, ui_.Button1->y());
    // Below the smallest sensible window the text box shrinks to nothing rather than turning inside out.
    ui_.Memo1->resize(std::max(0, w - 40), std::max(0, h - 180));
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Runs after the base handler, so width() and height() already hold the new size.
    layOutControls();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_.ClientArea && event->type() == QEvent::Resize) {
        // The tool bar and the status bar keep to the top and bottom edges across the full width.
        const QSize client = ui_.ClientArea->size();
        ui_.ToolBar1->setGeometry(0, 0, client.width(), ui_.ToolBar1->height());
        ui_.StatusBar1->setGeometry(0, client.height() - ui_.StatusBar1->height(), client.width(),
                                    ui_.StatusBar1->height());
    }
    if (event->type() == QEvent::ToolTip) {
        // A command whose hint a language file emptied shows no tooltip at all.
        auto* button = qobject_cast<QToolButton*>(watched);
        // Swallowing the event shows no tooltip; any other button shows its own as usual.
        if (button && button->defaultAction() && button->defaultAction()->property(EmptyHintProperty).toBool())
            return true;
    }
    if (watched == ui_.Edit2 && event->type() == QEvent::KeyPress) {
        bool swallowed = false;
        // True from keyInReferenceNumber keeps the key from the box; if it throws, swallowed stays
        // false and the box gets the key.
        guarded([&] { swallowed = keyInReferenceNumber(static_cast<QKeyEvent*>(event)->key()); });
        return swallowed;
    }
    if (watched == ui_.Edit2 && event->type() == QEvent::FocusOut) {
        // Leaving the box for another control parses it; a menu or another window opening does not.
        Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The menu bar takes the focus when a menu is opened from the keyboard (Alt+E). The box keeps
        // its selection for the edit commands, as it does for a menu opened with the mouse: the line
        // edit would drop it on this focus change.
        if (reason == Qt::MenuBarFocusReason)
            return true;
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            guarded([this] { readReferenceNumber(); });
    }
    // A focus loss that was parsed still reaches the line edit.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // If answerCloseRequest throws, guarded shows the error and the window still closes.
    bool closes = true;
    guarded([&] { closes = answerCloseRequest(); });
    if (closes)
        event->accept();
    else
        event->ignore();
}

bool MainWindow::answerCloseRequest()
{
    bool closes = true;
    // Only a Modified value of 1 asks; any other value closes without a question.
    if (session_.Modified() == 1) {
        switch (prompts_.askYesNoCancel(this, message(MessageKey::NotSave), message(MessageKey::NotSaveCaption))) {
        case Answer::Yes:
            // A table that could not be written stays open: closing now would lose the changes.
            closes = SaveData();
            break;
        case Answer::No:
            break;
        case Answer::Cancel:
            closes = false;
            break;
        }
    }
    // The settings are written on every answer, Cancel included.
    writeSettings();
    return closes;
}

void MainWindow::writeSettings()
{
    ProgramOptions options;
    options.TlkFolder = session_.TlkFolder();
    options.LanguageFile = language_.LanguageFile;
    options.LanguageNumber = language_.LanguageNumber;
    // The window's font family and Memo1's point size are stored, the family as code-page bytes.
    options.FontName = bytes(font().family());
    options.FontSize = ui_.Memo1->font().pointSize();
    options.Top = pos().y();
    options.Left = pos().x();
    options.Width = outerWidth();
    options.Height = outerHeight();
    IniFile settings(*environment_.fileSystem, environment_.settingsFile);
    // The program keys go first; the Tools section is written only if they succeeded.
    Result written = writeProgramOptions(settings, options);
    // A settings file of a run that never used the tools keeps its nine keys alone.
    if (written.ok() && toolsUsed_)
        written = writeToolOptions(settings, toolOptions());
    if (!written.ok())
        prompts_.showError(this, QString::fromStdString(written.reason()));
}

void MainWindow::exitRequested()
{
    // close() runs closeEvent, so Exit also offers to save a modified table.
    close();
}

QString MainWindow::text(std::string_view bytes) const
{
    return toQString(codePage_, bytes);
}

QString MainWindow::message(MessageKey key) const
{
    // MessageTexts_ holds each message as bytes in the code page, which text() turns into a
    // QString.
    return text(MessageTexts_[key]);
}

std::string MainWindow::bytes(const QString& text) const
{
    return fromQString(codePage_, text);
}

std::string MainWindow::fileSystemPath(const std::string& path) const
{
    // Paths are kept in the code page, and this turns one into the file system's bytes.
    return codePage_.toFileSystem(path);
}

bool MainWindow::reported(const Result& result, std::optional<ToolText> headline)
{
    // The caption is always NFCaption; with no headline, the NotFound message stands in the
    // headline's place.
    if (!result.ok())
        prompts_.showMessage(this, headline ? text(*headline) : message(MessageKey::NotFound),
                             message(MessageKey::NFCaption), QString::fromStdString(result.reason()));
    return result.ok();
}

void MainWindow::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& failure) {
        // what() is read as text in the local 8-bit encoding.
        prompts_.showError(this, QString::fromLocal8Bit(failure.what()));
    }
}

} // namespace tw
