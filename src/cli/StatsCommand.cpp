/*
 * Registers the "stats" subcommand. It reads the table with its optional reference and female
 * table, runs the checks, and prints entry and word counts per group as aligned text or as JSON.
 * The counting is done by tableStatistics; this file chooses its inputs and formats what it
 * returns. Both formats loop over GroupNames, so a group added there appears in the text lines,
 * the JSON entry keys and the JSON "words" object alike.
 */
#include "cli/Commands.h"

#include "check/TableStatistics.h"
#include "cli/CommandTables.h"

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

namespace tw::cli {
namespace {

struct StatsOptions {
    TableArguments tables;
    bool json = false;
};

// The groups in the order they are printed: the JSON key and the name in the text.
struct GroupName {
    // A pointer to member, so one loop can read the same group from entryCounts and from words,
    // both of type GroupCounts.
    std::uint64_t GroupCounts::*count;
    const char* key;
    const char* name;
};
constexpr GroupName GroupNames[] = {
    {&GroupCounts::empty, "empty", "empty"},
    {&GroupCounts::translated, "translated", "translated"},
    {&GroupCounts::untranslated, "untranslated", "untranslated"},
    {&GroupCounts::needsReview, "needs_review", "needs review"},
    {&GroupCounts::withFindings, "with_findings", "with findings"},
};

nlohmann::json asJson(const TextStatistics& statistics)
{
    // "entries" is set only here, on the outer object; the "words" object gets the group keys
    // alone.
    nlohmann::json object {{"entries", statistics.entries}};
    nlohmann::json words = nlohmann::json::object();
    for (const GroupName& group : GroupNames) {
        object[group.key] = statistics.entryCounts.*group.count;
        words[group.key] = statistics.words.*group.count;
    }
    object["words"] = words;
    return object;
}

std::string asJson(const TableStatistics& statistics)
{
    nlohmann::json object = asJson(statistics.table);
    // The female section appears only when the statistics carry a female table.
    if (statistics.female)
        object["female"] = asJson(*statistics.female);
    // dump(2) indents nested keys by two spaces; the newline ends the output as a full line.
    return object.dump(2) + "\n";
}

// "  translated      1234  45.6 %     5678 words"
std::string asLines(const TextStatistics& statistics)
{
    std::string lines;
    // One 160-byte buffer is reused for every line; snprintf cuts a longer line short rather than
    // writing past it.
    char line[160];
    std::snprintf(line, sizeof line, "  %-14s %10llu\n", "entries", static_cast<unsigned long long>(statistics.entries));
    lines += line;
    for (const GroupName& group : GroupNames) {
        const std::uint64_t count = statistics.entryCounts.*group.count;
        // With zero entries the share is 0.0 instead of a division by zero; 1234 translated out of
        // 2705 entries prints as 45.6 %.
        const double share = statistics.entries ? 100.0 * double(count) / double(statistics.entries) : 0.0;
        std::snprintf(line, sizeof line, "  %-14s %10llu %6.1f %% %10llu words\n", group.name,
                      static_cast<unsigned long long>(count), share,
                      static_cast<unsigned long long>(statistics.words.*group.count));
        lines += line;
    }
    return lines;
}

std::string asLines(const TableStatistics& statistics)
{
    // Each table gets a heading line of its own, followed by its indented count lines.
    std::string lines = "table\n" + asLines(statistics.table);
    if (statistics.female)
        lines += "female table\n" + asLines(*statistics.female);
    return lines;
}

int runStats(const ArgumentText& arguments, const StatsOptions& options)
{
    CommandTables tables;
    // The checks run only when the tables were read, and the first failure of either step is the
    // one reported.
    Result result = readCommandTables(arguments, options.tables, tables);
    CommandFindings findings;
    if (result.ok())
        result = findings.check(arguments, options.tables, tables);
    if (!result.ok())
        return reportFailure(result);
    // The reference and the female table are passed with get(), so they stay owned by tables,
    // which outlives the call.
    const TableStatistics statistics =
        tableStatistics({*tables.table, arguments.codePage(), tables.reference.get(), tables.referenceCodePage,
                         tables.female.table.get(), findings.findings()});
    return writeStandardOutput(options.json ? asJson(statistics) : asLines(statistics));
}

} // namespace

void addStatsCommand(CLI::App& app, int& status)
{
    auto options = std::make_shared<StatsOptions>();
    CLI::App* command = app.add_subcommand(
        "stats",
        "Counts the entries of a table, and of its female table when TABLE is a dialog.tlk whose folder holds "
        "dialogF.tlk: empty, translated (reads differently from the reference), untranslated (reads as the "
        "reference), needs review, and with findings of the checks (spelling left out); and the words of the "
        "reference in each group, split as the spelling check splits them, Chinese, Japanese and Korean counted by "
        "characters. Without --reference the table is its own reference: nothing reads as translated.");
    addTableArguments(*command, options->tables);
    // The flag sets a field inside the shared TableArguments, so readCommandTables sees it through
    // options.tables.
    command->add_flag("--no-female", options->tables.noFemale, "leave the female table dialogF.tlk out");
    command->add_flag("--json", options->json,
                      "print a JSON object: entries, empty, translated, untranslated, needs_review, with_findings, "
                      "words (the same keys but entries) and female (the same, with a female table)");
    runWithArguments(*command, status, [options](const ArgumentText& arguments) { return runStats(arguments, *options); });
}

} // namespace tw::cli
