/*
 * A window of its own that lists the table's entries through an EntryListModel, filtered by the
 * typed query and the options, and shows the chosen entry's reference text, its text as loaded, an
 * editable text box and the findings of the checks. It listens to the session: each entry, table
 * or reference change checks again, tests the rows again, moves the list's current row to the main
 * window's entry and renews the panes and figures. Choosing, reverting and storing go out through
 * the actions given at construction, since the session is held only for reading. following_ is
 * held around every change to the model or the selection, so that the row changes these cause are
 * not taken as the user choosing a row.
 */
#include "window/EntryListWindow.h"

#include "text/Utf8Text.h"
#include "window/CheckedFindings.h"
#include "window/DisplayText.h"
#include "window/FlagScope.h"

#include <QApplication>
#include <QCheckBox>
#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QScrollArea>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace tw {
namespace {

// Figures with thousands separators, as "12,345".
QString figure(std::uint32_t number)
{
    // The English locale always groups with commas, whatever the system's locale is.
    return QLocale(QLocale::English).toString(static_cast<qulonglong>(number));
}

// The whole percent of entries translated, as the statistics count them: a text that is not empty and
// reads differently from the reference. Rounded down, so that 100 means every entry.
QString translatedShare(const TalkTable& table, const ReferenceComparison& comparison)
{
    // 64 bits, so that translated * 100 cannot overflow for any entry count.
    std::uint64_t translated = 0;
    for (std::uint32_t entry = 0; entry < table.EntryCount(); ++entry)
        translated += !comparison.isSame(entry) && !table.shownText(entry).empty();
    // For 3 of 7 entries translated this gives 300 / 7 = 42; an empty table gives 0 instead of
    // dividing by zero.
    return QString::number(table.EntryCount() ? translated * 100 / table.EntryCount() : 0);
}

QCheckBox* checkBox(const char* name, QWidget* parent)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    return box;
}

} // namespace

EntryListWindow::EntryListWindow(QWidget* mainWindow, const TableSession& session, Actions actions)
    : QWidget(mainWindow, Qt::Window), session_(session), choose_(std::move(actions.choose)),
      revert_(std::move(actions.revert)), storeText_(std::move(actions.storeText)), guarded_(std::move(actions.guarded)),
      model_(new EntryListModel(session, this))
{
    setObjectName("EntryList");
    // The main window's face (a language file's or the Font command's) reaches this window too.
    setAttribute(Qt::WA_WindowPropagation);
    // The controls must exist before applyTexts puts texts into them.
    buildControls();
    applyTexts(texts_);
    followFemaleTable();
    // referenceChanged makes the first findings, which must exist before the listener is added and
    // anything reads findings_.
    referenceChanged();
    session_.addListener(*this);
}

EntryListWindow::~EntryListWindow()
{
    session_.removeListener(*this);
}

void EntryListWindow::buildControls()
{
    Controls& c = controls_;
    c.filterField = new QLineEdit(this);
    c.filterField->setObjectName("FilterField");
    // The window sees the field's key presses first; see eventFilter.
    c.filterField->installEventFilter(this);
    c.errorLine = new QLabel(this);
    c.errorLine->setObjectName("PatternError");
    c.errorLine->setStyleSheet("color: #b00000");
    c.errorLine->setWordWrap(true);
    c.errorLine->hide();
    c.matchCase = checkBox("MatchCase", this);
    c.wholeText = checkBox("WholeText", this);
    c.regularExpression = checkBox("RegularExpression", this);
    c.onlyChanged = checkBox("OnlyChanged", this);
    c.onlySame = checkBox("OnlySame", this);
    c.onlyFemaleDiffers = checkBox("OnlyFemaleDiffers", this);
    c.list = makeList();
    c.referenceLabel = new QLabel(this);
    c.referencePane = new QPlainTextEdit(this);
    c.referencePane->setObjectName("ReferencePane");
    c.referencePane->setReadOnly(true);
    c.loadedLabel = new QLabel(this);
    c.loadedPane = new QPlainTextEdit(this);
    c.loadedPane->setObjectName("LoadedPane");
    c.loadedPane->setReadOnly(true);
    for (QPlainTextEdit* pane : {c.referencePane, c.loadedPane})
        pane->setMinimumHeight(twoLinesHigh(*pane));
    c.revertShown = new QPushButton(this);
    c.revertShown->setObjectName("RevertShown");
    c.textLabel = new QLabel(this);
    // The box reads the session's shown text, and whatever is typed is stored through guarded_.
    c.textBox = new EntryTextBox(
        this, session_, [this](std::uint32_t entry) { return session_.shownText(entry); },
        [this](std::string_view typed) { guarded_([&] { storeText_(typed); }); });
    c.textBox->setObjectName("ListTextBox");
    c.textLabel->setBuddy(c.textBox);
    c.figures = new QLabel(this);
    c.figures->setObjectName("Figures");
    // The figures wrap rather than widen the list beyond the size the user gave it.
    c.figures->setWordWrap(true);
    c.onlyWithFindings = checkBox("OnlyWithFindings", this);
    c.checkUntranslated = checkBox("CheckUntranslated", this);
    // Dismissing a finding from the pane runs through guarded_ as well.
    c.findings = new FindingsPane(this, [this](const Finding& finding) { guarded_([&] { dismiss(finding); }); });
    layOutControls();
    connectControls();
}

