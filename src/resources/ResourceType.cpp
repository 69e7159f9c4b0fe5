/*
 * Keeps one table that links each read resource type to its file extension and the word a use is
 * worded with. It answers lookups by code, by extension and by type with linear searches over
 * those six rows.
 */
#include "resources/ResourceType.h"

#include "base/AsciiCase.h"

#include <array>

namespace tw {
namespace {

struct TypeNames {
    ResourceType type;
    std::string_view extension;
    std::string_view kind;
};

// Each enumerator appears once. readableType accepts only the codes listed here, so a type left
// out would be skipped by the KEY parser.
constexpr std::array<TypeNames, 6> Types = {{
    {ResourceType::Item, "ITM", "item"},
    {ResourceType::Spell, "SPL", "spell"},
    {ResourceType::Creature, "CRE", "creature"},
    {ResourceType::Area, "ARE", "area"},
    {ResourceType::Dialog, "DLG", "dialog"},
    {ResourceType::Store, "STO", "store"},
}};

const TypeNames& namesOf(ResourceType type)
{
    for (const TypeNames& names : Types)
        if (names.type == type)
            return names;
    return Types[0]; // every enumerator is listed above
}

} // namespace

std::optional<ResourceType> readableType(std::uint16_t code)
{
    // The code is compared with the enumerator's own value, so 0x03F3 gives Dialog and 0x03F0,
    // which is not listed, gives none.
    for (const TypeNames& names : Types)
        if (static_cast<std::uint16_t>(names.type) == code)
            return names.type;
    return std::nullopt;
}

std::optional<ResourceType> typeOfExtension(std::string_view extension)
{
    // Only ASCII letters are matched without regard to case, so "dlg" and "Dlg" both give Dialog.
    // The extension must come without its dot.
    for (const TypeNames& names : Types)
        if (equalsIgnoringAsciiCase(names.extension, extension))
            return names.type;
    return std::nullopt;
}

std::string_view extensionOf(ResourceType type)
{
    return namesOf(type).extension;
}

std::string_view kindNameOf(ResourceType type)
{
    return namesOf(type).kind;
}

} // namespace tw
