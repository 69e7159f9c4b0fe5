#pragma once

#include "cli/Commands.h"
#include "session/TableSession.h"

#include <functional>
#include <string>

namespace tw::cli {

// What an edit of a folder's table did.
struct FolderEditOutcome {
    bool changed = false;
    std::string printed; // for standard output once the table is written (or nothing needed writing)
    std::string unchangedNote; // for standard error when nothing changed, as "nothing was written"
};
using SessionEdit = std::function<Result(TableSession& session, FolderEditOutcome& outcome)>;

// Loads FOLDER/dialog.tlk, edits it and, when the edit changed it, writes it, the previous file
// becoming dialog.bak; then prints what the edit did. A refused edit writes and prints nothing.
int editInFolder(const ArgumentText& arguments, const std::string& folderArgument, const SessionEdit& edit);

} // namespace tw::cli
