/*
 * Runs one editing session over a table and its optional female table: loading and writing the
 * files, showing and storing entries, searching, importing changes, undo and redo, and telling
 * listeners. Changes other than keystrokes into an open typing step are given to the tables as
 * TableSteps and recorded in history_, which then decides whether each table differs from its
 * file. After a change, the changed-entry flags and the reference comparison are brought up to
 * date before listeners hear of it. canWrite_ and canSavePatch_ are set through changed() or
 * endImport.
 */
#include "session/TableSession.h"

#include "exchange/PoImport.h"
#include "exchange/SheetImport.h"
#include "fileio/NameIgnoringCase.h"
#include "fileio/WholeFile.h"
#include "patch/PatchFile.h"
#include "session/FemaleTableFile.h"
#include "talktable/TableFiles.h"
#include "talktable/TalkTableFile.h"
#include "text/IntegerText.h"
#include "text/LineBreaks.h"
#include "base/LittleEndian.h"

#include <algorithm>
#include <cerrno>
#include <new>

namespace tw {
namespace {

// A patch's changes: its records, whose texts lie in the patch's bytes.
ImportedChanges importedFrom(PatchChanges& patch)
{
    ImportedChanges changes;
    changes.texts = std::move(patch.records);
    changes.textBlock = std::move(patch.bytes);
    return changes;
}

// The same file: another program that wrote it or put another file in its place changes these.
bool sameFileVersion(const FileStatus& a, const FileStatus& b)
{
    // A differing device, file number, size or modification time means that the file was rewritten
    // or replaced since its status was remembered.
    return a.exists == b.exists && a.device == b.device && a.fileNumber == b.fileNumber && a.size == b.size &&
           a.modifiedNanoseconds == b.modifiedNanoseconds;
}

// The status of the file that `path` names, through symbolic links; none when it cannot be opened.
FileStatus fileStatusOf(FileSystem& files, const std::string& path)
{
    FileStatus status;
    FileSystem::Handle handle = 0;
    // A file that cannot be opened, or whose status cannot be read, gives a default FileStatus.
    if (files.openForReading(path, handle) == 0) {
        if (files.statusOfOpen(handle, status) != 0)
            status = FileStatus();
        (void)files.close(handle);
    }
    return status;
}

// A file that its owner made read-only is not replaced, even where its folder could be written.
Result refuseReadOnly(FileSystem& files, const std::string& path)
{
    const FileStatus status = fileStatusOf(files, path);
    // 0222 masks the write bits of owner, group and others, and the file is refused only when none
    // of them is set: mode 0444 is refused, 0644 is not.
    if (status.exists && (status.mode & 0222) == 0)
        return Result::systemFailure(EACCES, "\"" + path + "\" is read-only (it has no write permission), so it was not replaced.");
    return Result::success();
}

// Drops the changes that would give an entry what it holds already.
void keepDiffering(std::vector<TextChange>& changes, const TalkTable& table)
{
    std::erase_if(changes, [&table](const TextChange& change) {
        // A change without text bytes (null data) is kept; one whose bytes, at the little-endian
        // length it records, equal the entry's held bytes goes.
        return change.TextBytes.data() && table.textBytes(change.EntryNumber) ==
                                              std::string_view(change.TextBytes.data(), readLittleEndian32(change.TextLength));
    });
}

void keepDiffering(std::vector<FieldChange>& changes, const TalkTable& table)
{
    std::erase_if(changes, [&table](const FieldChange& change) { return table.fields(change.EntryNumber) == change.Fields; });
}

bool namesEntriesOf(const std::vector<TextChange>& texts, const std::vector<FieldChange>& fields, std::uint32_t count)
{
    // Every change must name an entry below count; empty lists pass.
    return std::all_of(texts.begin(), texts.end(), [count](const TextChange& c) { return c.EntryNumber < count; }) &&
           std::all_of(fields.begin(), fields.end(), [count](const FieldChange& c) { return c.EntryNumber < count; });
}

std::vector<std::uint32_t> entriesOf(const std::vector<TextChange>& changes)
{
    std::vector<std::uint32_t> entries;
    entries.reserve(changes.size());
    for (const TextChange& change : changes)
        entries.push_back(change.EntryNumber);
    return entries;
}

} // namespace

TableSession::TableSession(FileSystem& files, const CodePage& codePage)
    : files_(files), codePage_(codePage), table_(std::make_unique<TalkTable>())
{
}

std::optional<std::uint32_t> TableSession::lastEntry() const
{
    if (table_->EntryCount() == 0)
        return std::nullopt;
    return table_->EntryCount() - 1;
}

std::string TableSession::fileSystemTablePath()
{
    // Also sets TlkPath_, the path that messages name, to the female table's name when the female
    // table is edited alone.
    TlkPath_ = femaleTableAlone_ ? TlkFolder_ + std::string(FemaleTableName) : TlkFolder_ + "dialog.tlk";
    return codePage_.toFileSystem(TlkPath_);
}

std::string TableSession::fileSystemFemaleTablePath() const
{
    return codePage_.toFileSystem(TlkFolder_ + std::string(FemaleTableName));
}

Result TableSession::LoadData()
{
    // The file is looked up whatever the letter case of its name.
    const Result read = readTalkTable(files_, findIgnoringCase(files_, fileSystemTablePath()), *table_);
    // A load that fails leaves WRITE and Save PAT as disabled as one that succeeds.
    canWrite_ = canSavePatch_ = false;
    if (!read.ok()) {
        stateChanged();
        return read;
    }
    // The female table is read after the table, since its entry count is checked against the
    // table's. The history is cleared and the files are remembered before listeners hear of the
    // new texts.
    loadFemaleTable();
    history_.clear();
    rememberFiles();
    tableChanged(TableChange::Texts);
    moveTo(0);
    stateChanged();
    return Result::success();
}

void TableSession::rememberFiles()
{
    // Remembers the path asked for and the status of the file found, so that tableDiffers notices
    // a changed folder and filesChangedOnDisk notices another program's write.
    tableFile_ = fileSystemTablePath();
    tableFileState_ = fileStatusOf(files_, findIgnoringCase(files_, tableFile_));
    femaleTableFile_ = femaleTable_ ? fileSystemFemaleTablePath() : std::string();
    femaleTableFileState_ = femaleTable_ ? fileStatusOf(files_, findIgnoringCase(files_, femaleTableFile_)) : FileStatus();
}

// A female table that cannot be read is reported and not held, so that the table can still be
// edited and a WRITE never replaces the female file with something else. Edited alone, the female
// table is the table and has no partner.
void TableSession::loadFemaleTable()
{
    FemaleTableFile female =
        femaleTableAlone_ ? FemaleTableFile {} : readFemaleTable(files_, fileSystemFemaleTablePath(), *table_, TlkPath_);
    femaleTable_ = std::move(female.table);
    femaleTableReadOnly_ = female.readOnly;
    femaleTableLoad_ = female.read;
}

bool TableSession::tableDiffers() const
{
    // The table also differs when the path asked for now is not the one it was read from or last
    // written to, so a WRITE to a new place writes it.
    return history_.differs(TableSide::Table) || askedTablePath() != tableFile_;
}

bool TableSession::femaleTableDiffers() const
{
    return femaleTableFollows() && (history_.differs(TableSide::Female) || fileSystemFemaleTablePath() != femaleTableFile_);
}

std::vector<std::string> TableSession::filesChangedOnDisk()
{
    std::vector<std::string> changedOnDisk;
    // Only a table that would be written, to the file it was read from, can lose another program's
    // changes; the file found now is compared with the status remembered for it.
    const auto check = [&](bool differs, const std::string& asked, const std::string& remembered, const FileStatus& was) {
        // A file in another folder than the one read, or one that is gone, loses nothing when written.
        if (!differs || asked != remembered)
            return;
        const std::string path = findIgnoringCase(files_, asked);
        const FileStatus now = fileStatusOf(files_, path);
        if (now.exists && !sameFileVersion(now, was))
            changedOnDisk.push_back(path);
    };
    check(tableDiffers(), askedTablePath(), tableFile_, tableFileState_);
    check(femaleTableDiffers(), fileSystemFemaleTablePath(), femaleTableFile_, femaleTableFileState_);
    return changedOnDisk;
}

Result TableSession::SaveData()
{
    // Only the tables that differ are written; when neither does, only Modified_ and canWrite_ are
    // reset.
    const bool writeTable = tableDiffers();
    const bool writeFemale = femaleTableDiffers();
    const TableFiles files = tableFilesFor(files_, fileSystemTablePath());
    const TableFiles femaleFiles = writeFemale ? tableFilesFor(files_, fileSystemFemaleTablePath()) : TableFiles();
    // Both are looked at before either is written, so that a refusal writes nothing.
    if (writeTable)
        TW_TRY(refuseReadOnly(files_, files.table));
    if (writeFemale)
        TW_TRY(refuseReadOnly(files_, femaleFiles.table));
    // The table is marked clean and its file remembered right after its own write, so a failing
    // female write that follows does not make it differ again.
    if (writeTable) {
        TW_TRY(writeTalkTable(files_, *table_, files.table, files.backup));
        history_.markClean(TableSide::Table);
        tableFile_ = askedTablePath();
        tableFileState_ = fileStatusOf(files_, files.table);
    }
    if (writeFemale) {
        const Result female = writeTalkTable(files_, *femaleTable_, femaleFiles.table, femaleFiles.backup);
        if (!female.ok()) {
            stateChanged();
            // The message tells whether the table was written; canWrite_ and Modified_ stay as
            // they were, since the female table still differs.
            return female.withReason((writeTable ? TlkPath_ + " was written, but the female table was not, and keeps its changes: "
                                                 : "The female table was not written, and keeps its changes: ") +
                                     female.reason());
        }
        history_.markClean(TableSide::Female);
        femaleTableFile_ = fileSystemFemaleTablePath();
        femaleTableFileState_ = fileStatusOf(files_, femaleFiles.table);
    }
    Modified_ = 0;
    canWrite_ = false;
    stateChanged();
    return Result::success();
}

std::string TableSession::askedTablePath() const
{
    // Unlike fileSystemTablePath, does not set TlkPath_, so the const checks can call it.
    return codePage_.toFileSystem(TlkFolder_ + (femaleTableAlone_ ? std::string(FemaleTableName) : "dialog.tlk"));
}


void TableSession::moveTo(std::uint32_t n)
{
    CurrentIndex_ = n;
    showCurrentEntry();
}

bool TableSession::showCurrentEntry()
{
    // An index past the end shows nothing new; a table that is not empty keeps showing the entry
    // shown before, and listeners hear nothing.
    if (CurrentIndex_ >= table_->EntryCount()) {
        // An empty table has no entry to show or to store into.
        if (table_->EntryCount() == 0 && shownEntry_) {
            shownEntry_.reset();
            for (SessionListener* listener : listeners_)
                listener->entryShown();
        }
        return false;
    }
    shownEntry_ = CurrentIndex_;
    // Showing an entry, even the same one again, closes the open typing step, so the next
    // keystroke begins a new step.
    history_.endTyping();
    for (SessionListener* listener : listeners_)
        listener->entryShown();
    return true;
}

bool TableSession::goToEntry(std::uint32_t n)
{
    if (n >= table_->EntryCount())
        return false;
    moveTo(n);
    return true;
}

bool TableSession::storeShownText(std::string_view textBoxText)
{
    if (!shownEntry_ || *shownEntry_ >= table_->EntryCount())
        return false;
    const std::uint32_t entry = *shownEntry_;
    // Modified is set before anything else, even when the bytes stay as they are.
    Modified_ = 1;
    const std::string stored = toStoredLineBreaks(textBoxText);
    // The keystrokes of one visit are one step. One that leaves the bytes as they are changes
    // nothing that a step could take back, so it stores nothing (no mark either): only Modified
    // says that the text box was changed.
    if (history_.isTypingInto(entry)) {
        // While typing into the same entry, the open step already holds the text from before the
        // visit, so the bytes are replaced without recording anything.
        table_->ReplaceEntryText(entry, stored);
        if (flagsFollowEntry_)
            followFlags(entry);
    } else if (stored == table_->textBytes(entry)) {
        changed(true, true);
        return true;
    } else {
        // The step is given first and recorded afterwards, holding what it replaced, as record and
        // recordTyping expect.
        TableStep step;
        step.texts.push_back(textChangeTo(entry, stored));
        giveStep(*table_, step);
        // The step holds the flags as they were before the visit, whatever its keystrokes do to them.
        if (flagsFollowEntry_) {
            // Pushed after giveStep, so the step does not give these fields now; followFlags then
            // changes them.
            step.fields.push_back({entry, table_->fields(entry)});
            followFlags(entry);
        }
        history_.recordTyping(entry, std::move(step));
    }
    tellEntryChanged(entry);
    changed(true, true);
    return true;
}

bool TableSession::canEditFemaleText() const
{
    // Needs a female table that is held, not read-only, and long enough to hold the shown entry.
    return femaleTable_ && !femaleTableReadOnly_ && shownEntry_ && *shownEntry_ < femaleTable_->EntryCount();
}

std::string_view TableSession::femaleText(std::uint32_t n) const
{
    if (!femaleTable_ || n >= femaleTable_->EntryCount())
        return {};
    return femaleTable_->shownText(n);
}

bool TableSession::storeShownFemaleText(std::string_view textBoxText)
{
    if (!canEditFemaleText())
        return false;
    const std::uint32_t entry = *shownEntry_;
    const std::string stored = toStoredLineBreaks(textBoxText);
    // As in the text box: the keystrokes of one visit are one step, one that changes no byte none.
    if (history_.isFemaleTypingInto(entry))
        femaleTable_->ReplaceEntryText(entry, stored);
    else if (stored != femaleTable_->textBytes(entry))
        history_.recordFemaleTyping(entry, giveFemaleText(stored));
    femaleTextChanged();
    return true;
}

bool TableSession::canMakeFemaleTextSameAsMale() const
{
    // Compares the held bytes, not the shown texts, so texts that differ only after a NUL still
    // count as different.
    return canEditFemaleText() && table_->textBytes(*shownEntry_) != femaleTable_->textBytes(*shownEntry_);
}

bool TableSession::femaleTextSameAsMale()
{
    if (!canMakeFemaleTextSameAsMale())
        return false;
    // Recorded as a closed step of its own, so a following keystroke into the female text begins a
    // new step.
    history_.record(giveFemaleText(table_->textBytes(*shownEntry_)));
    femaleTextChanged();
    return true;
}

TableStep TableSession::giveFemaleText(std::string_view bytes)
{
    TableStep step;
    step.femaleTexts.push_back(textChangeTo(*shownEntry_, bytes));
    femaleTable_->exchangeTexts(step.femaleTexts);
    return step;
}

void TableSession::femaleTextChanged()
{
    Modified_ = 1;
    tellEntryChanged(*shownEntry_);
    // Save PAT keeps the state it had: a female text alone does not enable it.
    changed(true, canSavePatch_);
}

std::optional<std::string> TableSession::parseReferenceNumber(std::string_view typed)
{
    // Typed text that is not a standard integer goes to entry 0 and returns "0" for the field to
    // show; the result is none only when the typed number stands as it was.
    const std::optional<std::int32_t> number = parseStandardInteger(typed);
    if (!number) {
        CurrentIndex_ = 0;
        return "0";
    }
    // Compared as unsigned numbers, so a negative number lands on the last entry too.
    const std::uint32_t last = table_->EntryCount() - 1;
    // For example, with 100 entries, 250 gives 99, and -1, seen as 4294967295, also gives 99.
    if (static_cast<std::uint32_t>(*number) > last) {
        CurrentIndex_ = last;
        return std::to_string(last);
    }
    CurrentIndex_ = static_cast<std::uint32_t>(*number);
    return std::nullopt;
}

void TableSession::startSearch(std::string query)
{
    SearchText_ = std::move(query);
    // A new search begins at stage 0 from the current entry itself; continueSearch then moves the
    // start past the current entry and keeps the stage.
    SearchStage_ = ExactText;
    SearchStart_ = CurrentIndex_;
}

void TableSession::continueSearch()
{
    SearchStart_ = CurrentIndex_ + 1;
}

std::optional<std::uint32_t> TableSession::SearchString()
{
    // The stage of the match is kept, so the next scan begins at that stage.
    const std::optional<SearchMatch> match = searchEntries(*table_, codePage_, SearchText_, SearchStart_, SearchStage_);
    if (!match)
        return std::nullopt;
    moveTo(match->entry);
    SearchStage_ = match->stage;
    return match->entry;
}

Result TableSession::exportPatch(const std::string& path)
{
    TW_TRY(tw::exportPatch(files_, *table_, path));
    // An export clears marks only, so listeners hear MarksOnly, Save PAT is disabled and WRITE
    // keeps its state.
    tableChanged(TableChange::MarksOnly);
    changed(canWrite_, false);
    return Result::success();
}

// An import, refused or not, leaves the user at entry 0, as a load does.
Result TableSession::atEntry0(Result imported)
{
    tableChanged(TableChange::Texts);
    moveTo(0);
    return imported;
}

Result TableSession::importPatch(const std::string& path, ImportCounts* counted)
{
    PatchChanges patch;
    const Result read = readPatchFileChanges(files_, path, table_->EntryCount(), patch);
    // A patch that cannot be read still ends the import: WRITE and Save PAT are enabled and entry
    // 0 is shown.
    if (!read.ok())
        return endImport(read);
    return importWithMarks(importedFrom(patch), ImportMarks::EveryNamed, counted);
}

Result TableSession::importPatchContents(std::string contents, const std::string& where, ImportCounts* counted)
{
    PatchChanges patch;
    const Result read = readPatchChanges(std::move(contents), where, table_->EntryCount(), patch);
    if (!read.ok())
        return endImport(read);
    return importWithMarks(importedFrom(patch), ImportMarks::EveryNamed, counted);
}

Result TableSession::importPo(const std::string& path, ImportCounts* counted)
{
    std::string contents;
    // The whole file is read under an exclusive lock before it is parsed.
    Result read = readWholeFile(files_, path, contents, FileLock::Exclusive);
    if (!read.ok())
        return endImport(read);
    return importPoContents(contents, path, counted);
}

Result TableSession::importPoContents(std::string_view contents, const std::string& where, ImportCounts* counted)
{
    PoChanges po;
    const Result read = readPoChanges(*table_, femaleTable_.get(), codePage_, contents, where, po);
    if (!read.ok())
        return endImport(read);
    ImportedChanges changes;
    changes.texts = std::move(po.texts);
    changes.femaleTexts = std::move(po.femaleTexts);
    changes.source = where;
    return importChanges(std::move(changes), counted);
}

Result TableSession::importSheet(const std::string& path, ImportCounts* counted, std::size_t* entries)
{
    SheetFormat format {};
    Result read = sheetFormatOf(path, format);
    std::string contents;
    if (read.ok())
        read = readWholeFile(files_, path, contents, FileLock::Exclusive);
    SheetChanges sheet;
    // Female columns are read only when the female table follows the table.
    const TalkTable* female = femaleTableFollows() ? femaleTable_.get() : nullptr;
    if (read.ok())
        read = readSheetFileChanges({*table_, female, codePage_}, contents, format, path, sheet);
    if (!read.ok())
        return endImport(read);
    // The number of entries that the sheet holds is reported even when the import is then refused.
    if (entries)
        *entries = sheet.entryCount();
    return importChanges({std::move(sheet.texts), std::move(sheet.femaleTexts), std::move(sheet.fields), path, nullptr},
                         counted);
}

Result TableSession::importChanges(ImportedChanges changes, ImportCounts* counted)
{
    return importWithMarks(std::move(changes), ImportMarks::ChangedOnly, counted);
}

Result TableSession::importWithMarks(ImportedChanges changes, ImportMarks marks, ImportCounts* counted)
{
    Result result = Result::success();
    const std::string source = changes.source.empty() ? "The changes" : "\"" + changes.source + "\"";
    // Refusals are decided before anything is given, so a refused import changes no text but still
    // goes through endImport. Female entry numbers are checked only while a female table is held.
    if (!changes.femaleTexts.empty() && !femaleTableFollows())
        result = Result::refused(source + " has female texts, but " +
                                 (femaleTable_ ? "the female table is read-only: its entry count differs from that of \"" +
                                                     TlkPath_ + "\"."
                                               : "there is no female table (dialogF.tlk) to take them."));
    else if (!namesEntriesOf(changes.texts, changes.fields, table_->EntryCount()) ||
             (femaleTable_ && !namesEntriesOf(changes.femaleTexts, {}, femaleTable_->EntryCount())))
        result = Result::refused(source + " names an entry that the table does not have.");
    if (result.ok()) {
        // A lack of memory while the step is built or given is caught and turned into an
        // out-of-memory result; endImport still runs.
        try {
            TableStep step;
            step.texts = std::move(changes.texts);
            step.femaleTexts = std::move(changes.femaleTexts);
            step.fields = std::move(changes.fields);
            if (changes.textBlock)
                step.textBlocks.push_back(std::move(changes.textBlock));
            // Only an import of patch records marks what it names whether or not it changes it.
            if (marks == ImportMarks::ChangedOnly) {
                // Other imports drop the changes that would leave an entry as it is, so those are
                // not counted.
                keepDiffering(step.texts, *table_);
                if (femaleTable_)
                    keepDiffering(step.femaleTexts, *femaleTable_);
                keepDiffering(step.fields, *table_);
            }
            const ImportCounts counts = applyStep(std::move(step));
            // Modified is set only when such an import changed something; a patch import leaves it
            // as it was.
            if (marks == ImportMarks::ChangedOnly && (counts.texts || counts.femaleTexts || counts.fields))
                Modified_ = 1;
            if (counted)
                *counted = counts;
        } catch (const std::bad_alloc&) {
            result = Result::outOfMemory("There is not enough memory for the import; nothing was changed.");
        }
    }
    return endImport(result);
}

// An import, refused or not, enables WRITE and Save PAT and leaves the user at entry 0, as a load does.
Result TableSession::endImport(Result imported)
{
    // Runs after every import, whether it failed to read, was refused or was applied: the flags
    // first, then entry 0 and the listeners' table change, then the state.
    canWrite_ = canSavePatch_ = true;
    const Result shown = atEntry0(std::move(imported));
    stateChanged();
    return shown;
}

ImportCounts TableSession::applyStep(TableStep step)
{
    const GivenTexts given = giveStep(*table_, step, femaleTable_.get());
    ImportCounts counts {given.texts, given.femaleTexts, step.fields.size()};
    // A step that gives no text and holds no field, entry count or female text is flagged
    // marksOnly.
    step.marksOnly = given.texts == 0 && step.fields.empty() && !step.entryCount && step.femaleTexts.empty();
    // A step with no changes at all is not recorded, so there is nothing to undo.
    if (!step.texts.empty() || !step.femaleTexts.empty() || !step.fields.empty())
        history_.record(std::move(step));
    return counts;
}

std::optional<std::uint32_t> TableSession::undoChange()
{
    if (!history_.canUndo())
        return std::nullopt;
    return stepTaken(history_.undo(*table_, femaleTable_.get()));
}

std::optional<std::uint32_t> TableSession::redoChange()
{
    if (!history_.canRedo())
        return std::nullopt;
    return stepTaken(history_.redo(*table_, femaleTable_.get()));
}

// An undo or a redo is a change of the table, shown as a search match is.
std::optional<std::uint32_t> TableSession::stepTaken(const TableStep& step)
{
    // Modified follows the history: it is 0 only when both tables are back at their clean points.
    Modified_ = history_.isClean() ? 0 : 1;
    bool marked = false;
    // Save PAT stays enabled if it was, or becomes enabled if any entry still has patch mark 1;
    // the scan stops at the first such entry.
    for (std::uint32_t i = 0; i < table_->EntryCount() && !marked; ++i)
        marked = table_->PatchMark(i) == 1;
    changed(Modified_ == 1, canSavePatch_ || marked);
    std::vector<std::uint32_t> entries = step.changedEntries();
    // A step that changed the entry count tells the whole table and drops the entries past the new
    // end before choosing the entry to show.
    if (step.entryCount) {
        tableChanged(TableChange::Texts);
        const std::uint32_t count = table_->EntryCount();
        std::erase_if(entries, [count](std::uint32_t n) { return n >= count; });
        // The first entry put back, or the last one left once entries were taken.
        if (count > 0)
            entries.push_back(step.entryCount->held ? count - 1 : count - step.entryCount->count);
    } else {
        entriesChanged(entries);
    }
    if (entries.empty()) {
        moveTo(0);
        return std::nullopt;
    }
    // The lowest changed entry is shown and returned; with none, entry 0 is shown and none is
    // returned.
    const std::uint32_t first = *std::min_element(entries.begin(), entries.end());
    moveTo(first);
    return first;
}

std::size_t TableSession::revertEntries(std::span<const std::uint32_t> entries)
{
    // Duplicates and entries past the end are dropped; an entry whose held bytes equal its loaded
    // text and that has no patch mark needs no change.
    std::vector<std::uint32_t> asked(entries.begin(), entries.end());
    std::sort(asked.begin(), asked.end());
    asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
    std::vector<TextChange> changes;
    for (std::uint32_t n : asked) {
        if (n >= table_->EntryCount())
            continue;
        const std::string_view loaded = table_->loadedText(n);
        if (loaded == table_->textBytes(n) && table_->PatchMark(n) == 0)
            continue;
        // The change points at the loaded bytes where they lie, with the length written
        // little-endian, so giving it puts the loaded text back.
        TextChange change {n, {}, EntryText::inBlock(loaded.data()), 0};
        writeLittleEndian32(change.TextLength, static_cast<std::uint32_t>(loaded.size()));
        changes.push_back(std::move(change));
    }
    if (changes.empty())
        return 0;
    Modified_ = 1;
    const std::vector<std::uint32_t> reverted = entriesOf(changes);
    TableStep step;
    step.texts = std::move(changes);
    // Goes through applyStep, so a revert can be undone like any other step.
    applyStep(std::move(step));
    entriesChanged(reverted);
    changed(true, canSavePatch_);
    return reverted.size();
}

// A few entries are told one by one, so that a view need not look at every entry again.
void TableSession::entriesChanged(const std::vector<std::uint32_t>& entries)
{
    // More than 64 entries are told as one table change instead, which also recounts every entry
    // and compares all of them with the reference again.
    constexpr std::size_t MostToldOneByOne = 64;
    if (entries.size() > MostToldOneByOne) {
        tableChanged(TableChange::Texts);
        return;
    }
    // Every entry is recounted here too; tellEntryChanged then follows each named entry again.
    countChangedEntries();
    for (std::uint32_t entry : entries)
        tellEntryChanged(entry);
}

void TableSession::tableChanged(TableChange change)
{
    // The changed-entry flags are recounted before listeners hear, so they read the current state.
    countChangedEntries();
    // A patch export clears marks only: no text needs comparing with the reference again.
    if (comparison_ && change == TableChange::Texts)
        comparison_->compareAll();
    for (SessionListener* listener : listeners_)
        listener->tableChanged(change);
}

bool TableSession::entryChanged(std::uint32_t n) const
{
    return n < changedEntry_.size() && changedEntry_[n];
}

void TableSession::countChangedEntries()
{
    const std::uint32_t count = table_->EntryCount();
    const std::uint32_t femaleCount = femaleTable_ ? femaleTable_->EntryCount() : 0;
    changedEntry_.assign(count, false);
    changedEntries_ = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        // An entry is changed when its text differs from what was loaded or, where the female
        // table holds it, its female text does.
        const bool differs = table_->differsFromLoaded(i) || (i < femaleCount && femaleTable_->differsFromLoaded(i));
        changedEntry_[i] = differs;
        changedEntries_ += differs;
    }
}

