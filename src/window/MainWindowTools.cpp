#include "window/MainWindow.h"

#include "exchange/PoExport.h"
#include "text/CodePages.h"

#include "window/BusyNotice.h"
#include "window/ScreenPlacement.h"

#include <QScreen>
#include <QWindow>
#include <QShowEvent>

namespace tw {
namespace {

QList<QRect> availableAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

// What the frame adds to a window's size: as drawn once it was shown, the title bar before.
QSize frameExtent(const QWidget& window)
{
    const QSize drawn = window.frameGeometry().size() - window.size();
    return drawn.height() > 0 ? drawn : QSize(0, MainWindow::TitleBarHeight);
}

} // namespace

void MainWindow::openEntryList()
{
    showEntryList();
    entryList_->activateWindow();
    entryList_->focusFilter();
}

void MainWindow::chooseReferenceTable()
{
    const ReferenceDialogTexts texts {text(ToolText::ReferenceCaption), text(ToolText::ReferenceFile),
                                      text(ToolText::ReferenceCodePage), text(ToolText::Browse)};
    const ReferenceTable* open = session_.reference();
    const ReferenceChoice start {open ? QString::fromStdString(open->path()) : QString(),
                                 open ? open->codePage().id() : codePage_.id()};
    const std::optional<ReferenceChoice> chosen = prompts_.askReferenceTable(this, texts, start);
    if (chosen && openReferenceTable(chosen->path.toStdString(), chosen->codePage))
        showEntryList();
}

void MainWindow::exportPoFile()
{
    const std::optional<QString> path = prompts_.askSavePoPath(this);
    if (!path)
        return;
    // The open reference table gives the texts translated from; without one the table's own.
    const ReferenceTable* open = session_.reference();
    std::optional<PoTable> reference;
    if (open)
        reference.emplace(PoTable {open->table(), open->codePage()});
    // A read-only female table (of another entry count) could not take its texts back.
    const TalkTable* female = session_.femaleTableReadOnly() ? nullptr : session_.femaleTable();
    Result exported = Result::success();
    {
        BusyNotice notice(message(MessageKey::SavCaption), message(MessageKey::SavLabel));
        exported = exportPo(*environment_.fileSystem, {session_.table(), session_.codePage()},
                            reference ? &*reference : nullptr, PoEntries::All, path->toStdString(), female);
    }
    reported(exported, ToolText::PoNotWritten);
}

void MainWindow::importPoFile()
{
    const std::optional<QString> path = prompts_.askOpenPoPath(this);
    if (!path)
        return;
    ImportCounts counts;
    if (importIntoTable([&] { return session_.importPo(path->toStdString(), &counts); }, ToolText::PoNotRead))
        prompts_.showMessage(this, text(ToolText::ImportedCounts).arg(counts.texts).arg(counts.femaleTexts),
                             text(ToolText::ImportPoCaption), {});
}

void MainWindow::closeReferenceTable()
{
    session_.setReference(nullptr);
    ui_.ToolsCloseReference->setEnabled(false);
}

EntryListWindow& MainWindow::ensureEntryList()
{
    if (!entryList_) {
        entryList_ = std::make_unique<EntryListWindow>(
            this, session_,
            EntryListWindow::Actions {
                [this](std::uint32_t entry, bool edit) { guarded([&] { chooseEntryFromList(entry, edit); }); },
                [this](std::span<const std::uint32_t> entries) { guarded([&] { revertEntries(entries); }); },
                [this](std::string_view text) { storeListText(text); },
                [this](const std::function<void()>& handler) { guarded(handler); }});
        attachFemalePanel(*entryList_);
        attachFieldsPanel(*entryList_);
        // The keys of the commands that act on the entries shown in the list work there as well,
        // so that a translator typing in the female text box need not go back to the main window.
        entryList_->addActions({ui_.ToolsEntryList, ui_.ToolsFemaleText, ui_.ToolsUndoChange, ui_.ToolsRedoChange,
                                nextToDo_, previousToDo_});
        applyListTexts();
        // A file of dismissals that cannot be read is reported; the list then shows every finding.
        if (const Result read = dismissedFindings_.read(); !read.ok())
            prompts_.showError(this, QString::fromStdString(read.reason()));
        entryList_->setChecksUntranslated(storedTools_.CheckUntranslated == 1);
        entryList_->setOptionChanged([this] { toolsUsed_ = true; });
        entryList_->setChecks(textBoxSpelling_->spelling(), &dismissedFindings_);
        underlineInList(textBoxSpelling_->spelling());
        if (storedTools_.ListPanes)
            entryList_->setPaneSizes(*storedTools_.ListPanes);
        fitListTextBoxFonts();
        if (storedTools_.ListWidth > 0 && storedTools_.ListHeight > 0) {
            entryList_->resize(storedTools_.ListWidth, storedTools_.ListHeight);
            entryList_->move(storedTools_.ListLeft, storedTools_.ListTop);
            listPlaced_ = true;
        }
    }
    toolsUsed_ = true;
    return *entryList_;
}

// Shows the list where it was last, or, the first time, beside the main window; either way wholly
// inside the available area of a screen.
void MainWindow::showEntryList()
{
    EntryListWindow& list = ensureEntryList();
    placeEntryList(list);
    list.show();
    list.raise();
    // The frame is known once the window shows: placed again by it.
    placeEntryList(list);
}

void MainWindow::placeEntryList(EntryListWindow& list)
{
    const QSize extent = frameExtent(list);
    // The size it will have once its layout is applied: never below what its controls need.
    const QSize size = list.size().expandedTo(list.minimumSizeHint());
    QRect frame;
    if (listPlaced_) {
        frame = placeWhollyOnScreens(QRect(list.pos(), size + extent), availableAreas());
    } else {
        const QScreen* mainScreen = screen() ? screen() : QGuiApplication::primaryScreen();
        frame = placeBeside(frameGeometry(), EntryListWindow::DefaultSize + extent, mainScreen->availableGeometry());
        listPlaced_ = true;
    }
    if (frame.size() - extent != size)
        list.resize(frame.size() - extent);
    if (frame.topLeft() != list.pos())
        moveFrameTo(list, frame.topLeft());
}

void MainWindow::chooseEntryFromList(std::uint32_t entry, bool edit)
{
    // As a search match shows an entry: the number, the text, nothing stored.
    if (session_.goToEntry(entry))
        showCurrentEntry();
    if (edit) {
        // activateWindow() would do nothing here: to Qt the window counts as active while the
        // list, its child, is.
        windowHandle()->requestActivate();
        raise();
        ui_.Memo1->setFocus(Qt::OtherFocusReason);
    }
}

void MainWindow::undoTableChange()
{
    // An undo that takes away every entry of a table shows none.
    if (!session_.canUndoChange())
        return;
    session_.undoChange();
    historyStepTaken();
}

void MainWindow::redoTableChange()
{
    if (!session_.canRedoChange())
        return;
    session_.redoChange();
    historyStepTaken();
}

// The entry the step changed is shown as a search match is.
void MainWindow::historyStepTaken()
{
    followEntryCount();
}

void MainWindow::revertEntries(std::span<const std::uint32_t> entries)
{
    if (session_.revertEntries(entries) == 0)
        return;
    // The shown entry may be one of them.
    showEntryText();
}

bool MainWindow::openReferenceTable(const std::string& path, CodePageId codePage)
{
    auto reference = std::make_unique<ReferenceTable>(path, tw::codePage(codePage));
    Result read = Result::success();
    {
        BusyNotice notice(message(MessageKey::DlgCaption), message(MessageKey::DlgLabel));
        read = reference->read(*environment_.fileSystem);
    }
    if (!reported(read, ToolText::ReferenceNotRead))
        return false;
    session_.setReference(std::move(reference));
    ui_.ToolsCloseReference->setEnabled(true);
    return true;
}

void MainWindow::restoreTools(const IniFile& settings)
{
    const std::optional<ToolOptions> stored = readToolOptions(settings);
    if (!stored)
        return;
    storedTools_ = *stored;
    toolsUsed_ = true;
    if (stored->SpellingLanguage)
        chooseSpellingLanguage(*stored->SpellingLanguage);
    if (!stored->ReferenceTable.empty()) {
        if (const std::optional<CodePageId> id = parseCodePage(std::to_string(stored->ReferenceCodePage)))
            openReferenceTable(codePage_.toFileSystem(stored->ReferenceTable), *id);
        else
            reported(Result::refused("The reference table's code page " + std::to_string(stored->ReferenceCodePage) +
                                     " is not one the program supports."),
                     ToolText::ReferenceNotRead);
    }
    listOpensWithWindow_ = stored->ListOpen == 1;
    session_.setFlagsFollowEntry(stored->FlagsFollowEntry == 1);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!listOpensWithWindow_)
        return;
    listOpensWithWindow_ = false;
    // The main window keeps the focus it starts with.
    ensureEntryList().setAttribute(Qt::WA_ShowWithoutActivating);
    showEntryList();
    entryList_->setAttribute(Qt::WA_ShowWithoutActivating, false);
}

