#include "cli/Commands.h"

#include "base/AsciiCase.h"
#include "base/PathParts.h"
#include "exchange/PoExport.h"
#include "talktable/TableFiles.h"
#include "talktable/TalkTableFile.h"
#include "text/CodePages.h"

#include <memory>

namespace tw::cli {
namespace {

struct PoExportOptions {
    std::string table;
    std::string reference;
    std::string referenceCodePage;
    bool changedOnly = false;
    bool noFemale = false;
    std::string output;
};

// The female table beside the table at `tablePath` when that is a dialog.tlk (in any letter case)
// whose folder holds one, as the window finds it; null otherwise.
Result readFemaleTableBeside(const std::string& tablePath, std::unique_ptr<TalkTable>& female)
{
    const std::string_view name = fileNameOf(tablePath);
    if (!equalsIgnoringAsciiCase(name, "dialog.tlk"))
        return Result::success();
    const std::string folder = tablePath.substr(0, tablePath.size() - name.size());
    const std::optional<std::string> path = findExistingTable(FileSystem::real(), folder + std::string(FemaleTableName));
    if (!path)
        return Result::success();
    female = std::make_unique<TalkTable>();
    const Result read = readTalkTable(FileSystem::real(), *path, *female);
    if (!read.ok())
        return Result::failure(read.reason() + " --no-female leaves the female table out.");
    return Result::success();
}

int runPoExport(const ArgumentText& arguments, const PoExportOptions& options)
{
    auto table = std::make_unique<TalkTable>();
    Result result = readTalkTable(FileSystem::real(), arguments.path(options.table), *table);
    const PoTable translated {*table, arguments.codePage()};
    auto referenceTable = std::make_unique<TalkTable>();
    std::unique_ptr<PoTable> reference;
    if (result.ok() && !options.reference.empty()) {
        result = readTalkTable(FileSystem::real(), arguments.path(options.reference), *referenceTable);
        const std::optional<CodePageId> page = parseCodePage(options.referenceCodePage);
        reference = std::make_unique<PoTable>(*referenceTable, page ? codePage(*page) : arguments.codePage());
    }
    std::unique_ptr<TalkTable> female;
    if (result.ok() && !options.noFemale)
        result = readFemaleTableBeside(arguments.path(options.table), female);
    std::string po;
    if (result.ok())
        result = formatPo(translated, reference.get(), options.changedOnly ? PoEntries::Changed : PoEntries::All, po,
                          female.get());
    return result.ok() ? writeOutput(arguments, options.output, po) : reportFailure(result.reason());
}

} // namespace

void addPoExportCommand(CLI::App& app, int& status)
{
    auto options = std::make_shared<PoExportOptions>();
    CLI::App* command = app.add_subcommand(
        "po-export", "Writes a PO file of a table: msgctxt the entry number, msgid the reference table's text (or the "
                     "table's own), msgstr the table's text where it differs from that. When TABLE is a dialog.tlk "
                     "whose folder holds dialogF.tlk, an entry whose female text differs from its text gets a second "
                     "message, msgctxt \"N/female\", msgstr the female text (--no-female leaves them out).");
    command->add_option("TABLE", options->table, "the talk table (dialog.tlk)")->required();
    command->add_option("--reference", options->reference, "the table in the source language")->type_name("REF.tlk");
    command
        ->add_option("--reference-codepage", options->referenceCodePage,
                     "the code page of the reference table (default: that of the table)")
        ->check(codePageNumber())
        ->type_name("N");
    command->add_flag("--changed-only", options->changedOnly, "only the entries whose text differs from the reference");
    command->add_flag("--no-female", options->noFemale, "no messages for the female table dialogF.tlk");
    command->add_option("-o,--output", options->output, "the PO file to write, - for standard output")->required();
    runWithArguments(*command, status,
                     [options](const ArgumentText& arguments) { return runPoExport(arguments, *options); });
}

} // namespace tw::cli
