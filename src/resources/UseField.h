#pragma once

#include <cstdint>
#include <string_view>

namespace tw {

// The number a field holds when it names no entry.
constexpr std::uint32_t NoEntry = 0xFFFFFFFF;

// The field of a resource that names a talk table entry.
enum class UseField : std::uint8_t {
    StateText,       // a dialog's line (the non-player character speaks it)
    ReplyText,       // a player's reply in a dialog
    Journal,         // the journal text a reply adds
    Name,            // the name of a creature, an identified item, a spell or a store
    ShortName,       // a creature's short name (its tooltip)
    UnidentifiedName,
    IdentifiedName,  // a spell's name once identified
    Description,
    UnidentifiedDescription,
    IdentifiedDescription,
    SoundSet,        // one of a creature's spoken one-liners
    ConversableLabel, // the label of a talking item
    DrinkName,
    SaleTrigger,     // the text of an item for sale that decides whether it is offered
    InfoText,        // an area's info point
    ContainerLockpick,
    DoorLockpick,
    DoorSpeakerName,
    RestInterruption,
    MapNote,
};

// The field's name as the command line prints it: "state text", "reply text", ...
std::string_view fieldName(UseField field);

} // namespace tw
