#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tw {

// The type codes of the resources whose fields name talk table entries, as the KEY and the
// archives give them; a loose file tells its type by its extension.
enum class ResourceType : std::uint16_t {
    Item = 0x03ED,
    Spell = 0x03EE,
    Creature = 0x03F1,
    Area = 0x03F2,
    Dialog = 0x03F3,
    Store = 0x03F6,
};

// The type of a code, when it is one of those read.
std::optional<ResourceType> readableType(std::uint16_t code);
// The type of a file extension (without the dot, any case), when it is one of those read.
std::optional<ResourceType> typeOfExtension(std::string_view extension);
// "DLG", "CRE", ...
std::string_view extensionOf(ResourceType type);
// "dialog", "creature", ... as a use is worded.
std::string_view kindNameOf(ResourceType type);

} // namespace tw
