#pragma once

#include "check/DismissedFindings.h"
#include "check/TableStatistics.h"
#include "settings/IniFile.h"
#include "window/EntryFieldsPanel.h"
#include "window/EntryListWindow.h"
#include "window/FemaleTextPanel.h"
#include "window/SessionCommands.h"
#include "window/LanguageTable.h"
#include "session/TableSession.h"
#include "settings/MessageTexts.h"
#include "settings/ToolOptions.h"
#include "text/CodePage.h"
#include "window/Prompts.h"
#include "window/TextBoxSpelling.h"
#include "window/ToolTexts.h"
#include "window/WindowEnvironment.h"

#include "ui_Unit1.h"

#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

class QActionGroup;
class QMenu;

namespace tw {

// The choice of interface language that the settings carry between runs.
struct LanguageChoice {
    std::string LanguageFile = "0"; // the active language file, "0" for none
    std::int32_t LanguageNumber = 0; // 0 English, 1 Japanese; other values are carried along
};

// The main window. Its creation runs the start-up: settings, registry, language, the table.
//
// Its controls keep their designed names (resources/Unit1.ui), which say little by themselves:
//
//   Edit2        the reference number box: the number of the entry to show (Enter jumps)
//   Button3      JUMP: shows the entry whose number Edit2 holds
//   Label3       the range label beside it: "0 - <last entry number>"
//   Memo1        the text box: the shown entry's text, stored into the table as it is typed
//   Button1      WRITE: writes the whole table back to dialog.tlk, keeping dialog.bak
//   Button2      RELOAD: reads dialog.tlk again
//   Label1       the caption of Edit2 ("Reference Number")
//   Label2       the caption of Memo1 ("String Data")
//   ToolBar1     the tool bar; ToolButton1-3 Open PAT, Save PAT, Exit; 5-7 Copy, Cut, Paste;
//                9-10 Search, Search Next; 12 Setting; ToolButton4, 8 and 11 are separators
//   StatusBar1   the status bar along the bottom edge; nothing writes into it
//   MainMenu1    the menu bar with File1, Edit1, Language1 and Tools1; an action named after its
//                command (FileOpen1, EditSearch, LangEng, ...) runs it, and the menu entry of the
//                same command (OpenPAT1, Search1, English1, ...) is bound to it in bindCommands
class MainWindow : public QMainWindow {
public:
    MainWindow(const WindowEnvironment& environment, Prompts& prompts);
    ~MainWindow() override;

    // The table that the window edits, with its folder, current entry and search state.
    TableSession& session() { return session_; }
    const Ui::TForm1& controls() const { return ui_; }
    LanguageChoice& language() { return language_; }
    const tw::MessageTexts& MessageTexts() const { return MessageTexts_; }
    // 1 while the program itself puts a text into the text box, whose changes are then not stored.
    std::int32_t TextLoading() const { return TextLoading_; }

    // The window's outer size: its client area plus the designed frame (borders, title and menu
    // bar), so that stored bounds mean the same whatever frame a desktop draws.
    int outerWidth() const;
    int outerHeight() const;
    void setOuterWidth(int width);
    void setOuterHeight(int height);

    void layOutControls();
    void exitRequested();
    void readReferenceNumber();
    void jumpToEntry();
    void storeTypedText();
    void writeTables();
    void reloadTables();
    void exportPatchFile();
    void importPatchFile();
    void searchPrompt();
    void searchNextEntry();
    void askTableFolder();
    void chooseTextFont();
    void useEnglish();
    void useJapanese();
    void openEntryList();
    void editFemaleText();
    void chooseReferenceTable();
    void closeReferenceTable();
    void exportPoFile();
    void importPoFile();
    void exportSpreadsheet();
    void importSpreadsheet();
    void showStatistics();
    void undoTableChange();
    void redoTableChange();
    void askAndAddEntries();
    void removeTrailingEmptyEntries();
    void showNextToDo();
    void showPreviousToDo();

    // Tools > Next to Do (Alt+Down) and Previous to Do (Alt+Up), which work in the entry list too.
    QAction* nextToDoCommand() const { return nextToDo_; }
    QAction* previousToDoCommand() const { return previousToDo_; }

    // The entry list, made at its first use; none before.
    EntryListWindow* entryList() const { return entryList_.get(); }
    // Tools > Spelling Language, whose entries are named "SpellingNone" and "Spelling_<language>".
    QMenu* spellingMenu() const { return spellingMenu_; }
    // The shown entry's fields below the entry list's panes; none before the list is made.
    EntryFieldsPanel* fieldsPanel() const { return fieldsPanel_; }
    // The shown entry's female text among the entry list's panes; none before the list is made.
    FemaleTextPanel* femalePanel() const { return femalePanel_; }

    void LoadData();
    // True when the table was written; a failure is reported and leaves Modified as it was.
    bool SaveData();
    void SetLang();
    // Shows the entry that a search found, or reports that it found none.
    void SearchString();

    static constexpr const char* EmptyHintProperty = "emptyHint";
    static constexpr int FrameWidth = 8;
    static constexpr int FrameHeight = 46;
    // The part of the designed frame above the menu bar, by which the window is grabbed.
    static constexpr int TitleBarHeight = 23;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindCommands();
    void bindControls();
    void runCreationSequence();
    void readFolderAndLanguage(const IniFile& settings);
    void lookUpGameFolder();
    void readFontAndBounds(const IniFile& settings);
    void keepTitleBarOnAScreen();
    bool answerCloseRequest();
    void writeSettings();

