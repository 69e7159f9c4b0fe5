/*
 * Implements the sheet-export subcommand, which writes a table as a spreadsheet for reviewers.
 * runSheetExport chains its steps on one Result. The format is taken from the output name first,
 * then the tables are read, the checks are run, and exportSheet writes the file. A failure skips
 * the remaining steps and is reported. A success that carries a warning is printed on standard
 * error and still exits with Success.
 */
#include "cli/Commands.h"

#include "cli/CommandTables.h"
#include "exchange/SheetExport.h"

#include <cstdio>
#include <memory>

namespace tw::cli {
namespace {

struct SheetExportOptions {
    TableArguments tables;
    bool changedOnly = false;
    std::string output;
};

int runSheetExport(const ArgumentText& arguments, const SheetExportOptions& options)
{
    SheetFormat format {};
    // The format comes from the output file name alone, so a name with an unknown extension fails
    // before any table is read.
    Result result = sheetFormatOf(options.output, format);
    CommandTables tables;
    if (result.ok())
        result = readCommandTables(arguments, options.tables, tables);
    CommandFindings findings;
    if (result.ok())
        result = findings.check(arguments, options.tables, tables);
    if (result.ok())
        result = exportSheet(FileSystem::real(),
                             {*tables.table, arguments.codePage(), tables.reference.get(), tables.referenceCodePage,
                              tables.female.table.get(), findings.findings()},
                             options.changedOnly ? SheetEntries::Changed : SheetEntries::All,
                             arguments.path(options.output));
    if (!result.ok())
        return reportFailure(result);
    // A warning still leaves ok() true, so the file was written. The reason goes to standard error
    // and the exit status stays Success.
    if (result.isWarning())
        std::fprintf(stderr, "talkwarden-cli: %s\n", result.reason().c_str());
    return Success;
}

} // namespace

void addSheetExportCommand(CLI::App& app, int& status)
{
    auto options = std::make_shared<SheetExportOptions>();
    CLI::App* command = app.add_subcommand(
        "sheet-export",
        "Writes a spreadsheet of a table for reviewers, in the format that the name of FILE gives: .xlsx, .csv "
        "(comma-separated, UTF-8 with a byte order mark) or .tsv (tab-separated). A header row names the columns "
        "entry, reference (the reference table's text), text, female (when TABLE is a dialog.tlk whose folder holds "
        "dialogF.tlk), sound, state (changed, or same as reference) and findings (what the checks find, spelling "
        "left out); then one row per entry. Every text stays text, never a number or a formula (only the entry "
        "numbers are numbers). An XLSX "
        "sheet holds 1,048,575 entries and 32,767 characters a cell; a table beyond that is refused, naming the "
        "entry.");
    addTableArguments(*command, options->tables);
    command->add_flag("--changed-only", options->changedOnly,
                      "only the entries whose text or female text differs from the reference");
    command->add_flag("--no-female", options->tables.noFemale, "no column for the female table dialogF.tlk");
    command->add_option("-o,--output", options->output, "the spreadsheet to write: FILE.xlsx, FILE.csv or FILE.tsv")
        ->type_name("FILE")
        ->required();
    runWithArguments(*command, status,
                     [options](const ArgumentText& arguments) { return runSheetExport(arguments, *options); });
}

} // namespace tw::cli
