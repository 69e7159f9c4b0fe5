#pragma once

#include "base/Result.h"
#include "fileio/FileSystem.h"
#include "search/Search.h"
#include "session/ImportedChanges.h"
#include "session/ReferenceComparison.h"
#include "session/ReferenceTable.h"
#include "session/SessionListener.h"
#include "session/TableHistory.h"
#include "session/TableStep.h"
#include "talktable/TalkTable.h"
#include "text/CodePage.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// One talk table being edited, with everything that belongs to it: its folder and path, its code
// page, whether it has unsaved changes, the entry the user is at and the one shown, and the search
// state. A window (or a test, or the command line) drives it; it never shows anything itself, and
// every operation on files returns its Result. Texts are bytes in the session's code page.
class TableSession {
public:
    // Every file the session reads or writes goes through `files`.
    TableSession(FileSystem& files, const CodePage& codePage);

    const CodePage& codePage() const { return codePage_; }
    const TalkTable& table() const { return *table_; }

    // The folder of dialog.tlk with its trailing separator, as typed or stored; "0" means not set
    // and the empty text the current folder. It takes effect at the next load or save.
    const std::string& TlkFolder() const { return TlkFolder_; }
    void setTlkFolder(std::string folder) { TlkFolder_ = std::move(folder); }
    // The folder followed by "dialog.tlk", formed anew at every load and save.
    const std::string& TlkPath() const { return TlkPath_; }
    // From the next load on, the session edits the folder's dialogF.tlk as its table, alone, with
    // its own backup dialogF.bak (TlkPath then names it): a script's edit of the female table.
    void setFemaleTableAlone(bool alone) { femaleTableAlone_ = alone; }

    std::int32_t Modified() const { return Modified_; }
    std::uint32_t CurrentIndex() const { return CurrentIndex_; }
    // The entry whose text the text box shows and into which a change of it goes; none before an
    // entry was shown, or while the table has no entries. It moves to CurrentIndex only when an
    // entry is shown, never by parsing a number alone.
    std::optional<std::uint32_t> shownEntry() const { return shownEntry_; }
    // The last entry number, none while no table with entries is loaded.
    std::optional<std::uint32_t> lastEntry() const;

    const std::string& SearchText() const { return SearchText_; }
    std::uint32_t SearchStart() const { return SearchStart_; }
    std::int32_t SearchStage() const { return SearchStage_; }

    // Reads dialog.tlk from the folder, and dialogF.tlk beside it when the folder holds one. On
    // success the user is at entry 0 and it is shown (no entry for an empty table); on failure
    // everything is as it was. Modified is left as it was.
    Result LoadData();
    // Writes the tables that differ from their files: the table to dialog.tlk in the folder, the
    // previous file becoming dialog.bak, then the female table to dialogF.tlk (its backup
    // dialogF.bak); a table that does not differ is not written, so its backup stays. Either file
    // without a write permission bit is refused before anything is written. Success clears
    // Modified. When the first write fails nothing changes; when the second does, the reason says
    // so, the female table keeps its changes and Modified stays set.
    Result SaveData();
    // Whether the table, or the female table, differs from its file as last read or written there:
    // the history knows; a table to be written into another folder than its file's differs too.
    bool tableDiffers() const;
    bool femaleTableDiffers() const;
    // The files that a WRITE would replace and that are no longer what was read or last written
    // there (another program changed or replaced them since): their paths, for a question first.
    std::vector<std::string> filesChangedOnDisk();
    // Whether WRITE and Save PAT can be chosen now. WRITE: after a change or an import until a
    // WRITE succeeds or a load; Save PAT: after a change or an import until a patch export or a load.
    bool canWrite() const { return canWrite_; }
    bool canSavePatch() const { return canSavePatch_; }

    // The female table: the texts the game shows to a female character, held beside the table in
    // the same code page when the folder holds dialogF.tlk; null otherwise.
    const TalkTable* femaleTable() const { return femaleTable_.get(); }
    // A female table whose entry count differs from the table's is held but never changed, since
    // the game needs the two equal.
    bool femaleTableReadOnly() const { return femaleTableReadOnly_; }
    // What the last load found wrong with the female table (another entry count, or a file that
    // could not be read and so is not held); success otherwise, also when there is none.
    const Result& femaleTableLoad() const { return femaleTableLoad_; }
    // Whether the female text of the shown entry can change: a female table that is not read-only
    // holds the entry shown.
    bool canEditFemaleText() const;
    // Entry n's female text up to its first NUL, as the female text box shows it; empty when no
    // female table holds entry n.
    std::string_view femaleText(std::uint32_t n) const;
    // Stores the female text box's text into the shown entry of the female table as storeShownText
    // does for the table: CR LF becoming LF, every other byte kept, the keystrokes of one visit one
    // step. False when the female text cannot change.
    bool storeShownFemaleText(std::string_view textBoxText);
    // Gives the shown entry's female text the bytes of its text, as one step. False when the female
    // text cannot change or already reads so.
    bool femaleTextSameAsMale();
    // Whether femaleTextSameAsMale would change anything.
    bool canMakeFemaleTextSameAsMale() const;