QTableView* EntryListWindow::makeList()
{
    auto* list = new QTableView(this);
    list->setObjectName("EntryRows");
    list->setModel(model_);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The action is the list's context menu, so right-clicking the rows offers it for the selected
    // rows.
    controls_.revertRows = new QAction(list);
    controls_.revertRows->setObjectName("RevertRows");
    list->addAction(controls_.revertRows);
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Rows are never edited in place; activating one chooses its entry for editing instead.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list rather than moving between its cells.
    list->setTabKeyNavigation(false);
    list->setWordWrap(false);
    list->setShowGrid(false);
    list->setAlternatingRowColors(true);
    // Rows of one height, and columns sized without measuring the texts: tens of thousands of rows
    // are laid out without reading them.
    list->verticalHeader()->hide();
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QHeaderView* columns = list->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setSectionResizeMode(EntryListModel::TextColumn, QHeaderView::Stretch);
    columns->setSectionResizeMode(EntryListModel::ReferenceColumn, QHeaderView::Stretch);
    // Wide enough for the seven digits of a table of millions of entries.
    columns->resizeSection(EntryListModel::NumberColumn, fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
    columns->resizeSection(EntryListModel::StateColumn, 44);
    columns->resizeSection(EntryListModel::FemaleColumn, 44);
    columns->resizeSection(EntryListModel::SoundColumn, fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWW")) + 8);
    columns->resizeSection(EntryListModel::ChecksColumn, 90);
    return list;
}

namespace {

QSplitter* splitter(Qt::Orientation orientation, const char* name, std::initializer_list<QWidget*> panes)
{
    auto* splitter = new QSplitter(orientation);
    splitter->setObjectName(name);
    // A pane can be made small but never dragged away to nothing.
    splitter->setChildrenCollapsible(false);
    for (QWidget* pane : panes)
        splitter->addWidget(pane);
    return splitter;
}

// The sizes of one splitter, as "a,b,c".
std::string sizesText(const QSplitter& splitter)
{
    std::string text;
    for (int size : splitter.sizes())
        text += (text.empty() ? "" : ",") + std::to_string(size);
    return text;
}

// The sizes of "a,b,c" when there are `count` of them, each a number above 0.
QList<int> parseSizes(QStringView text, int count)
{
    QList<int> sizes;
    // An empty text splits into one empty part, which reads as no number, so it gives no sizes.
    for (QStringView part : text.split(u',')) {
        bool number = false;
        const int size = part.toInt(&number);
        // One part that is not a number, or is 0 or less, rejects the whole list: "120,0,80" gives
        // none.
        if (!number || size <= 0)
            return {};
        sizes << size;
    }
    // A count that does not match the splitter's panes gives none either, so saved sizes from
    // another layout are ignored.
    return sizes.size() == count ? sizes : QList<int>();
}

} // namespace

// The field and its error, the options, the list above the panes of the shown entry, the figures.
void EntryListWindow::layOutControls()
{
    const Controls& c = controls_;
    auto* options = new QHBoxLayout;
    for (QCheckBox* box : {c.matchCase, c.wholeText, c.regularExpression})
        options->addWidget(box);
    options->addStretch();
    auto* filters = new QHBoxLayout;
    for (QCheckBox* box : {c.onlyChanged, c.onlySame, c.onlyWithFindings, c.onlyFemaleDiffers})
        filters->addWidget(box);
    filters->addStretch();
    // textBoxes_ starts with the text box alone; placeBelowTextBox adds panes below it.
    textBoxes_ = splitter(Qt::Vertical, "TextPanes", {makeTextBoxPane()});
    workPanes_ = splitter(Qt::Horizontal, "WorkPanes", {makeReferenceBox(), textBoxes_});
    // panes_ holds the list, the work panes and the findings, in that order, and
    // placeBelowFindings adds more after them; showEvent counts on this order.
    panes_ = splitter(Qt::Vertical, "ListPanes", {c.list, workPanes_, makeFindingsBox()});
    // The splitters are made without a parent, and only the outer one is given this window.
    panes_->setParent(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(c.filterField);
    layout->addWidget(c.errorLine);
    layout->addLayout(options);
    layout->addLayout(filters);
    layout->addWidget(panes_, 1);
    layout->addWidget(c.figures);
    resize(DefaultSize);
}

// The reference text above the text as loaded.
QWidget* EntryListWindow::makeReferenceBox()
{
    const Controls& c = controls_;
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(c.referenceLabel);
    layout->addWidget(c.referencePane, 1);
    auto* loadedHeading = new QHBoxLayout;
    loadedHeading->addWidget(c.loadedLabel, 1);
    loadedHeading->addWidget(c.revertShown);
    layout->addLayout(loadedHeading);
    layout->addWidget(c.loadedPane, 1);
    return box;
}

// The findings below the option that says which entries are checked.
QWidget* EntryListWindow::makeFindingsBox()
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(controls_.checkUntranslated);
    layout->addWidget(controls_.findings, 1);
    return box;
}

QWidget* EntryListWindow::makeTextBoxPane()
{
    auto* pane = new QWidget(this);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(controls_.textLabel);
    layout->addWidget(controls_.textBox, 1);
    return pane;
}

std::array<QSplitter*, 3> EntryListWindow::splitters() const
{
    return {panes_, workPanes_, textBoxes_};
}

std::optional<std::string> EntryListWindow::paneSizes() const
{
    // Before the window was first shown, no sizes are given, so that sizes never shown are not
    // kept.
    if (!shownOnce_)
        return std::nullopt;
    std::string text;
    for (const QSplitter* splitter : splitters())
        text += (text.empty() ? "" : ";") + sizesText(*splitter);
    return text;
}

void EntryListWindow::setPaneSizes(std::string_view sizes)
{
    const QStringList parts = QString::fromLatin1(sizes.data(), qsizetype(sizes.size())).split(u';');
    const std::array<QSplitter*, 3> all = splitters();
    // Without exactly one part for each splitter, no splitter is changed.
    if (parts.size() != qsizetype(all.size()))
        return;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (const QList<int> parsed = parseSizes(parts[qsizetype(i)], all[i]->count()); !parsed.isEmpty()) {
            all[i]->setSizes(parsed);
            // Sizes that were set keep showEvent from sharing the panes out again.
            panesSized_ = true;
        }
}

// The rows take more than half of the window at first; the panes below share the rest.
void EntryListWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    shownOnce_ = true;
    // Only the first showing shares the panes, and only when no saved sizes were set.
    if (panesSized_)
        return;
    panesSized_ = true;
    // With a splitter 800 high in a window 1000 high, the list gets min(800, 550) = 550 and 250 is
    // left below.
    const int list = std::min(panes_->height(), height() * 11 / 20);
    const int below = panes_->height() - list;
    // The work panes take half of what is left: 125 of 250.
    QList<int> sizes {list, below / 2};
    // The panes below the text boxes share the rest.
    for (int pane = 2; pane < panes_->count(); ++pane)
        sizes << (below - below / 2) / (panes_->count() - 2);
    panes_->setSizes(sizes);
}

void EntryListWindow::connectControls()
{
    const Controls& c = controls_;
    const auto filter = [this] { guarded_([this] { applyFilter(); }); };
    // textChanged rather than textEdited, so that text set by code, as by focusFilter's caller,
    // filters too.
    connect(c.filterField, &QLineEdit::textChanged, this, filter);
    connect(c.filterField, &QLineEdit::returnPressed, this, &EntryListWindow::chooseFromField);
    for (QCheckBox* box :
         {c.matchCase, c.wholeText, c.regularExpression, c.onlyChanged, c.onlySame, c.onlyWithFindings, c.onlyFemaleDiffers})
        connect(box, &QCheckBox::toggled, this, filter);
    connect(c.list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // A row made current while following the main window is not chosen back; one the
                // user moves to is shown without being opened for editing.
                if (!following_ && current.isValid())
                    chooseRow(current.row(), false);
            });
    connect(c.list, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { chooseRow(index.row(), true); });
    connect(c.checkUntranslated, &QCheckBox::toggled, this, [this] {
        guarded_([this] {
            checkAgainAll();
            // optionChanged_ is called only when set, and only when the user toggled the box;
            // setChecksUntranslated blocks this signal.
            if (optionChanged_)
                optionChanged_();
        });
    });
    connect(c.revertRows, &QAction::triggered, this, [this] { guarded_([this] { revertSelectedRows(); }); });
    connect(c.revertShown, &QPushButton::clicked, this, [this] {
        if (const std::optional<std::uint32_t> shown = session_.shownEntry())
            revert_(std::span<const std::uint32_t>(&*shown, 1));
    });
}

