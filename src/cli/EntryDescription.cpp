/*
 * Renders one entry of a table either as labelled lines or as JSON, with the text and sound name
 * converted from the code page to UTF-8. Both forms get their flag meanings from flagNames, so
 * they list the same names in the same order.
 */
#include "cli/EntryDescription.h"

#include "talktable/EntryFields.h"
#include "text/Utf8Text.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace tw::cli {
namespace {

// The meanings of the flag bits that are set; bits without one as a single number.
std::vector<std::string> flagNames(std::uint16_t flags)
{
    // The order of this table sets the order of the names in both outputs.
    const struct {
        EntryFlag bit;
        const char* name;
    } meanings[] = {{TextPresent, "text"}, {SoundPresent, "sound"}, {StandardMessage, "standard message"},
                    {TokensPresent, "tokens"}};
    std::vector<std::string> names;
    for (const auto& meaning : meanings)
        if (flags & meaning.bit)
            names.emplace_back(meaning.name);
    // All set bits outside KnownFlags are combined into one number after the known names, rather
    // than listed one by one.
    if (const std::uint16_t other = flags & ~KnownFlags)
        names.push_back("other bits " + std::to_string(other));
    return names;
}

} // namespace

std::string describeEntry(const TalkTable& table, const CodePage& codePage, std::uint32_t n)
{
    const EntryFields fields = table.fields(n);
    std::string names;
    // The names are joined with ", ". An empty list leaves the Flags line with only the raw number
    // and no parentheses.
    for (const std::string& name : flagNames(fields.flags()))
        names += (names.empty() ? "" : ", ") + name;
    // Each field goes on its own line with a trailing newline, and the flags are shown as a
    // decimal number.
    return "Entry: " + std::to_string(n) + "\n" + "Text: " + toUtf8(codePage, table.textBytes(n)) + "\n" +
           "Sound: " + toUtf8(codePage, fields.sound()) + "\n" + "Flags: " + std::to_string(fields.flags()) +
           (names.empty() ? "" : " (" + names + ")") + "\n" + "Volume variance: " + std::to_string(fields.volume()) +
           "\n" + "Pitch variance: " + std::to_string(fields.pitch()) + "\n";
}

std::string describeEntryAsJson(const TalkTable& table, const CodePage& codePage, std::uint32_t n)
{
    const EntryFields fields = table.fields(n);
    const nlohmann::json entry = {
        {"entry", n},
        {"text", toUtf8(codePage, table.textBytes(n))},
        {"sound", toUtf8(codePage, fields.sound())},
        {"flags", fields.flags()},
        {"flagNames", flagNames(fields.flags())},
        {"volumeVariance", fields.volume()},
        {"pitchVariance", fields.pitch()},
    };
    // The output ends with a newline, like the text form from describeEntry.
    return entry.dump(2) + "\n";
}

} // namespace tw::cli