    EntryListWindow& ensureEntryList();
    void showEntryList();
    void placeEntryList(EntryListWindow& list);
    // The entry list's text box and the keys to the work left (MainWindowWorkbench.cpp).
    void buildToDoCommands();
    void storeListText(std::string_view text);
    // The list's text boxes underlined by this dictionary, as the text box is.
    void underlineInList(Spelling* spelling);
    void showToDo(EntryListWindow::Direction direction);
    void chooseEntryFromList(std::uint32_t entry, bool edit);
    void revertEntries(std::span<const std::uint32_t> entries);
    void historyStepTaken();
    // Entries and their fields (MainWindowEntries.cpp).
    void attachFieldsPanel(EntryListWindow& list);
    void editShownFields(const EntryFields& fields);
    void setFlagsFollow(bool follow);
    // The female text (MainWindowFemale.cpp).
    void attachFemalePanel(EntryListWindow& list);
    void fitListTextBoxFonts();
    void storeFemaleText(std::string_view text);
    void femaleTextSameAsMale();
    void followFemaleTable();
    // The range label, the text box and WRITE after entries were added or removed.
    void followEntryCount();
    void showEntryRange();
    bool openReferenceTable(const std::string& path, CodePageId codePage);
    void restoreTools(const IniFile& settings);
    ToolOptions toolOptions() const;
    void applyToolTexts();
    void applyListTexts();
    QString text(ToolText key) const;

    void buildSpelling();
    void chooseSpellingLanguage(const std::string& language);
    void checkSpellingChoice();
    void applySpellingTexts();

    bool keyInReferenceNumber(int key);
    // Puts what the session shows into the boxes: its current entry's number into the reference
    // number box, and the shown entry's text into the text box.
    void showCurrentEntry();
    // Runs a patch or PO import under the busy notice and shows entry 0, whether or not the file was
    // taken; then reports a refusal under `failureHeadline`. True when the file was taken.
    bool importIntoTable(const std::function<Result()>& import, ToolText failureHeadline);
    const TalkTable* changeableFemaleTable() const;
    QString statisticsText(const TextStatistics& statistics, ToolText heading) const;
    void showEntryText();
    QString rangeCaption() const;
    void followFocus(QWidget* now);
    void updateEditCommands();
    enum class EditCommand { Copy, Cut, Paste };
    void runEditCommand(EditCommand command);

    void applyLanguageRow(const LanguageRow& row, const std::string& value);
    void switchLanguage(QAction* chosen, QAction* other, std::int32_t number, const char* fileName);
    void setWindowFace(const QString& face);
    void fitLabels();
    void setTextBoxSize(int points);

    QString text(std::string_view bytes) const;
    QString message(MessageKey key) const;
    std::string bytes(const QString& text) const;
    std::string fileSystemPath(const std::string& path) const;
    // Reports a failure with its headline, or with the NotFound message for the load and the save
    // of dialog.tlk, and its reason in the box's text. True when the operation succeeded.
    bool reported(const Result& result, std::optional<ToolText> headline = std::nullopt);
    void reportFemaleTableLoad();
    // Runs a handler so that no exception leaves it unseen: it is shown in the standard error box.
    void guarded(const std::function<void()>& handler);

    Ui::TForm1 ui_;
    WindowEnvironment environment_;
    const CodePage& codePage_;
    Prompts& prompts_;
    TableSession session_;
    LanguageChoice language_;
    tw::MessageTexts MessageTexts_;
    std::int32_t TextLoading_ = 0;
    // Kept from the clipboard's change signal: asking the clipboard itself can mean a round trip
    // to the display server, too slow for every change of a selection.
    bool clipboardHasText_ = false;
    // The edit box (Edit2 or Memo1) that had the focus last, on which Copy, Cut and Paste act; none
    // when the focus went to another control of the window.
    QWidget* editBox_ = nullptr;
    ToolTexts ToolTexts_;
    // The section Tools of the settings: as read at start, and whether it is to be written at close
    // (it was there, or the tools were used in this run).
    ToolOptions storedTools_;
    bool toolsUsed_ = false;
    bool listOpensWithWindow_ = false;
    // Whether the list has a place: its stored bounds, or beside the window once it was first shown.
    bool listPlaced_ = false;
    std::unique_ptr<TextBoxSpelling> textBoxSpelling_;
    QMenu* spellingMenu_ = nullptr;
    QAction* nextToDo_ = nullptr;
    QAction* previousToDo_ = nullptr;
    QActionGroup* spellingChoices_ = nullptr;
    DismissedFindings dismissedFindings_;
    // Declared after the session they listen to (and the list after the spelling and dismissals it
    // uses), so that they go first.
    std::unique_ptr<SessionCommands> sessionCommands_;
    std::unique_ptr<EntryListWindow> entryList_;
    EntryFieldsPanel* fieldsPanel_ = nullptr; // a child of the entry list
    FemaleTextPanel* femalePanel_ = nullptr; // a child of the entry list
};

} // namespace tw