    // The reference table: another table beside this one, to translate from and compare with, which
    // stays open across loads; null while none is open. Setting one replaces the one before and null
    // closes it; listeners hear of either.
    void setReference(std::unique_ptr<ReferenceTable> reference);
    const ReferenceTable* reference() const { return reference_.get(); }
    // Which entries read the same as the reference, kept up to date through every change of the
    // table; null while no reference is open.
    const ReferenceComparison* referenceComparison() const { return comparison_.get(); }

    // Stores the text box's text into the shown entry, each CR LF becoming LF; does nothing when no
    // entry is shown. True when it was stored (the table then has unsaved changes).
    bool storeShownText(std::string_view textBoxText);
    // The text of entry n up to its first NUL, as the text box and the search see it.
    std::string_view shownText(std::uint32_t n) const { return table_->shownText(n); }

    // Parses the reference number box's text into CurrentIndex, clamped to the last entry. Gives
    // the text the box must then hold when it differs from what was typed ("0" for something that
    // is not a number, the last entry's number for one beyond it).
    std::optional<std::string> parseReferenceNumber(std::string_view typed);
    // Shows CurrentIndex (JUMP); false when there is no such entry.
    bool showCurrentEntry();
    // Makes entry n current and shows it, as a search match does; false (nothing changes) when
    // there is no such entry.
    bool goToEntry(std::uint32_t n);

    // Search: a new query, scanned from the current entry at the narrowest stage.
    void startSearch(std::string query);
    // Search Next: the same query, from the entry after the current one at the last match's stage.
    void continueSearch();
    // Scans from SearchStart at the stages that SearchStage lets run. The entry found becomes
    // current and shown and its stage is kept; nothing changes when none is found.
    std::optional<std::uint32_t> SearchString();

    // Writes every marked entry to the patch file at `path` (a file system path) and clears the
    // marks; a failure changes nothing.
    Result exportPatch(const std::string& path);
    // Applies what a reader or a tool gives, as one step of the history: the texts, female texts
    // and fields that differ from the entries' own (each entry named at most once in each list),
    // marking the entries whose text changed; Modified is set when anything changed. Female texts
    // are refused without a female table that can change. Either way the user is at entry 0
    // afterwards, as after a load; a refusal or running out of memory changes nothing.
    Result importChanges(ImportedChanges changes, ImportCounts* counted = nullptr);
    // Reads the patch file at `path` whole into the table and marks every entry it names, changed
    // or not; Modified is left as it was. A refused file changes nothing.
    Result importPatch(const std::string& path, ImportCounts* counted = nullptr);
    // The same for a patch file's contents read elsewhere (standard input); `where` names them.
    Result importPatchContents(std::string contents, const std::string& where, ImportCounts* counted = nullptr);
    // The same for a PO file, through importChanges: every message with a translation gives its
    // entry that text, converted into the session's code page; messages for the female table
    // ("N/female") give it theirs in the same step.
    Result importPo(const std::string& path, ImportCounts* counted = nullptr);
    Result importPoContents(std::string_view contents, const std::string& where, ImportCounts* counted = nullptr);
    // The same for a spreadsheet (XLSX, CSV or TSV, as its name tells): the cells that differ from the
    // table, its female table and the sounds; `entries` (when given) is how many entries they touch.
    Result importSheet(const std::string& path, ImportCounts* counted = nullptr, std::size_t* entries = nullptr);

    // The history: every change above is a step of it. An undo takes the last step back, a redo
    // gives the last undone one again; either shows the entry that the step changed (the first
    // of several), as a search match does. Modified is then 0 when the table is back as it was
    // last read or written, 1 otherwise. A load starts a new history.
    bool canUndoChange() const { return history_.canUndo(); }
    bool canRedoChange() const { return history_.canRedo(); }
    std::optional<std::uint32_t> undoChange();
    std::optional<std::uint32_t> redoChange();
    // Gives each entry its text as the table was read, its mark cleared, as one step; entries that
    // are so already are left out. The number of entries that changed.
    std::size_t revertEntries(std::span<const std::uint32_t> entries);
    // Entry n's text as the table was read.
    std::string_view loadedText(std::uint32_t n) const { return table_->loadedText(n); }

