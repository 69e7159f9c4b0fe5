#pragma once

#include "check/TableFindings.h"
#include "session/SessionListener.h"
#include "session/TableSession.h"
#include "window/EntryListModel.h"
#include "window/EntryTextBox.h"
#include "window/FindingsPane.h"
#include "window/ToolTexts.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class QAction;
class QCheckBox;
class QPushButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QTableView;

namespace tw {

// The entry list: a window of its own beside the main one, listing every entry that passes its
// filter, with the reference table's text beside each, whether its female text differs and the
// checks that find something in it, and, below, the panes of the entry the main window shows: its
// reference text beside a text box for its text (and the panes of other views, such as the female
// text), its findings and its fields, in splitters the user can arrange, so that a translator can
// work in this window alone. It follows the session through its listener and never writes into it:
// choosing a row asks the main window to show that entry, and the text typed goes to the main
// window, which stores it.
class EntryListWindow : public QWidget, private SessionListener {
public:
    // Shows an entry in the main window; `edit` when the user goes on to type into its text.
    using ChooseEntry = std::function<void(std::uint32_t entry, bool edit)>;
    // Gives the entries their texts as loaded, through the main window.
    using RevertEntries = std::function<void(std::span<const std::uint32_t> entries)>;
    // Runs a handler of this window so that no exception leaves it unseen.
    using Guard = std::function<void(const std::function<void()>& handler)>;
    // Callbacks into the main window, which changes the session.
    struct Actions {
        ChooseEntry choose;
        RevertEntries revert;
        EntryTextBox::StoreText storeText; // the text box's text as the shown entry's text
        Guard guarded;
    };

    EntryListWindow(QWidget* mainWindow, const TableSession& session, Actions actions);
    // The size the window has until the user gives it another.
    static constexpr QSize DefaultSize {760, 820};
    ~EntryListWindow() override;

    struct Controls {
        QLineEdit* filterField;
        QLabel* errorLine;
        QCheckBox* matchCase;
        QCheckBox* wholeText;
        QCheckBox* regularExpression;
        QCheckBox* onlyChanged;
        QCheckBox* onlySame;
        QCheckBox* onlyFemaleDiffers; // there while the session holds a female table
        QTableView* list;
        QAction* revertRows; // the list's context menu: the selected rows
        QLabel* referenceLabel;
        QPlainTextEdit* referencePane;
        QLabel* loadedLabel;
        QPlainTextEdit* loadedPane; // shown for a changed entry only
        QPushButton* revertShown;
        QLabel* textLabel;
        EntryTextBox* textBox; // the shown entry's text, stored as the main text box stores it
        QLabel* figures;
        QCheckBox* onlyWithFindings;
        QCheckBox* checkUntranslated;
        FindingsPane* findings;
    };
    const Controls& controls() const { return controls_; }
    const EntryListModel& model() const { return *model_; }

    void applyTexts(const ToolTexts& texts);
    // What the checks use beside the tables: the dictionary of the spelling check (none: no
    // spelling check) and where dismissals are kept (none: nothing can be dismissed). Both must
    // outlive their use here: set them again before they go. Every entry is checked again.
    void setChecks(Spelling* spelling, DismissedFindings* dismissed);
    // Checks every entry again, after the dictionary learned a word.
    void checkAgain();
    // Puts a pane of another view below the text box, beside the reference text.
    void placeBelowTextBox(QWidget* pane);
    // Puts a pane of another view below the findings.
    void placeBelowFindings(QWidget* pane);
    // The heights and widths of the panes as the user arranged them, as "a,b,c,d;e,f;g,h": the
    // list, the text panes, the findings and the panes below them from top to bottom, then the
    // reference and the texts, then the text boxes from top to bottom. None until the window was
    // shown: the panes have no sizes before.
    std::optional<std::string> paneSizes() const;
    // Arranges the panes so; sizes that do not fit the panes are left aside.
    void setPaneSizes(std::string_view sizes);
    // Puts the focus into the filter field with its text all selected.
    void focusFilter();

    enum class Direction { Forward, Backward };
    // The next entry left to do after the shown one (before it, going backward) in the list's
    // order: one whose text still reads as the reference's, or that has a finding. None when no
    // row beyond the shown entry is.
    std::optional<std::uint32_t> toDo(Direction direction) const;
    // "Check untranslated entries too": the checks also run on the texts that read as the
    // reference's. Every entry is checked again.
    bool checksUntranslated() const;
    void setChecksUntranslated(bool check);
    // Heard when the user turns the option on or off.
    void setOptionChanged(std::function<void()> changed) { optionChanged_ = std::move(changed); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void entryShown() override;
    void entryChanged(std::uint32_t entry) override;
    void tableChanged(TableChange change) override;
    void referenceChanged() override;

    void buildControls();
    QTableView* makeList();
    void layOutControls();
    QWidget* makeReferenceBox();
    QWidget* makeTextBoxPane();
    QWidget* makeFindingsBox();
    // The splitters in the order of paneSizes.
    std::array<QSplitter*, 3> splitters() const;
    void connectControls();
    void applyFilter();
    void chooseRow(int row, bool edit);
    void chooseFromField();
    // Selects the row of the entry the main window shows, or none when it is not listed.
    void followMainWindow();
    void showReferenceText();
    // The female column and filter, there only while the session holds a female table, so that the
    // list of a table without one stays as it was.
    void followFemaleTable();
    // The shown entry's text as loaded, while it differs from its text now.
    void showLoadedText();
    void revertSelectedRows();
    void showFigures();
    bool isToDo(std::uint32_t entry) const;
    QString text(ToolText key) const;
    void replaceFindings();
    // New findings of every entry, shown.
    void checkAgainAll();
    void showFindings();
    void dismiss(const Finding& finding);
    void applyFindingTexts();

    const TableSession& session_;
    ChooseEntry choose_;
    RevertEntries revert_;
    EntryTextBox::StoreText storeText_;
    Guard guarded_;
    std::function<void()> optionChanged_;
    Controls controls_ {};
    EntryListModel* model_;
    QSplitter* panes_ = nullptr;     // the list above the work panes, the findings and other views
    QSplitter* workPanes_ = nullptr; // the reference text beside the text boxes
    QSplitter* textBoxes_ = nullptr; // the text box above the panes of other views
    // Whether the panes have their sizes: as stored, or, at the first showing, the default one.
    bool panesSized_ = false;
    bool shownOnce_ = false;
    ToolTexts texts_;
    Spelling* spelling_ = nullptr;
    DismissedFindings* dismissed_ = nullptr;
    std::unique_ptr<TableFindings> findings_;
    // True while the list changes its rows or selection itself: a row that becomes current then
    // was not chosen by the user.
    bool following_ = false;
    // The entry whose text as loaded the pane holds; none while it is hidden.
    std::optional<std::uint32_t> loadedPaneEntry_;
};

} // namespace tw
