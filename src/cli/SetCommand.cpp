/*
 * Implements the set subcommand, which changes one entry's fields and text in a folder's table.
 * runSet first parses and range-checks every given option into an EntryEdit, so a bad value fails
 * before the folder is read. setEntry then checks the entry number against the table. It starts
 * from the entry's current fields, overrides only those given, passes the optional text to
 * changeEntry and prints the entry as it now reads.
 */
#include "cli/EntryArguments.h"
#include "cli/EntryDescription.h"
#include "cli/FolderEdit.h"

#include <memory>

namespace tw::cli {
namespace {

// Numbers are kept as text so that numberArgument parses them by its own rules, 0x hexadecimal
// included. Each nullopt means the option was not given.
struct SetOptions {
    TableFolder folder;
    std::uint32_t entry = 0;
    std::optional<std::string> sound;
    std::optional<std::string> flags;
    std::optional<std::string> volume;
    std::optional<std::string> pitch;
    std::optional<std::string> text;
};

// What the options give, each checked before the table is read.
struct EntryEdit {
    std::optional<std::string> sound;
    std::optional<std::uint32_t> flags;
    std::optional<std::uint32_t> volume;
    std::optional<std::uint32_t> pitch;
    std::optional<std::string> text;
};

// An absent option leaves value empty. Otherwise value is emplaced and parsed in place, with most
// as the upper bound.
Result numberOption(const char* option, const std::optional<std::string>& typed, std::uint32_t most,
                    std::optional<std::uint32_t>& value)
{
    if (!typed)
        return Result::success();
    TW_TRY(numberArgument(option, *typed, most, value.emplace()));
    return Result::success();
}

Result entryEdit(const ArgumentText& arguments, const SetOptions& options, EntryEdit& edit)
{
    // The options are checked in a fixed order: sound, flags, volume, pitch, then text. The first
    // failure is returned.
    if (options.sound)
        TW_TRY(soundArgument(*options.sound, edit.sound.emplace()));
    // The bound 0xFFFF is what keeps the cast to std::uint16_t in setEntry from losing bits.
    TW_TRY(numberOption("--flags", options.flags, 0xFFFF, edit.flags));
    TW_TRY(numberOption("--volume", options.volume, UINT32_MAX, edit.volume));
    TW_TRY(numberOption("--pitch", options.pitch, UINT32_MAX, edit.pitch));
    if (options.text)
        TW_TRY(textArgument(arguments, *options.text, edit.text.emplace()));
    return Result::success();
}

Result setEntry(const ArgumentText& arguments, const SetOptions& options, const EntryEdit& edit,
                TableSession& session, FolderEditOutcome& outcome)
{
    TW_TRY(checkEntryNumber(session.table(), session.TlkPath(), options.entry));
    // Starting from the entry's current fields is what keeps every field not given as it was.
    EntryFields fields = session.table().fields(options.entry);
    if (edit.sound)
        fields.setSound(*edit.sound);
    if (edit.flags)
        fields.setFlags(static_cast<std::uint16_t>(*edit.flags));
    if (edit.volume)
        fields.setVolume(*edit.volume);
    if (edit.pitch)
        fields.setPitch(*edit.pitch);
    session.changeEntry(options.entry, fields, edit.text);
    outcome.unchangedNote = "entry " + std::to_string(options.entry) + " already is as given; nothing was written.";
    // The entry is described after the change, so it shows the new values.
    outcome.printed = describeEntry(session.table(), arguments.codePage(), options.entry);
    return Result::success();
}

int runSet(const ArgumentText& arguments, const SetOptions& options)
{
    EntryEdit edit;
    const Result given = entryEdit(arguments, options, edit);
    if (!given.ok())
        return reportFailure(given);
    // The lambda captures by reference. It runs inside editInFolder while arguments, options and
    // edit are all alive.
    return editInFolder(arguments, options.folder, [&](TableSession& session, FolderEditOutcome& outcome) {
        return setEntry(arguments, options, edit, session, outcome);
    });
}

} // namespace

void addSetCommand(CLI::App& app, int& status)
{
    auto options = std::make_shared<SetOptions>();
    CLI::App* command = app.add_subcommand(
        "set", "Gives entry N of DIR/dialog.tlk the fields and the text given, the others kept, and prints the "
               "entry; the previous file becomes DIR/dialog.bak (with --female, DIR/dialogF.tlk and "
               "DIR/dialogF.bak).");
    addFolderArgument(*command, options->folder);
    command->add_option("N", options->entry, "the entry's reference number")->required();
    command->add_option("--sound", options->sound,
                        "the sound resource (up to 8 characters, stored in upper case), \"\" for none");
    command->add_option("--flags", options->flags, "the flags, 0 to 65535 (0x for hexadecimal): 1 text, 2 sound, "
                                                   "4 standard message, 8 tokens");
    command->add_option("--volume", options->volume, "the volume variance, 0 to 4294967295");
    command->add_option("--pitch", options->pitch, "the pitch variance, 0 to 4294967295");
    command->add_option("--text", options->text, "the text, - for standard input (taken as it is)");
    addFemaleFlag(*command, options->folder);
    runWithArguments(*command, status, [options](const ArgumentText& arguments) { return runSet(arguments, *options); });
}

} // namespace tw::cli
