/*
 * Resolves command inputs and outputs, where the argument "-" means standard input or standard
 * output and anything else is a path in the terminal's encoding.
 */
#include "cli/Commands.h"

#include "fileio/ReplaceFile.h"
#include "fileio/WholeFile.h"

#include <cstdio>

namespace tw::cli {
namespace {

Result readStandardInput(std::string& bytes)
{
    bytes.clear();
    char buffer[65536];
    // Reads until `fread` returns 0. `ferror` then tells a read error apart from the end of the
    // stream.
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, stdin))
        bytes.append(buffer, got);
    return std::ferror(stdin) ? Result::systemFailure(EIO, "Cannot read the standard input.") : Result::success();
}

} // namespace

Result readInput(const ArgumentText& arguments, const std::string& argument, Input& input)
{
    if (argument == StandardStream) {
        input.name = "standard input";
        return readStandardInput(input.bytes);
    }
    input.name = arguments.path(argument);
    // Read under an exclusive file lock.
    return readWholeFile(FileSystem::real(), input.name, input.bytes, FileLock::Exclusive);
}

int writeOutput(const ArgumentText& arguments, const std::string& argument, std::string_view bytes)
{
    if (argument == StandardStream)
        return writeStandardOutput(bytes);
    // A failure to write the file is reported on standard error and turned into an exit status.
    const Result written = replaceFileContents(FileSystem::real(), arguments.path(argument), bytes);
    return written.ok() ? Success : reportFailure(written);
}

} // namespace tw::cli
