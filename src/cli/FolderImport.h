#pragma once

#include "cli/Commands.h"
#include "cli/FolderEdit.h"
#include "session/TableSession.h"

#include <functional>
#include <string>

namespace tw::cli {

// Reads the input into the session's table; `changedTexts` counts the entries whose bytes changed.
using SessionImport = std::function<Result(TableSession& session, const Input& input, std::size_t* changedTexts)>;

// Loads the folder's table, imports `inputArgument` (a file, or standard input for "-") into it and
// writes the table, the previous file becoming its backup. The input is checked whole before the
// table changes, and a refused one writes nothing; one that changes no text writes nothing either
// and says so.
int importIntoFolder(const ArgumentText& arguments, const std::string& inputArgument, const TableFolder& folder,
                     const SessionImport& import);

} // namespace tw::cli