QString EntryListWindow::text(ToolText key) const
{
    return toQString(session_.codePage(), texts_[key]);
}

void EntryListWindow::applyTexts(const ToolTexts& texts)
{
    texts_ = texts;
    setWindowTitle(text(ToolText::ListCaption));
    controls_.filterField->setPlaceholderText(text(ToolText::FilterHint));
    controls_.matchCase->setText(text(ToolText::MatchCase));
    controls_.wholeText->setText(text(ToolText::WholeText));
    controls_.regularExpression->setText(text(ToolText::RegularExpression));
    controls_.onlyChanged->setText(text(ToolText::OnlyChanged));
    controls_.onlySame->setText(text(ToolText::OnlySame));
    controls_.onlyWithFindings->setText(text(ToolText::OnlyWithFindings));
    controls_.onlyFemaleDiffers->setText(text(ToolText::OnlyFemaleDiffers));
    controls_.checkUntranslated->setText(text(ToolText::CheckUntranslated));
    controls_.referenceLabel->setText(text(ToolText::ReferenceText));
    controls_.referencePane->setPlaceholderText(text(ToolText::NoReferenceText));
    controls_.loadedLabel->setText(text(ToolText::LoadedText));
    controls_.revertShown->setText(text(ToolText::Revert));
    controls_.textLabel->setText(text(ToolText::EntryTextLabel));
    controls_.revertRows->setText(text(ToolText::RevertEntries));
    // One header for each column, in the order of EntryListModel's columns.
    model_->setHeaders({text(ToolText::NumberColumn), text(ToolText::TextColumn), text(ToolText::ReferenceColumn),
                        text(ToolText::StateColumn), text(ToolText::FemaleColumn), text(ToolText::SoundColumn),
                        text(ToolText::ChecksColumn)});
    applyFindingTexts();
    showFigures();
}

