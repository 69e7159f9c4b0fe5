/*
 * Implements the sheet-import subcommand, which takes a spreadsheet's changed cells into a
 * folder's tables. runSheetImport takes the format from the file name and reads the input before
 * the folder is opened. importSheet reads the sheet's changes against the table, the female table
 * unless that is read-only, and the code page. It imports the texts, female texts and fields as
 * one change set named after the input. Then it prints how many entries changed and of what kind.
 */
#include "cli/Commands.h"

#include "cli/FolderEdit.h"
#include "exchange/SheetImport.h"
#include "session/ImportedChanges.h"

#include <memory>

namespace tw::cli {
namespace {

struct SheetImportOptions {
    std::string sheet;
    TableFolder folder;
};

std::string countedChanges(std::size_t entries, const ImportCounts& counts)
{
    // With entries 1 and counts of 1 text, 0 female texts and 1 field, this prints "1 entry
    // changed: 1 texts, 0 female texts, 1 sounds.". Field changes are counted as sounds.
    return std::to_string(entries) + (entries == 1 ? " entry" : " entries") + " changed: " +
           std::to_string(counts.texts) + " texts, " + std::to_string(counts.femaleTexts) + " female texts, " +
           std::to_string(counts.fields) + " sounds.\n";
}

Result importSheet(TableSession& session, const Input& input, SheetFormat format, FolderEditOutcome& outcome)
{
    // A read-only female table goes in as nullptr, so the female column is read without a table to
    // compare against.
    const TalkTable* female = session.femaleTableReadOnly() ? nullptr : session.femaleTable();
    SheetChanges changes;
    TW_TRY(readSheetFileChanges({session.table(), female, session.codePage()}, input.bytes, format, input.name,
                                changes));
    // Counted before the texts and fields are moved out of changes below, because afterwards
    // changes no longer holds them.
    const std::size_t entries = changes.entryCount();
    ImportCounts counts;
    TW_TRY(session.importChanges(
        {std::move(changes.texts), std::move(changes.femaleTexts), std::move(changes.fields), input.name, nullptr},
        &counts));
    // Built from the counts importChanges filled in, so it reports what the import actually
    // changed.
    outcome.printed = countedChanges(entries, counts);
    outcome.unchangedNote = "no cell differs from the table; nothing was written.";
    return Result::success();
}

int runSheetImport(const ArgumentText& arguments, const SheetImportOptions& options)
{
    SheetFormat format {};
    // The format is checked before the input is read, and both are checked before the folder is
    // opened. A bad file name or an unreadable sheet leaves the tables untouched.
    Result result = sheetFormatOf(options.sheet, format);
    Input input;
    if (result.ok())
        result = readInput(arguments, options.sheet, input);
    if (!result.ok())
        return reportFailure(result);
    // input and format are captured by reference. They stay alive while editInFolder runs the
    // lambda.
    return editInFolder(arguments, options.folder, [&](TableSession& session, FolderEditOutcome& outcome) {
        return importSheet(session, input, format, outcome);
    });
}

} // namespace

void addSheetImportCommand(CLI::App& app, int& status)
{
    auto options = std::make_shared<SheetImportOptions>();
    CLI::App* command = app.add_subcommand(
        "sheet-import",
        "Takes the texts of a spreadsheet (.xlsx, .csv or .tsv, as sheet-export writes) into DIR/dialog.tlk and "
        "writes it, the previous file becoming DIR/dialog.bak; the column female goes into DIR/dialogF.tlk (kept "
        "as DIR/dialogF.bak). The columns entry and text are read, female and sound when there; only the entries "
        "whose cells differ from the table change, and how many is printed. A sheet with a missing column, an "
        "entry number that is none, beyond the table or in two rows, a formula or merged cells where the texts "
        "lie, or a text the code page cannot hold is refused whole, naming the row and the cell. Of a workbook, "
        "the sheet named \"talk table\" is read, otherwise the first.");
    command->add_option("FILE", options->sheet, "the spreadsheet: FILE.xlsx, FILE.csv or FILE.tsv")->required();
    addFolderArgument(*command, options->folder);
    runWithArguments(*command, status,
                     [options](const ArgumentText& arguments) { return runSheetImport(arguments, *options); });
}

} // namespace tw::cli
