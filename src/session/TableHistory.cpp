#include "session/TableHistory.h"

namespace tw {

void TableHistory::clear()
{
    steps_.clear();
    done_ = 0;
    cleanPoint_ = 0;
    textBytes_ = 0;
    open_ = OpenStep::None;
}

void TableHistory::forgetCleanPoint()
{
    cleanPoint_.reset();
    open_ = OpenStep::None;
}

void TableHistory::markClean()
{
    cleanPoint_ = done_;
    open_ = OpenStep::None;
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
    return open_ == kind && openEntry_ == entry && done_ == steps_.size() && done_ > 0;
}

void TableHistory::push(TableStep applied)
{
    while (steps_.size() > done_) {
        textBytes_ -= steps_.back().textBytes;
        steps_.pop_back();
    }
    if (cleanPoint_ && *cleanPoint_ > done_)
        cleanPoint_.reset();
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
    while (steps_.size() > 1 && (steps_.size() > MostSteps || textBytes_ > MostTextBytes)) {
        textBytes_ -= steps_.front().textBytes;
        steps_.pop_front();
        --done_;
        if (cleanPoint_)
            cleanPoint_ = *cleanPoint_ > 0 ? std::optional<std::size_t>(*cleanPoint_ - 1) : std::nullopt;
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
    step.textBytes = step.changes.heldBytes();
    textBytes_ += step.textBytes;
    return step.changes;
}

} // namespace tw