void EntryListWindow::referenceChanged()
{
    const bool open = session_.reference() != nullptr;
    controls_.list->setColumnHidden(EntryListModel::ReferenceColumn, !open);
    // Without a reference no entry can read as the reference, so the option is turned off;
    // unchecking it sends toggled, which filters again.
    controls_.onlySame->setEnabled(open);
    if (!open)
        controls_.onlySame->setChecked(false);
    // The checks compare with the reference: made anew, they filter the rows again by its comparison.
    replaceFindings();
    followMainWindow();
    showReferenceText();
    showLoadedText();
    showFindings();
    showFigures();
}

void EntryListWindow::setChecks(Spelling* spelling, DismissedFindings* dismissed)
{
    spelling_ = spelling;
    dismissed_ = dismissed;
    // The findings are made anew so that they use the new spelling and dismissals.
    checkAgainAll();
}

bool EntryListWindow::checksUntranslated() const
{
    return controls_.checkUntranslated->isChecked();
}

void EntryListWindow::setChecksUntranslated(bool check)
{
    // Blocking the box's signals keeps the toggled handler from checking a second time and from
    // calling optionChanged_.
    const QSignalBlocker quiet(controls_.checkUntranslated);
    controls_.checkUntranslated->setChecked(check);
    checkAgainAll();
}