ToolOptions MainWindow::toolOptions() const
{
    ToolOptions options = storedTools_;
    const ReferenceTable* reference = session_.reference();
    options.ReferenceTable = reference ? codePage_.fromFileSystem(reference->path()) : std::string();
    options.ReferenceCodePage = reference ? static_cast<std::int32_t>(reference->codePage().id()) : 0;
    if (entryList_) {
        options.CheckUntranslated = entryList_->checksUntranslated() ? 1 : 0;
        if (std::optional<std::string> panes = entryList_->paneSizes())
            options.ListPanes = std::move(panes);
        options.ListOpen = entryList_->isVisible() ? 1 : 0;
        options.ListLeft = entryList_->x();
        options.ListTop = entryList_->y();
        options.ListWidth = entryList_->width();
        options.ListHeight = entryList_->height();
    }
    options.FlagsFollowEntry = session_.flagsFollowEntry() ? 1 : 0;
    return options;
}

QString MainWindow::text(ToolText key) const
{
    return text(ToolTexts_[key]);
}

void MainWindow::applyToolTexts()
{
    ui_.Tools1->setTitle(text(ToolText::ToolsMenu));
    const struct {
        QAction* command;
        ToolText caption;
        ToolText hint;
    } commands[] = {
        {ui_.ToolsEntryList, ToolText::EntryList, ToolText::EntryListHint},
        {ui_.ToolsFemaleText, ToolText::FemaleText, ToolText::FemaleTextHint},
        {ui_.ToolsReference, ToolText::ReferenceTable, ToolText::ReferenceTableHint},
        {ui_.ToolsCloseReference, ToolText::CloseReference, ToolText::CloseReferenceHint},
        {ui_.ToolsExportPo, ToolText::ExportPo, ToolText::ExportPoHint},
        {ui_.ToolsImportPo, ToolText::ImportPo, ToolText::ImportPoHint},
        {ui_.ToolsExportSheet, ToolText::ExportSheet, ToolText::ExportSheetHint},
        {ui_.ToolsImportSheet, ToolText::ImportSheet, ToolText::ImportSheetHint},
        {ui_.ToolsStatistics, ToolText::Statistics, ToolText::StatisticsHint},
        {ui_.ToolsUndoChange, ToolText::UndoChange, ToolText::UndoChangeHint},
        {ui_.ToolsRedoChange, ToolText::RedoChange, ToolText::RedoChangeHint},
        {ui_.ToolsAddEntries, ToolText::AddEntries, ToolText::AddEntriesHint},
        {ui_.ToolsRemoveTrailing, ToolText::RemoveTrailing, ToolText::RemoveTrailingHint},
        {nextToDo_, ToolText::NextToDo, ToolText::NextToDoHint},
        {previousToDo_, ToolText::PreviousToDo, ToolText::PreviousToDoHint},
    };
    for (const auto& command : commands) {
        command.command->setText(text(command.caption));
        command.command->setToolTip(text(command.hint));
    }
    applySpellingTexts();
    if (entryList_)
        applyListTexts();
}

// The list and the panels of other views in it, all made together.
void MainWindow::applyListTexts()
{
    entryList_->applyTexts(ToolTexts_);
    fieldsPanel_->applyTexts(ToolTexts_);
    femalePanel_->applyTexts(ToolTexts_);
}

} // namespace tw
