#include "settings/ToolOptions.h"

namespace tw {
namespace {

const ToolOptions Defaults;

} // namespace

std::optional<ToolOptions> readToolOptions(const IniFile& settings)
{
    if (!settings.hasSection(ToolsSection))
        return std::nullopt;
    ToolOptions options;
    options.ReferenceTable = settings.readString(ToolsSection, "ReferenceTable", Defaults.ReferenceTable);
    options.ReferenceCodePage = settings.readInteger(ToolsSection, "ReferenceCodePage", Defaults.ReferenceCodePage);
    options.ListOpen = settings.readInteger(ToolsSection, "ListOpen", Defaults.ListOpen);
    options.ListLeft = settings.readInteger(ToolsSection, "ListLeft", Defaults.ListLeft);
    options.ListTop = settings.readInteger(ToolsSection, "ListTop", Defaults.ListTop);
    options.ListWidth = settings.readInteger(ToolsSection, "ListWidth", Defaults.ListWidth);
    options.ListHeight = settings.readInteger(ToolsSection, "ListHeight", Defaults.ListHeight);
    return options;
}

Result writeToolOptions(IniFile& settings, const ToolOptions& options)
{
    TW_TRY(settings.writeString(ToolsSection, "ReferenceTable", options.ReferenceTable));
    TW_TRY(settings.writeInteger(ToolsSection, "ReferenceCodePage", options.ReferenceCodePage));
    TW_TRY(settings.writeInteger(ToolsSection, "ListOpen", options.ListOpen));
    TW_TRY(settings.writeInteger(ToolsSection, "ListLeft", options.ListLeft));
    TW_TRY(settings.writeInteger(ToolsSection, "ListTop", options.ListTop));
    TW_TRY(settings.writeInteger(ToolsSection, "ListWidth", options.ListWidth));
    return settings.writeInteger(ToolsSection, "ListHeight", options.ListHeight);
}

} // namespace tw
