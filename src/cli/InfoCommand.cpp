/*
 * Implements info. It shows a table's entry count, total text bytes, header fields and text
 * layout, or, with --entry, a description of one entry. The text and JSON forms read the same
 * header fields but render bytes differently. carriedBytes gives hex with letters for reading, and
 * hexBytes gives bare hex for JSON.
 */
#include "cli/Commands.h"
#include "cli/EntryArguments.h"
#include "cli/EntryDescription.h"

#include "talktable/TalkTableFile.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace tw::cli {
namespace {

// Carried bytes shown in hexadecimal and, where they are printable ASCII, as letters.
std::string carriedBytes(const std::uint8_t* bytes, std::size_t count)
{
    // The high nibble (>> 4) and the low nibble (& 15) each index Digits. For example, byte 0x41
    // gives "41 " and the letter 'A'.
    static const char Digits[] = "0123456789ABCDEF";
    std::string hex;
    std::string letters;
    for (std::size_t i = 0; i < count; ++i) {
        hex += {Digits[bytes[i] >> 4], Digits[bytes[i] & 15], ' '};
        // Only 0x20 through 0x7E are shown as themselves, and every other byte shows as '.'.
        letters += bytes[i] >= 0x20 && bytes[i] < 0x7F ? char(bytes[i]) : '.';
    }
    // The hex part already ends in a space, so the quoted letters follow after one space.
    return hex + "\"" + letters + "\"";
}

std::string layoutName(TextLayout layout)
{
    if (layout == TextLayout::BackToBack)
        return "back to back in entry order";
    // Every layout other than BackToBack gets this same description.
    return "by offsets (texts in another order or shared; a write puts them back to back in entry order)";
}

std::uint64_t textBytesOf(const TalkTable& table)
{
    // The sum is 64-bit so that the total of many 32-bit lengths cannot overflow.
    std::uint64_t textBytes = 0;
    for (std::uint32_t i = 0; i < table.EntryCount(); ++i)
        textBytes += table.entry(i).textLength();
    return textBytes;
}

std::string hexBytes(const std::uint8_t* bytes, std::size_t count)
{
    static const char Digits[] = "0123456789ABCDEF";
    std::string hex;
    for (std::size_t i = 0; i < count; ++i)
        hex += {Digits[bytes[i] >> 4], Digits[bytes[i] & 15]};
    return hex;
}

std::string describeAsJson(const TalkTable& table)
{
    const TalkHeader& header = table.header();
    const nlohmann::json info = {
        {"entries", table.EntryCount()},
        {"textBytes", textBytesOf(table)},
        {"signature", hexBytes(header.Signature, 4)},
        {"version", hexBytes(header.Version, 4)},
        {"languageId", header.LanguageId[0] | header.LanguageId[1] << 8},
        {"stringsOffset", readLittleEndian32(header.StringsOffset)},
        {"textLayout", table.layout() == TextLayout::BackToBack ? "back to back" : "by offsets"},
    };
    return info.dump(2) + "\n";
}

std::string describe(const TalkTable& table)
{
    const std::uint64_t textBytes = textBytesOf(table);
    const TalkHeader& header = table.header();
    return "Entries: " + std::to_string(table.EntryCount()) + "\n" +
           "Text bytes: " + std::to_string(textBytes) + "\n" +
           "Signature: " + carriedBytes(header.Signature, 4) + "\n" +
           "Version: " + carriedBytes(header.Version, 4) + "\n" +
           "LanguageId: " + std::to_string(header.LanguageId[0] | header.LanguageId[1] << 8) + "\n" +
           "StringsOffset: " + std::to_string(readLittleEndian32(header.StringsOffset)) + "\n" +
           "Text layout: " + layoutName(table.layout()) + "\n";
}

struct InfoOptions {
    std::string file;
    bool json = false;
    std::optional<std::uint32_t> entry;
};

int describeOneEntry(const ArgumentText& arguments, const InfoOptions& options, const TalkTable& table)
{
    // The refusal names the table as the user typed it, not the resolved path.
    const Result found = checkEntryNumber(table, options.file, *options.entry);
    if (!found.ok())
        return reportFailure(found);
    return writeStandardOutput(options.json ? describeEntryAsJson(table, arguments.codePage(), *options.entry)
                                            : describeEntry(table, arguments.codePage(), *options.entry));
}

int runInfo(const ArgumentText& arguments, const InfoOptions& options)
{
    auto table = std::make_unique<TalkTable>();
    Result loaded = readTalkTable(FileSystem::real(), arguments.path(options.file), *table);
    if (!loaded.ok())
        return reportFailure(loaded);
    // --entry takes over from the table summary, and --json applies to whichever output is chosen.
    if (options.entry)
        return describeOneEntry(arguments, options, *table);
    return writeStandardOutput(options.json ? describeAsJson(*table) : describe(*table));
}

} // namespace

void addInfoCommand(CLI::App& app, int& status)
{
    // The lambda keeps a copy of this shared_ptr, so the parsed options outlive addInfoCommand.
    auto options = std::make_shared<InfoOptions>();
    CLI::App* command = app.add_subcommand("info", "Shows a talk table's entry count, text bytes and header fields.");
    command->add_option("FILE", options->file, "the talk table (dialog.tlk)")->required();
    command->add_flag("--json", options->json, "print the same as JSON, the header's bytes in hexadecimal");
    command->add_option("--entry", options->entry,
                        "show entry N instead: its text, sound, flags and variances")
        ->type_name("N");
    runWithArguments(*command, status, [options](const ArgumentText& arguments) { return runInfo(arguments, *options); });
}

} // namespace tw::cli
