/*
 * Implements the "apply" subcommand. `importIntoFolder` reads the patch from a file or standard
 * input and imports it into the folder's table, passing the patch bytes and the input's name to
 * the session's patch import.
 */
#include "cli/FolderImport.h"

#include <memory>

namespace tw::cli {
namespace {

struct ApplyOptions {
    std::string patch;
    TableFolder folder;
};

} // namespace

void addApplyCommand(CLI::App& app, int& status)
{
    // Shared between the option bindings and the run callback, which runs after this function
    // returns.
    auto options = std::make_shared<ApplyOptions>();
    CLI::App* command = app.add_subcommand(
        "apply", "Imports a patch file into DIR/dialog.tlk and writes it, the previous file becoming DIR/dialog.bak "
                 "(with --female, DIR/dialogF.tlk and DIR/dialogF.bak).");
    command->add_option("PATCH", options->patch, "the patch file (*.pat), - for standard input")->required();
    addFolderArgument(*command, options->folder);
    addFemaleFlag(*command, options->folder);
    runWithArguments(*command, status, [options](const ArgumentText& arguments) {
        return importIntoFolder(arguments, options->patch, options->folder,
                                [](TableSession& session, const Input& input, ImportCounts* counted) {
                                    return session.importPatchContents(input.bytes, input.name, counted);
                                });
    });
}

} // namespace tw::cli