void TableSession::followChangedEntry(std::uint32_t entry)
{
    if (entry >= changedEntry_.size())
        return;
    const bool differs = table_->differsFromLoaded(entry) ||
                         (femaleTable_ && entry < femaleTable_->EntryCount() && femaleTable_->differsFromLoaded(entry));
    if (differs != changedEntry_[entry]) {
        changedEntry_[entry] = differs;
        // The count moves by one only when an entry's flag flips, which keeps it equal to the
        // number of set flags.
        changedEntries_ += differs ? 1 : -1;
    }
}

void TableSession::changed(bool writable, bool patchable)
{
    canWrite_ = writable;
    canSavePatch_ = patchable;
    stateChanged();
}

void TableSession::stateChanged()
{
    for (SessionListener* listener : listeners_)
        listener->stateChanged();
}

void TableSession::tellEntryChanged(std::uint32_t entry)
{
    // The changed flag and the reference comparison are brought up to date before listeners hear,
    // so they see the new state.
    followChangedEntry(entry);
    if (comparison_)
        comparison_->compareEntry(entry);
    for (SessionListener* listener : listeners_)
        listener->entryChanged(entry);
}

void TableSession::addListener(SessionListener& listener) const
{
    // Changed from a const method, so listeners_ must be mutable; only pointers are held, and the
    // same listener added twice is told twice.
    listeners_.push_back(&listener);
}

void TableSession::removeListener(SessionListener& listener) const
{
    // Removes every copy of the pointer.
    std::erase(listeners_, &listener);
}

} // namespace tw
