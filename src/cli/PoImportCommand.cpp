#include "cli/FolderImport.h"

#include <memory>

namespace tw::cli {
namespace {

struct PoImportOptions {
    std::string po;
    TableFolder folder;
};

} // namespace

void addPoImportCommand(CLI::App& app, int& status)
{
    auto options = std::make_shared<PoImportOptions>();
    CLI::App* command = app.add_subcommand(
        "po-import", "Takes every translated message of a PO file into DIR/dialog.tlk and writes it, the previous "
                     "file becoming DIR/dialog.bak; messages for the female table (msgctxt \"N/female\") go into "
                     "DIR/dialogF.tlk, kept as DIR/dialogF.bak, and a file with any is refused without one. Fuzzy "
                     "messages are not taken.");
    command->add_option("PO", options->po, "the PO file, - for standard input")->required();
    addFolderArgument(*command, options->folder);
    runWithArguments(*command, status, [options](const ArgumentText& arguments) {
        return importIntoFolder(arguments, options->po, options->folder,
                                [](TableSession& session, const Input& input, ImportCounts* counted) {
                                    return session.importPoContents(input.bytes, input.name, counted);
                                });
    });
}

} // namespace tw::cli
