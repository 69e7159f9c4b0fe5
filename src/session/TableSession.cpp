#include "session/TableSession.h"

#include "exchange/PoImport.h"
#include "fileio/NameIgnoringCase.h"
#include "patch/PatchFile.h"
#include "talktable/TableFiles.h"
#include "talktable/TalkTableFile.h"
#include "text/IntegerText.h"
#include "text/LineBreaks.h"

#include <algorithm>

namespace tw {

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
    TlkPath_ = TlkFolder_ + "dialog.tlk";
    return codePage_.toFileSystem(TlkPath_);
}

Result TableSession::LoadData()
{
    TW_TRY(readTalkTable(files_, findIgnoringCase(files_, fileSystemTablePath()), *table_));
    tableChanged(TableChange::Texts);
    moveTo(0);
    return Result::success();
}

Result TableSession::SaveData()
{
    const TableFiles files = tableFilesFor(files_, fileSystemTablePath());
    TW_TRY(writeTalkTable(files_, *table_, files.table, files.backup));
    Modified_ = 0;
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
    table_->ReplaceEntryText(entry, toStoredLineBreaks(textBoxText));
    if (!wasChanged)
        ++changedEntries_;
    for (SessionListener* listener : listeners_)
        listener->textStored(entry);
    return true;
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
    return atEntry0(tw::importPatch(files_, *table_, path, changedTexts));
}

Result TableSession::importPatchContents(std::string contents, const std::string& where, std::size_t* changedTexts)
{
    return atEntry0(tw::importPatchContents(*table_, std::move(contents), where, changedTexts));
}

Result TableSession::importPo(const std::string& path, std::size_t* changedTexts)
{
    return atEntry0(tw::importPo(files_, *table_, codePage_, path, changedTexts));
}

Result TableSession::importPoContents(std::string_view contents, const std::string& where, std::size_t* changedTexts)
{
    return atEntry0(tw::importPoContents(*table_, codePage_, contents, where, changedTexts));
}

void TableSession::tableChanged(TableChange change)
{
    countChangedEntries();
    for (SessionListener* listener : listeners_)
        listener->tableChanged(change);
}

void TableSession::countChangedEntries()
{
    changedEntries_ = 0;
    for (std::uint32_t i = 0; i < table_->EntryCount(); ++i)
        changedEntries_ += table_->PatchMark(i) == 1;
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
