// The session's entries and their fields besides the text: the fields panel, Add Entries, Remove
// Empty Entries at the End, and the command line's append, set and trim.
#include "session/TableSession.h"

#include "base/LittleEndian.h"

namespace tw {
namespace {

bool isEmptyEntry(const TalkTable& table, std::uint32_t n)
{
    return table.entry(n).textLength() == 0 && table.fields(n).sound().empty();
}

// The female table's part of a step that adds or takes entries: the same number of entries, and the
// new ones with the texts and fields that the new entries of the table get, so that the game shows
// an added text to either character.
void addFemalePart(TableStep& step, const TalkTable& female)
{
    const EntryCountChange& entryCount = *step.entryCount;
    step.femaleEntryCount =
        entryCount.held ? female.entriesAdded(entryCount.count) : female.entriesRemoved(entryCount.count);
    for (const TextChange& change : step.texts)
        step.femaleTexts.push_back(textChangeTo(change.EntryNumber,
                                              {change.TextBytes.data(), readLittleEndian32(change.TextLength)}));
    step.femaleFields = step.fields;
}

} // namespace

void TableSession::setFlagsFollowEntry(bool follow)
{
    flagsFollowEntry_ = follow;
    // A typing step holds the flags before it only when they followed from its first keystroke.
    history_.endTyping();
}

void TableSession::followFlags(std::uint32_t entry)
{
    FieldChange change {entry, table_->fields(entry)};
    change.Fields.setFlags(flagsFollowingEntry(change.Fields.flags(), table_->textBytes(entry), change.Fields.sound()));
    table_->exchangeFields({&change, 1});
}

bool TableSession::editShownFields(const EntryFields& edited)
{
    if (!shownEntry_ || *shownEntry_ >= table_->EntryCount())
        return false;
    const std::uint32_t entry = *shownEntry_;
    const EntryFields before = table_->fields(entry);
    FieldChange change {entry, edited};
    if (flagsFollowEntry_ && edited.sound() != before.sound())
        change.Fields.setFlags(flagsFollowingEntry(edited.flags(), table_->textBytes(entry), edited.sound()));
    if (change.Fields == before)
        return false;
    table_->exchangeFields({&change, 1});
    if (!history_.isEditingFieldsOf(entry)) {
        TableStep step;
        step.fields.push_back(change);
        history_.recordFieldEditing(entry, std::move(step));
    }
    Modified_ = 1;
    tellEntryChanged(entry);
    changed(true, canSavePatch_);
    return true;
}

bool TableSession::changeEntry(std::uint32_t n, const EntryFields& fields, std::optional<std::string_view> text)
{
    TableStep step;
    if (text && *text != table_->textBytes(n))
        step.texts.push_back(textChangeTo(n, *text));
    if (fields != table_->fields(n))
        step.fields.push_back({n, fields});
    if (step.texts.empty() && step.fields.empty())
        return false;
    giveStep(*table_, step);
    history_.record(std::move(step));
    Modified_ = 1;
    entriesChanged({n});
    changed(true, canSavePatch_);
    return true;
}

Result TableSession::addEntries(std::uint32_t count)
{
    return addEntriesWith(count, TableStep());
}

Result TableSession::appendEntries(std::span<const NewEntry> entries)
{
    const std::uint32_t first = table_->EntryCount();
    TableStep step;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::uint32_t entry = first + static_cast<std::uint32_t>(i);
        const NewEntry& added = entries[i];
        if (!added.text.empty())
            step.texts.push_back(textChangeTo(entry, added.text));
        FieldChange fields {entry, {}};
        fields.Fields.setSound(added.sound);
        if (flagsFollowEntry_)
            fields.Fields.setFlags(flagsFollowingEntry(0, added.text, added.sound));
        if (fields.Fields != EntryFields())
            step.fields.push_back(fields);
    }
    return addEntriesWith(static_cast<std::uint32_t>(std::min<std::size_t>(entries.size(), UINT32_MAX)), std::move(step));
}

// Only entries empty in both tables go, so that no female text or sound is lost with them.
std::uint32_t TableSession::removeEmptyTrailingEntries()
{
    std::uint32_t count = table_->EntryCount();
    while (count > 0 && isEmptyEntry(*table_, count - 1) &&
           (!femaleTableFollows() || isEmptyEntry(*femaleTable_, count - 1)))
        --count;
    const std::uint32_t removed = table_->EntryCount() - count;
    if (removed == 0)
        return 0;
    TableStep step;
    step.entryCount = table_->entriesRemoved(removed);
    giveEntryCountStep(std::move(step), std::min(CurrentIndex_, count > 0 ? count - 1 : 0));
    return removed;
}

// `step` holds what the added entries get besides being there.
Result TableSession::addEntriesWith(std::uint32_t count, TableStep step)
{
    const std::uint32_t first = table_->EntryCount();
    if (!table_->hasBeenLoaded())
        return Result::refused("No talk table has been loaded, so no entry can be added.");
    if (count == 0)
        return Result::refused("0 entries cannot be added: give a number from 1 up.");
    if (count > MostEntries - first)
        return Result::refused(std::to_string(count) + " entries cannot be added to the " + std::to_string(first) +
                               " of the table: a talk table holds at most " + std::to_string(MostEntries) + " entries.");
    step.entryCount = table_->entriesAdded(count);
    giveEntryCountStep(std::move(step), first);
    return Result::success();
}

// Every change of the entry count passes here; a female table that can change changes with it.
void TableSession::giveEntryCountStep(TableStep step, std::uint32_t shown)
{
    if (femaleTableFollows())
        addFemalePart(step, *femaleTable_);
    giveStep(*table_, step, femaleTable_.get());
    history_.record(std::move(step));
    Modified_ = 1;
    tableChanged(TableChange::Texts);
    moveTo(shown);
    changed(true, canSavePatch_);
}

} // namespace tw
