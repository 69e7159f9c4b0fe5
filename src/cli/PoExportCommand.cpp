#include "cli/Commands.h"

#include "cli/CommandTables.h"
#include "exchange/PoExport.h"

#include <memory>
#include <optional>

namespace tw::cli {
namespace {

struct PoExportOptions {
    TableArguments tables;
    bool changedOnly = false;
    std::string output;
};

int runPoExport(const ArgumentText& arguments, const PoExportOptions& options)
{
    CommandTables tables;
    Result result = readCommandTables(arguments, options.tables, tables);
    std::string po;
    if (result.ok()) {
        const PoTable translated {*tables.table, arguments.codePage()};
        std::optional<PoTable> reference;
        if (tables.reference)
            reference.emplace(*tables.reference, *tables.referenceCodePage);
        result = formatPo(translated, reference ? &*reference : nullptr,
                          options.changedOnly ? PoEntries::Changed : PoEntries::All, po, tables.female.table.get());
    }
    return result.ok() ? writeOutput(arguments, options.output, po) : reportFailure(result);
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
    command->add_option("TABLE", options->tables.table, "the talk table (dialog.tlk)")->required();
    command->add_option("--reference", options->tables.reference, "the table in the source language")->type_name("REF.tlk");
    command
        ->add_option("--reference-codepage", options->tables.referenceCodePage,
                     "the code page of the reference table (default: that of the table)")
        ->check(codePageNumber())
        ->type_name("N");
    command->add_flag("--changed-only", options->changedOnly, "only the entries whose text differs from the reference");
    command->add_flag("--no-female", options->tables.noFemale, "no messages for the female table dialogF.tlk");
    command->add_option("-o,--output", options->output, "the PO file to write, - for standard output")->required();
    runWithArguments(*command, status,
                     [options](const ArgumentText& arguments) { return runPoExport(arguments, *options); });
}

} // namespace tw::cli
