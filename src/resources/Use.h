#pragma once

#include "resources/ResourceType.h"
#include "resources/UseField.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tw {

// One field of one resource that names a talk table entry, with what it takes to word it.
struct Use {
    std::uint32_t entry = 0;
    std::string resource; // its name, in upper case, without extension
    ResourceType type = ResourceType::Dialog;
    UseField field = UseField::StateText;
    // The state (state text), transition (reply, journal), slot or record the field belongs to;
    // -1 when the resource has only one such field.
    std::int32_t number = -1;
    // For a reply or its journal text: the state that offers it, -1 when none does.
    std::int32_t state = -1;
    std::string origin;    // "override", or the archive's name as chitin.key gives it
    bool replaced = false; // only in an archive's copy that a loose file replaces: the game does not read it
    std::vector<std::string> speakers; // for a state text: the creatures whose dialog it is
};

// A dialog's state: what the non-player character says there.
struct DialogLine {
    std::string dialog;
    std::int32_t state = -1;
    std::uint32_t text = NoEntry; // when the dialog has no such state
};

// A reply of another state (of any dialog) that leads to the state.
struct LeadIn {
    DialogLine from; // its state -1 when no state offers the reply
    std::int32_t transition = -1;
    std::uint32_t reply = NoEntry;
};

// One of the player's replies to a state, and the state it leads to (none when it ends the dialog).
struct Reply {
    std::int32_t transition = -1;
    std::uint32_t reply = NoEntry;
    std::uint32_t journal = NoEntry;
    std::optional<DialogLine> next;
};

// A dialog state with the replies that lead to it and the player's replies to it.
struct DialogNeighbourhood {
    DialogLine line;
    std::vector<LeadIn> leadIns;
    std::vector<Reply> replies;
};

} // namespace tw
