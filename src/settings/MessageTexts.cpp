/*
 * Fills the message texts from the definitions' initial texts, indexed by key, after a
 * compile-time check that definition i carries key i.
 */
#include "settings/MessageTexts.h"

namespace tw {
namespace {

constexpr bool definitionsFollowTheKeys()
{
    // A definition out of place fails the build rather than storing its text under another key.
    for (std::size_t i = 0; i < MessageKeyCount; ++i)
        if (MessageDefinitions[i].key != MessageKey(i))
            return false;
    return true;
}
static_assert(definitionsFollowTheKeys(), "a message is found by its key's position");

} // namespace

MessageTexts::MessageTexts()
{
    for (const MessageDefinition& message : MessageDefinitions)
        texts_[std::size_t(message.key)] = std::string(message.initialText);
}

} // namespace tw
