#pragma once

#include <cstdint>

namespace tw {

// What changed in a whole table at once.
enum class TableChange {
    Texts,     // a load or an import: any text and mark
    MarksOnly, // a patch export: the marks were cleared, every text is as it was
};

// What a view of a session (the entry list, the reference pane) hears, so that it follows every
// change without asking again and again. Each is told after the session has changed.
class SessionListener {
public:
    // Another entry is shown (or the same one again): a load, a patch import, JUMP, a search match,
    // the entry list. The session's shownEntry() tells which; none for an empty table.
    virtual void entryShown() = 0;
    // The text or the patch mark of `entry` changed: stored from the text box, taken back or given
    // again by the history, reverted.
    virtual void entryChanged(std::uint32_t entry) = 0;
    // Texts or marks of any entry may have changed.
    virtual void tableChanged(TableChange change) = 0;
    // A reference table was opened, replaced or closed; the session's reference() tells which.
    virtual void referenceChanged() {}
    // What WRITE and Save PAT can do, Modified or whether a table differs from its file changed.
    virtual void stateChanged() {}

protected:
    ~SessionListener() = default;
};

} // namespace tw
