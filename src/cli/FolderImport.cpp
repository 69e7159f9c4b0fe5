#include "cli/FolderImport.h"

#include <cstdio>

namespace tw::cli {

int importIntoFolder(const ArgumentText& arguments, const std::string& inputArgument,
                     const std::string& folderArgument, const SessionImport& import)
{
    std::string folder = arguments.path(folderArgument);
    if (!folder.empty() && !folder.ends_with('/'))
        folder += '/'; // an empty DIR is the current folder
    TableSession session(FileSystem::real(), arguments.codePage());
    session.setTlkFolder(arguments.codePage().fromFileSystem(folder));
    Input input;
    Result result = readInput(arguments, inputArgument, input);
    if (result.ok())
        result = session.LoadData();
    std::size_t changedTexts = 0;
    if (result.ok())
        result = import(session, input, &changedTexts);
    if (!result.ok())
        return reportFailure(result.reason());
    if (changedTexts == 0) {
        // Writing an unchanged table would only replace dialog.bak with a copy of dialog.tlk.
        std::fprintf(stderr, "talkwarden-cli: no text changes; nothing was written.\n");
        return Success;
    }
    result = session.SaveData();
    return result.ok() ? Success : reportFailure(result.reason());
}

} // namespace tw::cli
