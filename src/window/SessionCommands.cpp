/*
 * Sets whether the WRITE button and the Save PAT, Undo Change and Redo Change actions are enabled
 * from the session's answers: once on construction, then on each notice except entryShown.
 */
#include "window/SessionCommands.h"

#include <QAbstractButton>
#include <QAction>

namespace tw {

SessionCommands::SessionCommands(const TableSession& session, Commands commands)
    : session_(session), commands_(commands)
{
    session_.addListener(*this);
    // Registered before this first sync, so no notice in between can be missed.
    follow();
}

SessionCommands::~SessionCommands()
{
    session_.removeListener(*this);
}

void SessionCommands::follow()
{
    commands_.write->setEnabled(session_.canWrite());
    commands_.savePatch->setEnabled(session_.canSavePatch());
    commands_.undo->setEnabled(session_.canUndoChange());
    commands_.redo->setEnabled(session_.canRedoChange());
}

} // namespace tw
