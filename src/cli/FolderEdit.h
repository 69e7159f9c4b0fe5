#pragma once

#include "cli/Commands.h"
#include "session/TableSession.h"

#include <functional>
#include <string>

namespace tw::cli {

// The folder whose table a command edits: DIR/dialog.tlk, or with --female DIR/dialogF.tlk alone.
struct TableFolder {
    std::string folder;
    bool female = false;
};
// Adds DIR to the command's arguments, after those added before.
void addFolderArgument(CLI::App& command, TableFolder& folder);
// Adds --female.
void addFemaleFlag(CLI::App& command, TableFolder& folder);

// What an edit of a folder's table did; whether it changed the table, the session's history knows.
struct FolderEditOutcome {
    std::string printed; // for standard output once the table is written (or nothing needed writing)
    std::string unchangedNote; // for standard error when nothing changed, as "nothing was written"
};
using SessionEdit = std::function<Result(TableSession& session, FolderEditOutcome& outcome)>;

// Loads the folder's table, edits it and, when the edit changed it, writes it, the previous file
// becoming its backup (dialog.bak, or dialogF.bak); then prints what the edit did. A refused edit
// writes and prints nothing, and so does a table that another program changed on disk meanwhile.
int editInFolder(const ArgumentText& arguments, const TableFolder& folder, const SessionEdit& edit);

} // namespace tw::cli
