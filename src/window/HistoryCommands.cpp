/*
 * Enables Undo Change and Redo Change from the session's history: once at construction, and again
 * on each entry or table change the session reports.
 */
#include "window/HistoryCommands.h"

#include <QAction>

namespace tw {

HistoryCommands::HistoryCommands(const TableSession& session, QAction* undo, QAction* redo)
    : session_(session), undo_(undo), redo_(redo)
{
    session_.addListener(*this);
    follow();
}

HistoryCommands::~HistoryCommands()
{
    session_.removeListener(*this);
}

void HistoryCommands::follow()
{
    undo_->setEnabled(session_.canUndoChange());
    redo_->setEnabled(session_.canRedoChange());
}

} // namespace tw
