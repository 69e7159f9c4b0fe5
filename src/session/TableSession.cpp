#include "session/TableSession.h"

#include "exchange/PoImport.h"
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

namespace tw {
namespace {

// A patch's records, their texts lying in the patch's bytes, which the table holds from now on.
std::vector<TextChange> recordsHeldBy(TalkTable& table, PatchChanges& changes)
{
    table.holdTexts(std::move(changes.bytes));
    return std::move(changes.records);
}

void countInto(std::size_t* counted, std::size_t count)
{
    if (counted)
        *counted = count;
}

// A change that gives entry n a copy of `bytes`.
TextChange textChangeTo(std::uint32_t n, std::string_view bytes)
{
    TextChange change {n, {}, EntryText::copyOf(bytes)};
    writeLittleEndian32(change.TextLength, static_cast<std::uint32_t>(bytes.size()));
    return change;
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
    TlkPath_ = femaleTableAlone_ ? TlkFolder_ + std::string(FemaleTableName) : TlkFolder_ + "dialog.tlk";
    return codePage_.toFileSystem(TlkPath_);
}

std::string TableSession::fileSystemFemaleTablePath() const
{
    return codePage_.toFileSystem(TlkFolder_ + std::string(FemaleTableName));
}

Result TableSession::LoadData()
{
    TW_TRY(readTalkTable(files_, findIgnoringCase(files_, fileSystemTablePath()), *table_));
    loadFemaleTable();
    history_.clear();
    tableChanged(TableChange::Texts);
    moveTo(0);
    return Result::success();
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
    femaleTableChanged_ = false;
}

Result TableSession::SaveData()
{
    const TableFiles files = tableFilesFor(files_, fileSystemTablePath());
    TW_TRY(writeTalkTable(files_, *table_, files.table, files.backup));
    const Result female = saveFemaleTable();
    if (!female.ok()) {
        // The table on disk is now newer than any state the history can return to.
        history_.forgetCleanPoint();
        return female.withReason(TlkPath_ + " was written, but the female table was not, and keeps its changes: " +
                               female.reason());
    }
    Modified_ = 0;
    history_.markClean();
    return Result::success();
}

Result TableSession::saveFemaleTable()
{
    if (!femaleTable_ || !femaleTableChanged_)
        return Result::success();
    const TableFiles files = tableFilesFor(files_, fileSystemFemaleTablePath());
    TW_TRY(writeTalkTable(files_, *femaleTable_, files.table, files.backup));
    femaleTableChanged_ = false;
    return Result::success();
}

void TableSession::moveTo(std::uint32_t n)
{
    CurrentIndex_ = n;
    showCurrentEntry();
}

bool TableSession::showCurrentEntry()
{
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
    Modified_ = 1;
    const bool wasChanged = table_->PatchMark(entry) == 1;
    const std::string stored = toStoredLineBreaks(textBoxText);
    // The keystrokes of one visit are one step. One that leaves the bytes as they are changes
    // nothing that a step could take back, so it stores nothing (no mark either): only Modified
    // says that the text box was changed.
    if (history_.isTypingInto(entry)) {
        table_->ReplaceEntryText(entry, stored);
        if (flagsFollowEntry_)
            followFlags(entry);
    } else if (stored == table_->textBytes(entry)) {
        return true;
    } else {
        TableStep step;
        step.texts.push_back(textChangeTo(entry, stored));
        giveStep(*table_, step);
        // The step holds the flags as they were before the visit, whatever its keystrokes do to them.
        if (flagsFollowEntry_) {
            step.fields.push_back({entry, table_->fields(entry)});
            followFlags(entry);
        }
        history_.recordTyping(entry, std::move(step));
    }
    if (!wasChanged)
        ++changedEntries_;
    tellEntryChanged(entry);
    return true;
}

bool TableSession::canEditFemaleText() const
{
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
    return canEditFemaleText() && table_->textBytes(*shownEntry_) != femaleTable_->textBytes(*shownEntry_);
}

bool TableSession::femaleTextSameAsMale()
{
    if (!canMakeFemaleTextSameAsMale())
        return false;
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
    femaleTableChanged_ = true;
    Modified_ = 1;
    tellEntryChanged(*shownEntry_);
}

std::optional<std::string> TableSession::parseReferenceNumber(std::string_view typed)
{
    const std::optional<std::int32_t> number = parseStandardInteger(typed);
    if (!number) {
        CurrentIndex_ = 0;
        return "0";
    }
    // Compared as unsigned numbers, so a negative number lands on the last entry too.
    const std::uint32_t last = table_->EntryCount() - 1;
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
    SearchStage_ = ExactText;
    SearchStart_ = CurrentIndex_;
}

void TableSession::continueSearch()
{
    SearchStart_ = CurrentIndex_ + 1;
}

std::optional<std::uint32_t> TableSession::SearchString()
{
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
    tableChanged(TableChange::MarksOnly);
    return Result::success();
}

// An import, refused or not, leaves the user at entry 0, as a load does.
Result TableSession::atEntry0(Result imported)
{
    tableChanged(TableChange::Texts);
    moveTo(0);
    return imported;
}

Result TableSession::importPatch(const std::string& path, std::size_t* changedTexts)
{
    PatchChanges changes;
    Result read = readPatchFileChanges(files_, path, table_->EntryCount(), changes);
    if (read.ok())
        countInto(changedTexts, applyStep(recordsHeldBy(*table_, changes)));
    return atEntry0(read);
}

Result TableSession::importPatchContents(std::string contents, const std::string& where, std::size_t* changedTexts)
{
    PatchChanges changes;
    Result read = readPatchChanges(std::move(contents), where, table_->EntryCount(), changes);
    if (read.ok())
        countInto(changedTexts, applyStep(recordsHeldBy(*table_, changes)));
    return atEntry0(read);
}

Result TableSession::importPo(const std::string& path, std::size_t* changedTexts)
{
    std::string contents;
    Result read = readWholeFile(files_, path, contents, FileLock::Exclusive);
    if (!read.ok())
        return atEntry0(read);
    return importPoContents(contents, path, changedTexts);
}

Result TableSession::importPoContents(std::string_view contents, const std::string& where, std::size_t* changedTexts)
{
    PoChanges changes;
    Result read = readPoChanges(*table_, femaleTable_.get(), codePage_, contents, where, changes);
    if (read.ok() && !changes.femaleTexts.empty() && femaleTableReadOnly_)
        read = Result::refused("\"" + where + "\" has female texts, but the female table is read-only: its entry count " +
                               "differs from that of \"" + TlkPath_ + "\".");
    if (read.ok())
        countInto(changedTexts, applyStep(std::move(changes.texts), std::move(changes.femaleTexts)));
    return atEntry0(read);
}

namespace {

// The changes that would give their entries other bytes than they hold.
std::vector<TextChange> changingOnly(const TalkTable* table, std::vector<TextChange> changes)
{
    std::erase_if(changes, [table](const TextChange& change) {
        const std::uint32_t length = readLittleEndian32(change.TextLength);
        return !table || table->textBytes(change.EntryNumber) == std::string_view(change.TextBytes.data(), length);
    });
    return changes;
}

} // namespace

std::size_t TableSession::applyTextChanges(std::vector<TextChange> texts, std::vector<TextChange> femaleTexts)
{
    const TalkTable* female = femaleTableFollows() ? femaleTable_.get() : nullptr;
    const std::size_t changed =
        applyStep(changingOnly(table_.get(), std::move(texts)), changingOnly(female, std::move(femaleTexts)));
    if (changed > 0) {
        Modified_ = 1;
        tableChanged(TableChange::Texts);
    }
    return changed;
}

std::size_t TableSession::applyStep(std::vector<TextChange> texts, std::vector<TextChange> femaleTexts)
{
    TableStep step;
    step.texts = std::move(texts);
    step.femaleTexts = std::move(femaleTexts);
    const std::size_t changed = table_->exchangeTexts(step.texts);
    const std::size_t femaleChanged = femaleTable_ ? femaleTable_->exchangeTexts(step.femaleTexts) : 0;
    if (femaleChanged > 0) {
        // The female table has no patch file: only a WRITE keeps its changes, so they ask for one.
        femaleTableChanged_ = true;
        Modified_ = 1;
    }
    if (!step.texts.empty() || !step.femaleTexts.empty())
        history_.record(std::move(step));
    return changed + femaleChanged;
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
    Modified_ = history_.isClean() ? 0 : 1;
    if (step.changesFemaleTable())
        femaleTableChanged_ = true;
    std::vector<std::uint32_t> entries = step.changedEntries();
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
    const std::uint32_t first = *std::min_element(entries.begin(), entries.end());
    moveTo(first);
    return first;
}

std::size_t TableSession::revertEntries(std::span<const std::uint32_t> entries)
{
    std::vector<std::uint32_t> reverted(entries.begin(), entries.end());
    std::sort(reverted.begin(), reverted.end());
    reverted.erase(std::unique(reverted.begin(), reverted.end()), reverted.end());
    std::vector<TextChange> changes;
    for (std::uint32_t n : reverted) {
        if (n >= table_->EntryCount())
            continue;
        const std::string_view loaded = table_->loadedText(n);
        if (loaded == table_->textBytes(n) && table_->PatchMark(n) == 0)
            continue;
        TextChange change {n, {}, EntryText::inBlock(loaded.data()), 0};
        writeLittleEndian32(change.TextLength, static_cast<std::uint32_t>(loaded.size()));
        changes.push_back(std::move(change));
    }
    if (changes.empty())
        return 0;
    Modified_ = 1;
    const std::vector<std::uint32_t> changed = entriesOf(changes);
    applyStep(std::move(changes));
    entriesChanged(changed);
    return changed.size();
}

// A few entries are told one by one, so that a view need not look at every entry again.
void TableSession::entriesChanged(const std::vector<std::uint32_t>& entries)
{
    constexpr std::size_t MostToldOneByOne = 64;
    if (entries.size() > MostToldOneByOne) {
        tableChanged(TableChange::Texts);
        return;
    }
    countChangedEntries();
    for (std::uint32_t entry : entries)
        tellEntryChanged(entry);
}

void TableSession::tableChanged(TableChange change)
{
    countChangedEntries();
    // A patch export clears marks only: no text needs comparing with the reference again.
    if (comparison_ && change == TableChange::Texts)
        comparison_->compareAll();
    for (SessionListener* listener : listeners_)
        listener->tableChanged(change);
}

void TableSession::countChangedEntries()
{
    changedEntries_ = 0;
    for (std::uint32_t i = 0; i < table_->EntryCount(); ++i)
        changedEntries_ += table_->PatchMark(i) == 1;
}

void TableSession::tellEntryChanged(std::uint32_t entry)
{
    if (comparison_)
        comparison_->compareEntry(entry);
    for (SessionListener* listener : listeners_)
        listener->entryChanged(entry);
}

void TableSession::addListener(SessionListener& listener) const
{
    listeners_.push_back(&listener);
}

void TableSession::removeListener(SessionListener& listener) const
{
    std::erase(listeners_, &listener);
}

} // namespace tw
