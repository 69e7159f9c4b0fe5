/*
 * Turns a use into English words. inWords picks a phrase by the use's field, combining the
 * resource's kind name, its file name and the record, state or transition number, and describeUse
 * appends a note when the use exists only in a copy that the override folder replaces.
 */
#include "resources/UseWording.h"

namespace tw {
namespace {

// Joins with ", " and only between names: {"A", "B"} gives "A, B", and an empty list gives "".
std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

std::string inResource(const Use& use)
{
    return std::string(kindNameOf(use.type)) + " " + resourceFileName(use);
}

std::string stateText(const Use& use)
{
    const std::string where = "dialog " + resourceFileName(use) + ", state " + std::to_string(use.number);
    // With no speakers this gives "line of dialog X.DLG, state 14"; with {"GUARD2"} it gives
    // "spoken by GUARD2 in dialog X.DLG, state 14".
    return use.speakers.empty() ? "line of " + where : "spoken by " + joined(use.speakers) + " in " + where;
}

std::string replyText(const Use& use, const char* what)
{
    // A negative state means the transition leads to no state, and the phrase is then left out;
    // state 3 and number 5 give "reply to state 3 in <kind> X.DLG, transition 5".
    const std::string toState = use.state < 0 ? "" : " to state " + std::to_string(use.state);
    return what + toState + " in " + inResource(use) + ", transition " + std::to_string(use.number);
}

// "<what> <number> in <kind> <file>", for a field of one of a resource's records.
std::string ofRecord(const Use& use, const char* what)
{
    // The parentheses make the first + join a const char* to a std::string; without them, `what +
    // " "` would try to add two pointers.
    return what + (" " + std::to_string(use.number)) + " in " + inResource(use);
}

std::string inWords(const Use& use)
{
    switch (use.field) {
    case UseField::StateText: return stateText(use);
    case UseField::ReplyText: return replyText(use, "reply");
    case UseField::Journal: return replyText(use, "journal text of the reply");
    case UseField::SoundSet: return ofRecord(use, "sound set line");
    case UseField::DrinkName: return ofRecord(use, "name of drink");
    case UseField::SaleTrigger: return ofRecord(use, "sale trigger of item for sale");
    case UseField::InfoText: return ofRecord(use, "info text of region");
    case UseField::ContainerLockpick: return ofRecord(use, "lockpick message of container");
    case UseField::DoorLockpick: return ofRecord(use, "lockpick message of door");
    case UseField::DoorSpeakerName: return ofRecord(use, "speaker name of door");
    case UseField::RestInterruption: return ofRecord(use, "rest interruption text");
    case UseField::MapNote: return ofRecord(use, "map note");
    // Every other field, for example Name, reads as its printed name followed by the resource:
    // "name of <kind> SWORD01.ITM".
    default: return std::string(fieldName(use.field)) + " of " + inResource(use);
    }
}

} // namespace

std::string resourceFileName(const Use& use)
{
    return use.resource + "." + std::string(extensionOf(use.type));
}

std::string describeUse(const Use& use)
{
    std::string words = inWords(use);
    if (use.replaced)
        words += " (only in the copy in " + use.origin + ", which override/ replaces)";
    return words;
}

} // namespace tw
