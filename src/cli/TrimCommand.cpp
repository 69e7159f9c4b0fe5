/*
 * Registers "trim", which removes the empty entries at a table's end through editInFolder. The
 * lambda only performs the edit on the session and fills the outcome's texts. This file does no
 * writing, backing up or female-table handling of its own; whatever the help text promises there
 * depends on editInFolder and TableSession.
 */
#include "cli/FolderEdit.h"

#include <memory>

namespace tw::cli {

void addTrimCommand(CLI::App& app, int& status)
{
    auto folder = std::make_shared<TableFolder>();
    CLI::App* command = app.add_subcommand(
        "trim", "Removes the entries at the end of DIR/dialog.tlk that have no text and no sound, and says how many; "
                "the previous file becomes DIR/dialog.bak. With DIR/dialogF.tlk beside it, only entries empty in "
                "both go, from both; with --female, DIR/dialogF.tlk alone is trimmed (its backup DIR/dialogF.bak).");
    addFolderArgument(*command, *folder);
    addFemaleFlag(*command, *folder);
    runWithArguments(*command, status, [folder](const ArgumentText& arguments) {
        return editInFolder(arguments, *folder, [](TableSession& session, FolderEditOutcome& outcome) {
            // The count is taken first so the message can report both it and the entry count that
            // remains afterwards.
            const std::uint32_t removed = session.removeEmptyTrailingEntries();
            outcome.printed = "Removed " + std::to_string(removed) + " empty entries at the end; the table has " +
                              std::to_string(session.table().EntryCount()) + " entries.\n";
            // This note is supplied alongside the printed text; editInFolder decides which of the
            // two applies.
            outcome.unchangedNote = "no empty entries at the end; nothing was written.";
            return Result::success();
        });
    });
}

} // namespace tw::cli
