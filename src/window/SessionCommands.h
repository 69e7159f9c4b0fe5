#pragma once

#include "session/SessionListener.h"
#include "session/TableSession.h"

class QAction;
class QAbstractButton;

namespace tw {

// Keeps the commands whose use the session decides enabled exactly when they can be used: WRITE
// and Save PAT as the session says, Undo Change and Redo Change while its history has a step to
// take back or to give again. No other place enables or disables them.
class SessionCommands : private SessionListener {
public:
    struct Commands {
        QAbstractButton* write;
        QAction* savePatch;
        QAction* undo;
        QAction* redo;
    };
    SessionCommands(const TableSession& session, Commands commands);
    ~SessionCommands();
    SessionCommands(const SessionCommands&) = delete;
    SessionCommands& operator=(const SessionCommands&) = delete;

private:
    void entryShown() override {}
    void entryChanged(std::uint32_t) override { follow(); }
    void tableChanged(TableChange) override { follow(); }
    void stateChanged() override { follow(); }
    void follow();

    const TableSession& session_;
    Commands commands_;
};

} // namespace tw