    // Entries and their fields besides the text. Each change is a step of the history, sets
    // Modified and is heard as a change of its entry; adding or removing entries as a change of the
    // table, after which the first entry added (or the last one left) is shown.
    //
    // Whether storing a text or a sound also sets the flags text present, sound present and tokens
    // present as they say (off until set): for the text box, the fields panel and appended entries.
    bool flagsFollowEntry() const { return flagsFollowEntry_; }
    void setFlagsFollowEntry(bool follow);
    // Gives the shown entry these fields; edits of one entry that follow each other are one step,
    // as typing is. False when no entry is shown or the fields are as they were.
    bool editShownFields(const EntryFields& fields);
    // Gives entry n (an entry of the table) these fields and, when given, this text, exactly, as one
    // step. False when nothing changed.
    bool changeEntry(std::uint32_t n, const EntryFields& fields, std::optional<std::string_view> text);
    // Appends `count` entries without text or sound, flags 0. Refused, with nothing changed, when
    // no table is loaded or the table would pass MostEntries. A female table that is not read-only
    // gets the same entries in the same step.
    Result addEntries(std::uint32_t count);
    struct NewEntry {
        std::string text;  // bytes in the code page
        std::string sound; // a sound name, empty for none
    };
    // The same for entries with these texts and sounds, the patch mark set where a text is given;
    // the female table's new entries get the same texts, sounds and flags.
    Result appendEntries(std::span<const NewEntry> entries);
    // Removes the entries at the end that have no text bytes and no sound, never another, in both
    // tables: an entry whose female text or sound is not empty stays. How many.
    std::uint32_t removeEmptyTrailingEntries();

    // Whether entry n differs from the tables as read: its text, its female text or its fields.
    bool entryChanged(std::uint32_t n) const;
    // How many entries do.
    std::uint32_t changedEntryCount() const { return changedEntries_; }

    // A listener hears of every change from now on, until it is removed; it must be removed
    // before it goes away. Listening changes nothing in the session, so a view that may only read
    // it can listen.
    void addListener(SessionListener& listener) const;
    void removeListener(SessionListener& listener) const;

private:
    void moveTo(std::uint32_t n);
    Result atEntry0(Result imported);
    Result importWithMarks(ImportedChanges changes, ImportMarks marks, ImportCounts* counted);
    Result endImport(Result imported);
    // The path of the table that a load or a WRITE would use now, as the file system names it.
    std::string askedTablePath() const;
    // Gives the step to the tables and records it in the history; what its texts and fields changed.
    ImportCounts applyStep(TableStep step);
    // Another change of the tables (or of what WRITE and Save PAT can do) is told to the listeners.
    void changed(bool writable, bool patchable);
    void stateChanged();
    // What the files of the tables were when last read or written, to tell another program's change.
    void rememberFiles();
    // Gives the shown entry's female text these bytes; the step that holds what it replaced.
    TableStep giveFemaleText(std::string_view bytes);
    void femaleTextChanged();
    std::optional<std::uint32_t> stepTaken(const TableStep& step);
    // Adds `count` entries with what `step` gives them besides, when the table can take them.
    Result addEntriesWith(std::uint32_t count, TableStep step);
    // Gives a step that adds or removes entries to the table and the history, and shows `shown`.
    void giveEntryCountStep(TableStep step, std::uint32_t shown);
    // Whether the female table takes the changes of the entry count: there and not read-only.
    bool femaleTableFollows() const { return femaleTable_ && !femaleTableReadOnly_; }
    void followFlags(std::uint32_t entry);
    void tellEntryChanged(std::uint32_t entry);
    void entriesChanged(const std::vector<std::uint32_t>& entries);
    void tableChanged(TableChange change);
    void countChangedEntries();
    void followChangedEntry(std::uint32_t entry);
    std::string fileSystemTablePath();
    std::string fileSystemFemaleTablePath() const;
    void loadFemaleTable();

    FileSystem& files_;
    const CodePage& codePage_;
    std::unique_ptr<TalkTable> table_;
    std::unique_ptr<TalkTable> femaleTable_;
    bool femaleTableReadOnly_ = false;
    bool femaleTableAlone_ = false;
    // Where each table was last read or written, and what its file was then.
    std::string tableFile_;
    std::string femaleTableFile_;
    FileStatus tableFileState_;
    FileStatus femaleTableFileState_;
    bool canWrite_ = true; // as the window is built, before any load
    bool canSavePatch_ = false;
    std::vector<bool> changedEntry_; // entryChanged(n), kept with every change
    Result femaleTableLoad_ = Result::success();
    std::string TlkFolder_ = "0";
    std::string TlkPath_;
    std::int32_t Modified_ = 0;
    std::uint32_t CurrentIndex_ = 0;
    std::optional<std::uint32_t> shownEntry_;
    std::string SearchText_;
    std::uint32_t SearchStart_ = 0;
    std::int32_t SearchStage_ = 0;
    std::uint32_t changedEntries_ = 0;
    TableHistory history_;
    bool flagsFollowEntry_ = false;
    std::unique_ptr<ReferenceTable> reference_;
    std::unique_ptr<ReferenceComparison> comparison_;
    mutable std::vector<SessionListener*> listeners_;
};

} // namespace tw
