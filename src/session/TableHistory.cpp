#include "session/TableHistory.h"

#include "base/LittleEndian.h"

#include <algorithm>

namespace tw {

void TableHistory::clear()
{
    steps_.clear();
    done_ = 0;
    cleanPoint_ = 0;
    textBytes_ = 0;
    typing_ = false;
}

void TableHistory::markClean()
{
    cleanPoint_ = done_;
    typing_ = false;
}

void TableHistory::record(std::vector<TextChange> applied)
{
    push(std::move(applied));
    typing_ = false;
}

void TableHistory::recordTyping(TextChange applied)
{
    std::vector<TextChange> changes;
    changes.push_back(std::move(applied));
    push(std::move(changes));
    typing_ = true;
}

bool TableHistory::isTypingInto(std::uint32_t entry) const
{
    return typing_ && done_ == steps_.size() && done_ > 0 && steps_.back().changes.front().EntryNumber == entry;
}

void TableHistory::push(std::vector<TextChange> applied)
{
    while (steps_.size() > done_) {
        textBytes_ -= steps_.back().textBytes;
        steps_.pop_back();
    }
    if (cleanPoint_ && *cleanPoint_ > done_)
        cleanPoint_.reset();
    Step step {std::move(applied), 0};
    step.textBytes = textBytesOf(step.changes);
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

const std::vector<TextChange>& TableHistory::undo(TalkTable& table)
{
    typing_ = false;
    return exchange(table, steps_[--done_]);
}

const std::vector<TextChange>& TableHistory::redo(TalkTable& table)
{
    typing_ = false;
    return exchange(table, steps_[done_++]);
}

// Giving a step's changes back in reverse order undoes it; reversed again, they redo it.
std::vector<TextChange>& TableHistory::exchange(TalkTable& table, Step& step)
{
    std::reverse(step.changes.begin(), step.changes.end());
    table.exchangeTexts(step.changes);
    textBytes_ -= step.textBytes;
    step.textBytes = textBytesOf(step.changes);
    textBytes_ += step.textBytes;
    return step.changes;
}

std::size_t TableHistory::textBytesOf(const std::vector<TextChange>& changes)
{
    std::size_t bytes = 0;
    for (const TextChange& change : changes)
        bytes += readLittleEndian32(change.TextLength);
    return bytes;
}

} // namespace tw
