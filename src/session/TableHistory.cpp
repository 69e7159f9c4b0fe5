/*
 * Keeps a linear undo history in a deque, where done_ splits the done steps from the undone ones,
 * and a clean point per side as the count of steps done at that point. Pushing a step drops every
 * undone step and any clean point among them, then trims the oldest steps by count and held bytes,
 * shifting clean points down. Undo and redo exchange a step with the tables, so the same step then
 * holds the other side, and its held bytes are weighed again.
 */
#include "session/TableHistory.h"

#include <algorithm>

namespace tw {

namespace {

bool changesSide(const TableStep& step, TableSide side)
{
    return side == TableSide::Table ? step.changesTable() : step.changesFemaleTable();
}

} // namespace

void TableHistory::clear()
{
    steps_.clear();
    done_ = 0;
    cleanPoints_[0] = cleanPoints_[1] = 0;
    textBytes_ = 0;
    open_ = OpenStep::None;
}

void TableHistory::markClean(TableSide side)
{
    cleanPoints_[static_cast<int>(side)] = done_;
    open_ = OpenStep::None;
}

bool TableHistory::differs(TableSide side) const
{
    const std::optional<std::size_t>& clean = cleanPoints_[static_cast<int>(side)];
    if (!clean)
        return true;
    // The clean point may lie after now, after an undo past it. For example, with clean point 5
    // and 3 steps done, steps 3 and 4 are looked at, and the side differs if either of them
    // changes it.
    const std::size_t from = std::min(*clean, done_);
    const std::size_t to = std::max(*clean, done_);
    for (std::size_t i = from; i < to; ++i)
        if (changesSide(steps_[i].changes, side))
            return true;
    return false;
}

void TableHistory::record(TableStep applied)
{
    push(std::move(applied));
    open_ = OpenStep::None;
}

void TableHistory::recordTyping(std::uint32_t entry, TableStep applied)
{
    recordOpen(entry, std::move(applied), OpenStep::Typing);
}

void TableHistory::recordFemaleTyping(std::uint32_t entry, TableStep applied)
{
    recordOpen(entry, std::move(applied), OpenStep::FemaleTyping);
}

void TableHistory::recordFieldEditing(std::uint32_t entry, TableStep applied)
{
    recordOpen(entry, std::move(applied), OpenStep::FieldEditing);
}

void TableHistory::recordOpen(std::uint32_t entry, TableStep applied, OpenStep kind)
{
    push(std::move(applied));
    open_ = kind;
    openEntry_ = entry;
}

bool TableHistory::isOpen(std::uint32_t entry, OpenStep kind) const
{
    // Also requires that nothing was undone since (done_ equals the number of steps) and that a
    // step exists, so a keystroke after an undo begins a new step.
    return open_ == kind && openEntry_ == entry && done_ == steps_.size() && done_ > 0;
}

void TableHistory::push(TableStep applied)
{
    while (steps_.size() > done_) {
        textBytes_ -= steps_.back().textBytes;
        steps_.pop_back();
    }
    // A clean point among the undone steps that go now cannot be reached again.
    for (std::optional<std::size_t>& clean : cleanPoints_)
        if (clean && *clean > done_)
            clean.reset();
    Step step {std::move(applied), 0};
    step.textBytes = step.changes.heldBytes();
    textBytes_ += step.textBytes;
    steps_.push_back(std::move(step));
    ++done_;
    dropOldest();
}

// The newest step stays whatever it holds, so that the import that just went wrong can be taken back.
void TableHistory::dropOldest()
{
    // For example, with clean point 0 and a dropped step that changes the table, the table's clean
    // state is gone for good; a clean point of 3 becomes 2, since one fewer step is done.
    while (steps_.size() > 1 && (steps_.size() > MostSteps || textBytes_ > MostHeldBytes)) {
        textBytes_ -= steps_.front().textBytes;
        // A clean point before the step that goes cannot be reached again once it has gone, unless
        // the step left that side alone.
        for (int side = 0; side < 2; ++side) {
            std::optional<std::size_t>& clean = cleanPoints_[side];
            if (clean && *clean == 0 && changesSide(steps_.front().changes, static_cast<TableSide>(side)))
                clean.reset();
            else if (clean && *clean > 0)
                --*clean;
        }
        steps_.pop_front();
        --done_;
    }
}

const TableStep& TableHistory::undo(TalkTable& table, TalkTable* femaleTable)
{
    open_ = OpenStep::None;
    return exchange(table, femaleTable, steps_[--done_], StepDirection::Undo);
}

const TableStep& TableHistory::redo(TalkTable& table, TalkTable* femaleTable)
{
    open_ = OpenStep::None;
    return exchange(table, femaleTable, steps_[done_++], StepDirection::Redo);
}

const TableStep& TableHistory::exchange(TalkTable& table, TalkTable* femaleTable, Step& step, StepDirection direction)
{
    exchangeStep(table, femaleTable, step.changes, direction);
    textBytes_ -= step.textBytes;
    // The exchange swaps what the step holds with what the table held, so its weight can change;
    // textBytes_ is moved by the difference.
    step.textBytes = step.changes.heldBytes();
    textBytes_ += step.textBytes;
    return step.changes;
}

} // namespace tw