void EntryListWindow::checkAgainAll()
{
    replaceFindings();
    followMainWindow();
    showFindings();
    showFigures();
}

void EntryListWindow::checkAgain()
{
    findings_->checkLater();
    {
        FlagScope following(following_);
        // The refilter resets the rows, so the current row is given back by followMainWindow after
        // it.
        model_->refilter();
    }
    followMainWindow();
    showFindings();
    showFigures();
}

// The checks of every entry, against the reference when one is open, and of the female texts.
void EntryListWindow::replaceFindings()
{
    const ReferenceTable* reference = session_.reference();
    auto findings = std::make_unique<TableFindings>(
        CheckedTables {session_.table(), session_.codePage(), reference ? &reference->table() : nullptr,
                       reference ? &reference->codePage() : nullptr, session_.femaleTable()},
        TableFindings::Options {CheckSet::all(), spelling_, dismissed_, dismissalPath(session_), checksUntranslated()});
    findings->checkLater();
    {
        // setFindings filters again and resets the rows; following_ keeps that from choosing a
        // row.
        FlagScope following(following_);
        // The model lets go of the findings before they go away.
        model_->setFindings(findings.get());
    }
    // The old findings are destroyed only here, after the model has let go of them.
    findings_ = std::move(findings);
}


void EntryListWindow::dismiss(const Finding& finding)
{
    const Result dismissed = findings_->dismiss(finding);
    if (!dismissed.ok()) {
        // A failed dismissal only shows its reason; the findings and the rows stay as they were.
        controls_.findings->showDismissFailure(text(ToolText::DismissFailed).arg(QString::fromStdString(dismissed.reason())));
        return;
    }
    {
        FlagScope following(following_);
        // The entry is tested again, since with one finding fewer it may no longer pass "only with
        // findings".
        model_->entryChanged(finding.entry);
    }
    followMainWindow();
    showFindings();
    showFigures();
}

void EntryListWindow::showFindings()
{
    const std::optional<std::uint32_t> shown = session_.shownEntry();
    // With no shown entry the pane is given no findings.
    controls_.findings->showFindings(shown ? findings_->of(*shown) : std::vector<Finding>());
}

void EntryListWindow::applyFindingTexts()
{
    FindingsPane::Texts texts {text(ToolText::FindingsLabel), text(ToolText::NoFindings), text(ToolText::Dismiss), {}};
    // The language file's texts are bytes in the code page; findings are told in UTF-8.
    for (std::size_t i = 0; i < FindingTextCount; ++i)
        texts.findings.byDefinition[i] = toUtf8(session_.codePage(), texts_.finding(i));
    controls_.findings->applyTexts(texts);
}

void EntryListWindow::placeBelowTextBox(QWidget* pane)
{
    textBoxes_->addWidget(pane);
}

// In a pane that scrolls, so that the user can make it as small as the other panes.
void EntryListWindow::placeBelowFindings(QWidget* pane)
{
    auto* scrolled = new QScrollArea(this);
    scrolled->setFrameShape(QFrame::NoFrame);
    scrolled->setWidgetResizable(true);
    scrolled->setWidget(pane);
    scrolled->setMinimumHeight(3 * fontMetrics().lineSpacing());
    // Added after the findings, as a further pane that showEvent counts among those sharing the
    // rest.
    panes_->addWidget(scrolled);
}

void EntryListWindow::focusFilter()
{
    controls_.filterField->setFocus(Qt::ShortcutFocusReason);
    // Selecting all lets what is typed next replace the old query.
    controls_.filterField->selectAll();
}

