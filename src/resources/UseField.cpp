/*
 * Maps each UseField to the words the command line prints for it, one fixed phrase per enumerator,
 * and falls back to a generic word for any value the switch does not name.
 */
#include "resources/UseField.h"

namespace tw {

std::string_view fieldName(UseField field)
{
    switch (field) {
    case UseField::StateText: return "state text";
    case UseField::ReplyText: return "reply text";
    case UseField::Journal: return "journal";
    case UseField::Name: return "name";
    case UseField::ShortName: return "short name";
    case UseField::UnidentifiedName: return "unidentified name";
    case UseField::IdentifiedName: return "identified name";
    case UseField::Description: return "description";
    case UseField::UnidentifiedDescription: return "unidentified description";
    case UseField::IdentifiedDescription: return "identified description";
    case UseField::SoundSet: return "sound set";
    case UseField::ConversableLabel: return "conversable label";
    case UseField::DrinkName: return "drink name";
    case UseField::SaleTrigger: return "sale trigger";
    case UseField::InfoText: return "info text";
    case UseField::ContainerLockpick: return "container lockpick message";
    case UseField::DoorLockpick: return "door lockpick message";
    case UseField::DoorSpeakerName: return "door speaker name";
    case UseField::RestInterruption: return "rest interruption";
    case UseField::MapNote: return "map note";
    }
    // Reached only by a value cast into the enum that no case lists, since every enumerator
    // returns above; such a value prints as "field" rather than failing.
    return "field";
}

} // namespace tw
