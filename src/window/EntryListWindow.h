#pragma once

#include "check/TableFindings.h"
#include "session/SessionListener.h"
#include "session/TableSession.h"
#include "window/EntryListModel.h"
#include "window/FindingsPane.h"
#include "window/ToolTexts.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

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
// checks that find something in it, and, below, the reference text and the findings of the entry
// the main window shows. It follows the session through its listener and never writes into it:
// choosing a row asks the main window to show that entry.
class EntryListWindow : public QWidget, private SessionListener {
public:
    // Shows an entry in the main window; `edit` when the user goes on to type into its text.
    using ChooseEntry = std::function<void(std::uint32_t entry, bool edit)>;
    // Gives the entries their texts as loaded, through the main window.
    using RevertEntries = std::function<void(std::span<const std::uint32_t> entries)>;
    // Runs a handler of this window so that no exception leaves it unseen.
    using Guard = std::function<void(const std::function<void()>& handler)>;

    EntryListWindow(QWidget* mainWindow, const TableSession& session, ChooseEntry choose, RevertEntries revert,
                    Guard guarded);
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
        QLabel* figures;
        QCheckBox* onlyWithFindings;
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
    // Puts a panel of another view below the list and its panes, above the figures.
    void placeBelowPanes(QWidget* panel);
    // Puts a pane of another view among the panes below the list, after the reference text.
    void placeAmongPanes(QWidget* pane);
    // Puts the focus into the filter field with its text all selected.
    void focusFilter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void entryShown() override;
    void entryChanged(std::uint32_t entry) override;
    void tableChanged(TableChange change) override;
    void referenceChanged() override;

    void buildControls();
    QTableView* makeList();
    void layOutControls();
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
    QString text(ToolText key) const;
    void replaceFindings();
    void showFindings();
    void dismiss(const Finding& finding);
    void applyFindingTexts();
    std::string tablePath() const;

    const TableSession& session_;
    ChooseEntry choose_;
    RevertEntries revert_;
    Guard guarded_;
    Controls controls_ {};
    EntryListModel* model_;
    QSplitter* panes_ = nullptr;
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
