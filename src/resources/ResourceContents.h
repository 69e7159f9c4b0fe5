#pragma once

#include "resources/ResourceType.h"
#include "resources/UseField.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// One field of a resource that names an entry. `number` is the state, transition, slot or record
// the field belongs to (-1 when the resource has one such field); `state` is, for a reply or its
// journal text, the state whose reply it is (-1 when no state offers it).
struct FieldUse {
    std::uint32_t entry;
    UseField field;
    std::int32_t number = -1;
    std::int32_t state = -1;
};

// A player's reply in a dialog and where it leads. `reply` and `journal` are NoEntry when the
// reply's flags say it has none; `nextDialog` is empty for a reply that ends the dialog.
struct DialogTransition {
    std::int32_t state; // the state offering it, -1 when none does
    std::uint32_t reply;
    std::uint32_t journal;
    std::string nextDialog;
    std::int32_t nextState;
};

// An area's actor whose own dialog replaces its creature's.
struct ActorDialog {
    std::string creature;
    std::string dialog;
};

// What the index takes from one resource.
struct ResourceContents {
    std::vector<FieldUse> uses;
    std::vector<std::uint32_t> stateTexts; // a dialog's states, in order
    std::vector<DialogTransition> transitions;
    std::string dialog; // a creature's dialog
    std::vector<ActorDialog> actorDialogs;
};

enum class ReadOutcome { Read, UnknownVersion, CutShort };

// Reads the fields of a resource of `type`, choosing the layout by the signature and version at its
// start. A resource of another signature or version, or one whose fields lie beyond its end, gives
// no contents.
ReadOutcome readResourceContents(ResourceType type, std::string_view bytes, ResourceContents& contents);

} // namespace tw
