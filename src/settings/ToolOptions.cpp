#include "settings/ToolOptions.h"

namespace tw {
namespace {

const ToolOptions Defaults;

// The integer keys in the order they are read and written, after ReferenceTable.
struct IntegerKey {
    std::string_view key;
    std::int32_t ToolOptions::*value;
};
constexpr IntegerKey IntegerKeys[] = {
    {"ReferenceCodePage", &ToolOptions::ReferenceCodePage},
    {"ListOpen", &ToolOptions::ListOpen},
    {"ListLeft", &ToolOptions::ListLeft},
    {"ListTop", &ToolOptions::ListTop},
    {"ListWidth", &ToolOptions::ListWidth},
    {"ListHeight", &ToolOptions::ListHeight},
};

} // namespace

std::optional<ToolOptions> readToolOptions(const IniFile& settings)
{
    if (!settings.hasSection(ToolsSection))
        return std::nullopt;
    ToolOptions options;
    options.ReferenceTable = settings.readString(ToolsSection, "ReferenceTable", Defaults.ReferenceTable);
    for (const IntegerKey& key : IntegerKeys)
        options.*key.value = settings.readInteger(ToolsSection, key.key, Defaults.*key.value);
    return options;
}

Result writeToolOptions(IniFile& settings, const ToolOptions& options)
{
    TW_TRY(settings.writeString(ToolsSection, "ReferenceTable", options.ReferenceTable));
    for (const IntegerKey& key : IntegerKeys)
        TW_TRY(settings.writeInteger(ToolsSection, key.key, options.*key.value));
    return Result::success();
}

} // namespace tw
