#include "cli/Commands.h"

#include "session/TableSession.h"

#include <memory>

namespace tw::cli {
namespace {

struct ApplyOptions {
    std::string patch;
    std::string folder;
};

int runApply(const ArgumentText& arguments, const ApplyOptions& options)
{
    std::string folder = arguments.path(options.folder);
    if (!folder.empty() && !folder.ends_with('/'))
        folder += '/'; // an empty DIR is the current folder
    TableSession session(FileSystem::real(), arguments.codePage());
    session.setTlkFolder(arguments.codePage().fromFileSystem(folder));
    // The patch is checked whole before the table changes, and a refused one writes nothing.
    Result result = session.LoadData();
    if (result.ok())
        result = session.importPatch(arguments.path(options.patch));
    if (result.ok())
        result = session.SaveData();
    return result.ok() ? Success : reportFailure(result.reason());
}

} // namespace

void addApplyCommand(CLI::App& app, int& status)
{
    auto options = std::make_shared<ApplyOptions>();
    CLI::App* command = app.add_subcommand(
        "apply", "Imports a patch file into DIR/dialog.tlk and writes it, the previous file becoming DIR/dialog.bak.");
    command->add_option("PATCH", options->patch, "the patch file (*.pat)")->required();
    command->add_option("DIR", options->folder, "the folder of dialog.tlk")->required();
    runWithArguments(*command, status, [options](const ArgumentText& arguments) { return runApply(arguments, *options); });
}

} // namespace tw::cli
