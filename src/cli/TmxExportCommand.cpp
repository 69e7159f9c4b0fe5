/*
 * Registers "tmx-export". It reads the table, the reference table and any female table found
 * beside the table. translatedUnits pairs the entries whose text differs from the reference into
 * translation units, and formatTmx turns them into a TMX document that is written out. The reads
 * are chained through one Result, so the first failure ends the command. A female table flagged
 * readOnly only causes a warning on standard error.
 */
#include "cli/Commands.h"

#include "exchange/TmxExport.h"
#include "session/FemaleTableFile.h"
#include "talktable/TalkTableFile.h"
#include "text/CodePages.h"

#include <cstdio>
#include <memory>

namespace tw::cli {
namespace {

struct TmxExportOptions {
    std::string table;
    std::string reference;
    std::string referenceCodePage;
    std::string output;
    TmxLanguages languages;
};

int runTmxExport(const ArgumentText& arguments, const TmxExportOptions& options)
{
    auto table = std::make_unique<TalkTable>();
    auto reference = std::make_unique<TalkTable>();
    Result result = readTalkTable(FileSystem::real(), arguments.path(options.table), *table);
    // The reference is read only when the table was read, so the reported failure is always the
    // first one met.
    if (result.ok())
        result = readTalkTable(FileSystem::real(), arguments.path(options.reference), *reference);
    FemaleTableFile female;
    if (result.ok()) {
        female = readFemaleTableBeside(FileSystem::real(), arguments.path(options.table), *table);
        // A female table that cannot be read would be left out unseen; one of another entry count
        // goes as far as both go.
        if (female.readOnly)
            std::fprintf(stderr, "talkwarden-cli: %s\n", female.read.reason().c_str());
        else if (!female.read.ok())
            result = female.read;
    }
    if (!result.ok())
        return reportFailure(result);
    // When parseCodePage yields no value, the reference is decoded with the table's code page, the
    // default the help text names.
    const std::optional<CodePageId> referencePage = parseCodePage(options.referenceCodePage);
    const std::vector<TmxUnit> units =
        translatedUnits({*table, arguments.codePage()},
                        {*reference, referencePage ? codePage(*referencePage) : arguments.codePage()}, female.table.get());
    std::size_t leftOut = 0;
    // formatTmx reports through leftOut how many units it dropped. The count only triggers the
    // warning, and the remaining units are still written.
    const std::string tmx = formatTmx(units, options.languages, &leftOut);
    if (leftOut > 0)
        std::fprintf(stderr, "talkwarden-cli: %zu units hold a control character that XML cannot carry and are left out\n",
                     leftOut);
    return writeOutput(arguments, options.output, tmx);
}

} // namespace

void addTmxExportCommand(CLI::App& app, int& status)
{
    auto options = std::make_shared<TmxExportOptions>();
    CLI::App* command = app.add_subcommand(
        "tmx-export", "Writes the translated entries of a table (those whose text differs from the reference's) as a "
                      "TMX 1.4 translation memory, the reference's text as the source, tuid the entry number. When "
                      "TABLE is a dialog.tlk whose folder holds dialogF.tlk, a female text that differs goes as a unit "
                      "of its own, tuid \"N/female\", with the note \"female text\".");
    command->add_option("TABLE", options->table, "the talk table (dialog.tlk)")->required();
    command->add_option("--reference", options->reference, "the table in the source language")
        ->type_name("REF.tlk")
        ->required();
    command
        ->add_option("--reference-codepage", options->referenceCodePage,
                     "the code page of the reference table (default: that of the table)")
        ->check(codePageNumber())
        ->type_name("N");
    // Unlike show, this command has no default output, so -o must be given, even if only as "-".
    command->add_option("-o,--output", options->output, "the TMX file to write, - for standard output")->required();
    command->add_option("--source-language", options->languages.source, "the language of the reference, as en or en-US")
        ->type_name("LANG")
        ->required();
    command->add_option("--target-language", options->languages.target, "the language of the table, as pl or pt-BR")
        ->type_name("LANG")
        ->required();
    runWithArguments(*command, status,
                     [options](const ArgumentText& arguments) { return runTmxExport(arguments, *options); });
}

} // namespace tw::cli
