/*
 * Reads an import's input, then runs the import as an edit through editInFolder and prints the
 * counts it changed. The input is read before the session loads, so unreadable input fails without
 * touching the folder.
 */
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
        ImportCounts counts;
        TW_TRY(import(session, input, &counts));
        // The female count appears only when the session has a female table. For example, the
        // output might be "12 entries changed, 3 female texts".
        outcome.printed = std::to_string(counts.texts) + " entries changed";
        if (session.femaleTable())
            outcome.printed += ", " + std::to_string(counts.femaleTexts) + " female texts";
        outcome.printed += "\n";
        outcome.unchangedNote = "no text changes; nothing was written.";
        return Result::success();
    });
}

} // namespace tw::cli
