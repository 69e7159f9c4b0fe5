#pragma once

#include "session/TableStep.h"
#include "talktable/TalkTable.h"
#include "talktable/TextChange.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace tw {

// The two tables that a step can change.
enum class TableSide { Table, Female };

// The steps of a table's changes that can be taken back and given again. A step that is done holds,
// in each of its changes, what the entry held before it; an undone one holds what it gave. It is the
// one that knows whether each table differs from its file: it keeps, for the table and for the
// female table, the clean point, the state last read or written.
class TableHistory {
public:
    // The oldest steps go once what the steps hold (see TableStep::heldBytes) takes more than this,
    // or once there are more steps than this; the newest step always stays.
    static constexpr std::size_t MostHeldBytes = 64u << 20;
    static constexpr std::size_t MostSteps = 10000;

    // Nothing to undo or redo, and both tables as they are are clean (a load).
    void clear();
    // The table on that side as it is is clean (a WRITE of it); the next keystroke begins a new step.
    void markClean(TableSide side);
    // Whether the table on that side differs from its state last read or written: a step that
    // changes it lies between that state and now.
    bool differs(TableSide side) const;
    bool isClean() const { return !differs(TableSide::Table) && !differs(TableSide::Female); }
    // What the steps hold, as weighed against MostHeldBytes.
    std::size_t heldBytes() const { return textBytes_; }

    // Records changes already given to the table (each holding what it replaced) as one step; the
    // steps that could be redone are gone.
    void record(TableStep applied);
    // The same for the first stored keystroke of a visit to `entry`: later keystrokes into the same
    // entry belong to this step until typing ends.
    void recordTyping(std::uint32_t entry, TableStep applied);
    // Whether a keystroke into `entry` belongs to the open typing step.
    bool isTypingInto(std::uint32_t entry) const { return isOpen(entry, OpenStep::Typing); }
    // The same for typing into the female text of `entry`.
    void recordFemaleTyping(std::uint32_t entry, TableStep applied);
    bool isFemaleTypingInto(std::uint32_t entry) const { return isOpen(entry, OpenStep::FemaleTyping); }
    // The same for edits of an entry's fields: those that follow each other are one step.
    void recordFieldEditing(std::uint32_t entry, TableStep applied);
    bool isEditingFieldsOf(std::uint32_t entry) const { return isOpen(entry, OpenStep::FieldEditing); }
    // Another entry is shown, or an undo or a WRITE: the next keystroke or edit begins a new step.
    void endTyping() { open_ = OpenStep::None; }

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    // Takes the last done step back from the table, or gives the first undone one again; that
    // step, now holding the other side. Only when canUndo() or canRedo(). `femaleTable` takes the
    // steps' female texts.
    const TableStep& undo(TalkTable& table, TalkTable* femaleTable);
    const TableStep& redo(TalkTable& table, TalkTable* femaleTable);

private:
    // The step that later keystrokes or field edits of one entry join.
    enum class OpenStep { None, Typing, FemaleTyping, FieldEditing };

    struct Step {
        TableStep changes;
        std::size_t textBytes = 0;
    };

    bool isOpen(std::uint32_t entry, OpenStep kind) const;
    void recordOpen(std::uint32_t entry, TableStep applied, OpenStep kind);
    void push(TableStep applied);
    const TableStep& exchange(TalkTable& table, TalkTable* femaleTable, Step& step, StepDirection direction);
    void dropOldest();

    std::deque<Step> steps_;
    std::size_t done_ = 0; // steps_[0, done_) are done, the rest undone
    // For each side, the number of steps done at its clean point; none once it cannot be reached again.
    std::optional<std::size_t> cleanPoints_[2] = {0, 0};
    std::size_t textBytes_ = 0;
    OpenStep open_ = OpenStep::None;
    std::uint32_t openEntry_ = 0;
};

} // namespace tw
