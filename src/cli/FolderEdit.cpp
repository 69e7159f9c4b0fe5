#include "cli/FolderEdit.h"

#include <cstdio>

namespace tw::cli {

int editInFolder(const ArgumentText& arguments, const std::string& folderArgument, const SessionEdit& edit)
{
    std::string folder = arguments.path(folderArgument);
    if (!folder.empty() && !folder.ends_with('/'))
        folder += '/'; // an empty DIR is the current folder
    TableSession session(FileSystem::real(), arguments.codePage());
    session.setTlkFolder(arguments.codePage().fromFileSystem(folder));
    Result result = session.LoadData();
    FolderEditOutcome outcome;
    if (result.ok())
        result = edit(session, outcome);
    if (result.ok() && outcome.changed)
        result = session.SaveData();
    if (!result.ok())
        return reportFailure(result.reason());
    if (!outcome.changed && !outcome.unchangedNote.empty())
        // Writing an unchanged table would only replace dialog.bak with a copy of dialog.tlk.
        std::fprintf(stderr, "talkwarden-cli: %s\n", outcome.unchangedNote.c_str());
    return outcome.printed.empty() ? Success : writeStandardOutput(outcome.printed);
}

} // namespace tw::cli