void EntryListWindow::applyFilter()
{
    const Controls& c = controls_;
    EntryFilterOptions options;
    options.query.matchCase = c.matchCase->isChecked();
    options.query.wholeText = c.wholeText->isChecked();
    options.query.regularExpression = c.regularExpression->isChecked();
    options.onlyChanged = c.onlyChanged->isChecked();
    options.onlySameAsReference = c.onlySame->isChecked();
    options.onlyWithFindings = c.onlyWithFindings->isChecked();
    options.onlyFemaleDiffers = c.onlyFemaleDiffers->isChecked();
    const QString typed = c.filterField->text();
    if (options.query.regularExpression) {
        // A regular expression is handed on as UTF-8 from the field, not in the code page.
        options.query.text = typed.toStdString();
    } else {
        options.query.text = fromQString(session_.codePage(), typed);
        // A character that the code page cannot hold is in no text; the "?" it became must not be
        // looked for. A NUL is in no text either, so the query then matches nothing.
        if (toQString(session_.codePage(), options.query.text) != typed)
            options.query.text.push_back('\0');
    }
    std::optional<QueryError> error;
    {
        FlagScope following(following_);
        error = model_->setFilter(options);
    }
    // On an error the line names the message and the offset in the pattern, and the rows stay as
    // the last valid query left them.
    c.errorLine->setVisible(error.has_value());
    if (error)
        c.errorLine->setText(text(ToolText::PatternError)
                                 .arg(QString::fromStdString(error->message), QString::number(error->offset)));
    followMainWindow();
    showFigures();
}

std::optional<std::uint32_t> EntryListWindow::toDo(Direction direction) const
{
    const std::optional<std::uint32_t> shown = session_.shownEntry();
    const int rows = model_->rowCount();
    // The first row after the shown entry's place in the list, or the last before it.
    int row = shown ? model_->rowAtOrAfter(*shown) : 0;
    if (direction == Direction::Forward) {
        // The shown entry's own row is passed over, so that Forward never gives the entry already
        // shown.
        if (shown && row < rows && model_->entryAt(row) == *shown)
            ++row;
        for (; row < rows; ++row)
            if (isToDo(model_->entryAt(row)))
                return model_->entryAt(row);
    } else {
        // Backward starts from the row before, which is the row before the shown entry whether or
        // not that entry is listed.
        for (--row; row >= 0; --row)
            if (isToDo(model_->entryAt(row)))
                return model_->entryAt(row);
    }
    return std::nullopt;
}

bool EntryListWindow::isToDo(std::uint32_t entry) const
{
    const ReferenceComparison* comparison = session_.referenceComparison();
    // An entry is still to do while it reads as the reference or any check finds something in it.
    return (comparison && comparison->isSame(entry)) || !findings_->of(entry).empty();
}

void EntryListWindow::chooseRow(int row, bool edit)
{
    // A row outside the list, as row 0 of an empty list, chooses nothing.
    if (row >= 0 && row < model_->rowCount())
        choose_(model_->entryAt(row), edit);
}

void EntryListWindow::chooseFromField()
{
    // The selected row, or the first when none is.
    const QModelIndex current = controls_.list->currentIndex();
    chooseRow(current.isValid() ? current.row() : 0, true);
}

