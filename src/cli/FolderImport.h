#pragma once

#include "cli/Commands.h"
#include "cli/FolderEdit.h"
#include "session/TableSession.h"

#include <functional>
#include <string>

namespace tw::cli {

// Reads the input into the session's table; `counted` says what it changed.
using SessionImport = std::function<Result(TableSession& session, const Input& input, ImportCounts* counted)>;

// Loads the folder's table, imports `inputArgument` (a file, or standard input for "-") into it and
// writes the table, the previous file becoming its backup. The input is checked whole before the
// table changes, and a refused one writes nothing; one that changes no text writes nothing either
// and says so. It prints how many entries (and female texts) it changed.
int importIntoFolder(const ArgumentText& arguments, const std::string& inputArgument, const TableFolder& folder,
                     const SessionImport& import);

} // namespace tw::cli
