/*
 * Reports results for the command-line tool. Failures go to standard error with the tool's prefix
 * and map to exit statuses. Output goes to standard output with write errors detected. Found
 * entries can be rendered as JSON.
 */
#include "cli/Commands.h"

#include "settings/MessageTexts.h"
#include "text/Utf8Text.h"

#include <cerrno>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace tw::cli {

int exitStatusOf(const Result& failure)
{
    // Every kind of failure other than Refused maps to SystemFailure.
    return failure.kind() == ResultKind::Refused ? Refused : SystemFailure;
}

int reportFailure(const Result& failure)
{
    std::fprintf(stderr, "talkwarden-cli: %s\n", failure.reason().c_str());
    return exitStatusOf(failure);
}

int reportFailure(const std::string& reason)
{
    return reportFailure(Result::refused(reason));
}

int writeStandardOutput(std::string_view bytes)
{
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    // The flush is checked as well, so a failure that surfaces only when the buffer is written out
    // is still reported.
    if (std::fflush(stdout) != 0 || !written)
        return reportFailure(Result::systemFailure(errno, "Cannot write to the standard output."));
    return Success;
}

int writeFound(std::string_view lines)
{
    // An empty result writes nothing to standard output. The not-found message goes to standard
    // error, and the NothingFound status is returned.
    if (lines.empty()) {
        reportFailure(MessageTexts()[MessageKey::QueryNotFound]);
        return NothingFound;
    }
    return writeStandardOutput(lines);
}

std::string foundAsJson(const TalkTable& table, const CodePage& codePage, const std::vector<FoundEntry>& found)
{
    nlohmann::json matches = nlohmann::json::array();
    for (const FoundEntry& match : found) {
        nlohmann::json one = {{"entry", match.entry}};
        // The "stage" key is present only for matches that carry a stage.
        if (match.stage)
            one["stage"] = *match.stage;
        // The entry's text bytes are converted from the code page to UTF-8 for JSON.
        one["text"] = toUtf8(codePage, table.textBytes(match.entry));
        matches.push_back(one);
    }
    return nlohmann::json {{"matches", matches}}.dump(2) + "\n";
}

} // namespace tw::cli
