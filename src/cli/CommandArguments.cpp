/*
 * Holds argument helpers shared by the subcommands. `codePageNumber` validates code page options.
 * `runWithArguments` adds --codepage to a command and installs a callback that settles the code
 * page and the terminal's character set before it calls the command's run function.
 */
#include "cli/Commands.h"

#include "text/CodePages.h"

#include <memory>

namespace tw::cli {
namespace {

std::string codePageList()
{
    std::string list;
    for (const CodePageInfo& page : supportedCodePages())
        list += (list.empty() ? "" : ", ") + std::to_string(static_cast<std::uint32_t>(page.id)) + " (" +
                std::string(page.name) + ")";
    return list;
}

} // namespace

CLI::Validator codePageNumber()
{
    // CLI11 treats an empty string as acceptance and any other string as the refusal message.
    return CLI::Validator(
        [](std::string& value) { return parseCodePage(value) ? std::string() : unknownCodePageMessage(value); }, "");
}

void runWithArguments(CLI::App& command, int& status, CommandRun run)
{
    // Shared because the callback runs only after parsing, once this function has returned.
    // `status` is captured by reference, so it must outlive the parse.
    auto codePage = std::make_shared<std::string>();
    command
        .add_option("--codepage", *codePage,
                    "the code page of texts and paths: " + codePageList() +
                        " (default: TALKWARDEN_CODEPAGE, otherwise the locale's, otherwise 1252)")
        ->check(codePageNumber())
        ->type_name("N");
    command.callback([&status, codePage, run = std::move(run)] {
        std::optional<ArgumentText> arguments;
        const Result chosen = ArgumentText::ofThisProcess(*codePage, arguments);
        status = chosen.ok() ? run(*arguments) : reportFailure(chosen);
    });
}

} // namespace tw::cli
