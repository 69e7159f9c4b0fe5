#pragma once

#include "session/SessionListener.h"
#include "session/TableSession.h"

class QAction;

namespace tw {

// Keeps Undo Change and Redo Change enabled exactly while the session's history has a step to
// take back or to give again.
class HistoryCommands : private SessionListener {
public:
    HistoryCommands(const TableSession& session, QAction* undo, QAction* redo);
    ~HistoryCommands();
    HistoryCommands(const HistoryCommands&) = delete;
    HistoryCommands& operator=(const HistoryCommands&) = delete;

private:
    void entryShown() override {}
    void entryChanged(std::uint32_t) override { follow(); }
    void tableChanged(TableChange) override { follow(); }
    void follow();

    const TableSession& session_;
    QAction* undo_;
    QAction* redo_;
};

} // namespace tw
