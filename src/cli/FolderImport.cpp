#include "cli/FolderImport.h"

namespace tw::cli {

int importIntoFolder(const ArgumentText& arguments, const std::string& inputArgument, const TableFolder& folder,
                     const SessionImport& import)
{
    Input input;
    const Result read = readInput(arguments, inputArgument, input);
    if (!read.ok())
        return reportFailure(read);
    return editInFolder(arguments, folder, [&](TableSession& session, FolderEditOutcome& outcome) {
        std::size_t changedTexts = 0;
        TW_TRY(import(session, input, &changedTexts));
        outcome.changed = changedTexts > 0;
        outcome.unchangedNote = "no text changes; nothing was written.";
        return Result::success();
    });
}

} // namespace tw::cli
