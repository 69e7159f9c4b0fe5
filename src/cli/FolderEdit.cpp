/*
 * Registers the DIR and --female arguments and runs one edit on a TableSession loaded from that
 * folder. editInFolder keeps a fixed order: load, edit, check whether files changed on disk, save,
 * then print. Saving happens only when the session reports that the table or the female table
 * differs.
 */
#include "cli/FolderEdit.h"

#include <cstdio>

namespace tw::cli {

void addFolderArgument(CLI::App& command, TableFolder& folder)
{
    command.add_option("DIR", folder.folder, "the folder of dialog.tlk")->required();
}

void addFemaleFlag(CLI::App& command, TableFolder& folder)
{
    command.add_flag("--female", folder.female,
                     "work on DIR/dialogF.tlk, the female table, instead of dialog.tlk (its backup DIR/dialogF.bak)");
}

int editInFolder(const ArgumentText& arguments, const TableFolder& folder, const SessionEdit& edit)
{
    std::string path = arguments.path(folder.folder);
    // The trailing slash lets the session add file names straight after the folder. An empty path
    // is left empty.
    if (!path.empty() && !path.ends_with('/'))
        path += '/'; // an empty DIR is the current folder
    TableSession session(FileSystem::real(), arguments.codePage());
    // The path is passed through the code page's fromFileSystem conversion before it reaches the
    // session.
    session.setTlkFolder(arguments.codePage().fromFileSystem(path));
    session.setFemaleTableAlone(folder.female);
    Result result = session.LoadData();
    FolderEditOutcome outcome;
    if (result.ok())
        result = edit(session, outcome);
    // changed is computed even after a failed load or edit, but it is used only when the result is
    // ok.
    const bool changed = session.tableDiffers() || session.femaleTableDiffers();
    if (result.ok() && changed) {
        // The on-disk check comes before SaveData, so a file altered by another program refuses
        // the write, and the refusal names the first such file.
        if (const std::vector<std::string> changedOnDisk = session.filesChangedOnDisk(); !changedOnDisk.empty())
            result = Result::refused("\"" + changedOnDisk.front() + "\" was changed by another program since it was read; nothing was written.");
    }
    if (result.ok() && changed)
        result = session.SaveData();
    if (!result.ok())
        return reportFailure(result);
    // The note is printed only when nothing changed, while printed output is written whether or
    // not the table was saved.
    if (!changed && !outcome.unchangedNote.empty())
        // Writing an unchanged table would only replace the backup with a copy of the table.
        std::fprintf(stderr, "talkwarden-cli: %s\n", outcome.unchangedNote.c_str());
    return outcome.printed.empty() ? Success : writeStandardOutput(outcome.printed);
}

} // namespace tw::cli
