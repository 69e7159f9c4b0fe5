#include "cli/Commands.h"

#include <exception>
#include <new>

namespace {

// CLI11 says "The following arguments were not expected: --frobnicate"; a word that begins with
// "-" is an option we do not know, and is named so.
std::string unexpectedArguments(std::string_view message)
{
    const std::size_t colon = message.find(": ");
    const std::string_view words = colon == std::string_view::npos ? message : message.substr(colon + 2);
    const std::string_view first = words.substr(0, words.find(' '));
    if (first.size() > 1 && first.front() == '-')
        return "unknown option " + std::string(first) + " (see --help)";
    return "unexpected argument " + std::string(first) + " (see --help)";
}

} // namespace

// talkwarden-cli: the talk table and patch file work of the window, for scripts and shells.
int main(int argc, char** argv)
{
    using namespace tw::cli;
    try {
        CLI::App app("Reads talk tables, looks texts up, makes patch files and applies them.", "talkwarden-cli");
        app.require_subcommand(1);
        app.set_version_flag("--version", std::string("talkwarden-cli ") + TALKWARDEN_VERSION);
        int status = Success;
        addInfoCommand(app, status);
        addShowCommand(app, status);
        addSearchCommand(app, status);
        addFindCommand(app, status);
        addDiffCommand(app, status);
        addApplyCommand(app, status);
        addPoExportCommand(app, status);
        addPoImportCommand(app, status);
        addCheckCommand(app, status);
        addAppendCommand(app, status);
        addSetCommand(app, status);
        addTrimCommand(app, status);
        addPretranslateCommand(app, status);
        addTmxExportCommand(app, status);
        addRefsCommand(app, status);
        addUnusedCommand(app, status);
        addSheetExportCommand(app, status);
        addSheetImportCommand(app, status);
        addStatsCommand(app, status);
        try {
            app.parse(argc, argv);
        } catch (const CLI::ExtrasError& error) {
            return reportFailure(unexpectedArguments(error.what()));
        } catch (const CLI::ParseError& error) {
            // --help and --version are reported as parse errors with the exit code 0.
            return app.exit(error) == 0 ? Success : Refused;
        }
        return status;
    } catch (const std::bad_alloc&) {
        return reportFailure(tw::Result::outOfMemory("There is not enough memory for this command."));
    } catch (const std::exception& failure) {
        return reportFailure(failure.what());
    }
}
