/*
 * Reads and writes the Tools section through a table of member pointers, so each integer key is
 * named once and is read and written in the same order after ReferenceTable. The two optional
 * strings come last and are stored only when set. A file without the section, as before the tools
 * are used, reads as none.
 */
#include "settings/ToolOptions.h"

#include <vector>

namespace tw {
namespace {

const ToolOptions Defaults;

// The integer keys in the order they are read and written, after ReferenceTable.
struct IntegerKey {
    std::string_view key;
    // Points at the ToolOptions field the key is stored in; `options.*value` reaches that field of
    // a given object.
    std::int32_t ToolOptions::*value;
};
constexpr IntegerKey IntegerKeys[] = {
    {"ReferenceCodePage", &ToolOptions::ReferenceCodePage},
    {"ListOpen", &ToolOptions::ListOpen},
    {"ListLeft", &ToolOptions::ListLeft},
    {"ListTop", &ToolOptions::ListTop},
    {"ListWidth", &ToolOptions::ListWidth},
    {"ListHeight", &ToolOptions::ListHeight},
    {"FlagsFollowEntry", &ToolOptions::FlagsFollowEntry},
    {"CheckUntranslated", &ToolOptions::CheckUntranslated},
};
constexpr std::string_view SpellingLanguageKey = "SpellingLanguage";
constexpr std::string_view ListPanesKey = "ListPanes";

} // namespace

std::optional<ToolOptions> readToolOptions(const IniFile& settings)
{
    if (!settings.hasSection(ToolsSection))
        return std::nullopt;
    ToolOptions options;
    options.ReferenceTable = settings.readString(ToolsSection, "ReferenceTable", Defaults.ReferenceTable);
    for (const IntegerKey& key : IntegerKeys)
        options.*key.value = settings.readInteger(ToolsSection, key.key, Defaults.*key.value);
    // An empty value reads like an absent one and leaves SpellingLanguage unset; ListPanes below
    // is read the same way.
    if (std::string language = settings.readString(ToolsSection, SpellingLanguageKey, ""); !language.empty())
        options.SpellingLanguage = std::move(language);
    if (std::string panes = settings.readString(ToolsSection, ListPanesKey, ""); !panes.empty())
        options.ListPanes = std::move(panes);
    return options;
}

Result writeToolOptions(IniFile& settings, const ToolOptions& options)
{
    // All keys in one replacement of the file, so that a failed write leaves none of them half done.
    std::vector<IniValue> values = {{"ReferenceTable", options.ReferenceTable}};
    for (const IntegerKey& key : IntegerKeys)
        values.push_back({key.key, std::to_string(options.*key.value)});
    // Unset optional strings are left out rather than written empty, so a later read still sees
    // them as never chosen.
    if (options.SpellingLanguage)
        values.push_back({SpellingLanguageKey, *options.SpellingLanguage});
    if (options.ListPanes)
        values.push_back({ListPanesKey, *options.ListPanes});
    return settings.writeStrings(ToolsSection, values);
}

} // namespace tw
