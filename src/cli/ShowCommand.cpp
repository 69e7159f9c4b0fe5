/*
 * Registers the "show" subcommand, which reads one talk table, checks that entry N exists in it
 * and writes that entry's text to standard output or a named file. The text goes out either as the
 * stored bytes or converted to UTF-8 from the code page the arguments give. CLI11 fills
 * ShowOptions while it parses. runShow only reads those options later, when runWithArguments calls
 * it.
 */
#include "cli/Commands.h"
#include "cli/EntryArguments.h"

#include "talktable/TalkTableFile.h"

#include "text/Utf8Text.h"

#include <memory>

namespace tw::cli {
namespace {

struct ShowOptions {
    std::string file;
    std::uint32_t entry = 0;
    std::string encoding = "raw";
    std::string output = StandardStream;
};

int runShow(const ArgumentText& arguments, const ShowOptions& options)
{
    auto table = std::make_unique<TalkTable>();
    Result loaded = readTalkTable(FileSystem::real(), arguments.path(options.file), *table);
    if (!loaded.ok())
        return reportFailure(loaded);
    // The entry number is checked before textBytes is called, so an N past the table's end is
    // reported as a failure and never reaches textBytes.
    if (const Result found = checkEntryNumber(*table, options.file, options.entry); !found.ok())
        return reportFailure(found);
    // The view points into the table's storage, so it is valid only while table lives, which is
    // until this function returns.
    const std::string_view text = table->textBytes(options.entry);
    return writeOutput(arguments, options.output,
                       options.encoding == "utf-8" ? toUtf8(arguments.codePage(), text) : std::string(text));
}

} // namespace

void addShowCommand(CLI::App& app, int& status)
{
    // The options live in a shared_ptr captured by the callback, so the fields bound by add_option
    // outlive this function.
    auto options = std::make_shared<ShowOptions>();
    CLI::App* command = app.add_subcommand("show", "Writes entry N's text to stdout (or a file) exactly as the table stores it, or in UTF-8.");
    command->add_option("FILE", options->file, "the talk table (dialog.tlk)")->required();
    command->add_option("N", options->entry, "the entry's reference number")->required();
    command->add_option("--encoding", options->encoding, "raw: the bytes as stored (default); utf-8: for a terminal")
        ->check(CLI::IsMember({"raw", "utf-8"}));
    command->add_option("-o,--output", options->output, "the file to write, - for standard output (default)");
    runWithArguments(*command, status, [options](const ArgumentText& arguments) { return runShow(arguments, *options); });
}

} // namespace tw::cli