bool EntryListWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == controls_.filterField && event->type() == QEvent::KeyPress) {
        // Up and Down in the field move through the list, so that the hands stay on the keys.
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The list gets the same key event and moves its current row, which chooses that row
            // through currentRowChanged; returning true keeps the field from handling the key.
            QApplication::sendEvent(controls_.list, event);
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void EntryListWindow::entryShown()
{
    // The list's current row moves first, then the panes show the new entry.
    followMainWindow();
    showReferenceText();
    showLoadedText();
    showFindings();
}

void EntryListWindow::entryChanged(std::uint32_t entry)
{
    // Only this entry is checked again, before the model tests it, so that "only with findings"
    // sees its new findings.
    findings_->checkEntry(entry);
    {
        FlagScope following(following_);
        model_->entryChanged(entry);
    }
    followMainWindow();
    // The panes are renewed only for the shown entry; the figures for any entry, since its change
    // can change the counts.
    if (entry == session_.shownEntry()) {
        showLoadedText();
        showFindings();
    }
    showFigures();
}

void EntryListWindow::tableChanged(TableChange change)
{
    // A load may be of another table, whose dismissals are its own, with or without a female table.
    // New findings list the rows again; a change of marks alone lists them again by the filter held.
    if (change == TableChange::Texts) {
        // The columns and options follow the female table before the findings are made, since a
        // load may bring or take away a female table.
        followFemaleTable();
        replaceFindings();
    } else {
        FlagScope following(following_);
        model_->refilter();
    }
    followMainWindow();
    if (change == TableChange::Texts) {
        showReferenceText();
        // After a load the loaded text is new, so the pane is filled again even for the same
        // entry.
        loadedPaneEntry_.reset();
        showLoadedText();
        showFindings();
    }
    showFigures();
}

void EntryListWindow::followMainWindow()
{
    const std::optional<std::uint32_t> shown = session_.shownEntry();
    const int row = shown ? model_->rowOf(*shown) : -1;
    QTableView* list = controls_.list;
    // Nothing is done when the current row already is the shown entry's, or when there is none and
    // the entry is not listed.
    if (list->currentIndex().isValid() ? list->currentIndex().row() == row : row < 0)
        return;
    FlagScope following(following_);
    if (row < 0) {
        // When the shown entry is not listed, no row stays current or selected.
        list->selectionModel()->clear();
        return;
    }
    const QModelIndex index = model_->index(row, EntryListModel::TextColumn);
    // The row becomes current and the only one selected, and the list scrolls to it, all under
    // following_.
    list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->scrollTo(index);
}

void EntryListWindow::followFemaleTable()
{
    const bool held = session_.femaleTable() != nullptr;
    controls_.list->setColumnHidden(EntryListModel::FemaleColumn, !held);
    controls_.onlyFemaleDiffers->setVisible(held);
    // Without a female table the option is turned off, and unchecking it filters again.
    if (!held)
        controls_.onlyFemaleDiffers->setChecked(false);
}

void EntryListWindow::showReferenceText()
{
    const std::optional<std::uint32_t> shown = session_.shownEntry();
    const ReferenceTable* reference = session_.reference();
    const std::optional<std::string_view> referenceText =
        reference && shown ? reference->shownText(*shown) : std::nullopt;
    // The pane is emptied when no reference is open, no entry is shown or the reference has no
    // text for it.
    if (referenceText)
        controls_.referencePane->setPlainText(textBoxText(reference->codePage(), *referenceText));
    else
        controls_.referencePane->clear();
}

void EntryListWindow::showLoadedText()
{
    const std::optional<std::uint32_t> shown = session_.shownEntry();
    // The text as loaded is shown only while it differs from the text in the table now.
    const bool changed = shown && session_.loadedText(*shown) != session_.table().textBytes(*shown);
    const Controls& c = controls_;
    for (QWidget* part : std::initializer_list<QWidget*> {c.loadedLabel, c.loadedPane, c.revertShown})
        part->setVisible(changed);
    // A text as loaded stays as it is until the next load, so typing does not fill the pane again.
    const std::optional<std::uint32_t> loaded = changed ? shown : std::nullopt;
    // The pane is filled only when another entry's loaded text is to be shown: typing in entry 5
    // keeps loadedPaneEntry_ at 5 and leaves the pane as it was.
    if (loaded && loaded != loadedPaneEntry_)
        c.loadedPane->setPlainText(textBoxText(session_.codePage(), session_.loadedText(*shown)));
    loadedPaneEntry_ = loaded;
}

void EntryListWindow::revertSelectedRows()
{
    std::vector<std::uint32_t> entries;
    // One number for each selected row; with no row selected, revert_ is given an empty list.
    for (const QModelIndex& row : controls_.list->selectionModel()->selectedRows())
        entries.push_back(model_->entryAt(row.row()));
    revert_(entries);
}

void EntryListWindow::showFigures()
{
    // The shown rows and the changed entries always; with a reference, also how many entries
    // differ of all entries, and the share translated.
    QString figures = text(ToolText::ShownFigure).arg(figure(static_cast<std::uint32_t>(model_->rowCount()))) +
                      QStringLiteral(" \u00B7 ") + text(ToolText::ChangedFigure).arg(figure(session_.changedEntryCount()));
    if (const ReferenceComparison* comparison = session_.referenceComparison())
        figures += QStringLiteral(" \u00B7 ") + text(ToolText::DifferFigure)
                                                    .arg(figure(comparison->differingCount()),
                                                         figure(session_.table().EntryCount()))
                 + QStringLiteral(" \u00B7 ") + text(ToolText::TranslatedFigure).arg(translatedShare(session_.table(), *comparison));
    controls_.figures->setText(figures);
}

} // namespace tw
