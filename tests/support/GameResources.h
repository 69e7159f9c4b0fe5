#pragma once

// The bytes of the game resources whose fields name talk table entries, of each kind and version,
// for tests and benchmarks that need a game without having one.
#include "resources/ResourceType.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw::testing {

inline constexpr std::uint32_t None = 0xFFFFFFFF;

// Bytes of a resource, written field by field at the offsets of its layout.
class ResourceWriter {
public:
    explicit ResourceWriter(std::string_view signatureAndVersion, std::size_t size = 8) : bytes_(size, '\0')
    {
        put(0, signatureAndVersion);
    }

    ResourceWriter& u16(std::size_t offset, std::uint16_t value)
    {
        grow(offset + 2);
        bytes_[offset] = char(value);
        bytes_[offset + 1] = char(value >> 8);
        return *this;
    }
    ResourceWriter& u32(std::size_t offset, std::uint32_t value)
    {
        grow(offset + 4);
        for (int k = 0; k < 4; ++k)
            bytes_[offset + k] = char(value >> (8 * k));
        return *this;
    }
    // An 8-byte resource name, NUL-padded.
    ResourceWriter& resref(std::size_t offset, std::string_view name)
    {
        grow(offset + 8);
        std::fill_n(bytes_.begin() + std::ptrdiff_t(offset), 8, '\0');
        return put(offset, name.substr(0, 8));
    }
    ResourceWriter& put(std::size_t offset, std::string_view data)
    {
        grow(offset + data.size());
        std::copy(data.begin(), data.end(), bytes_.begin() + std::ptrdiff_t(offset));
        return *this;
    }
    // Makes the resource at least `size` bytes long, so that a record's unset fields are there.
    ResourceWriter& pad(std::size_t size)
    {
        grow(size);
        return *this;
    }
    std::size_t size() const { return bytes_.size(); }
    const std::string& bytes() const { return bytes_; }

private:
    void grow(std::size_t size)
    {
        if (bytes_.size() < size)
            bytes_.resize(size, '\0');
    }

    std::string bytes_;
};

struct DialogState {
    std::uint32_t text;
    std::uint32_t firstTransition = 0;
    std::uint32_t transitionCount = 0;
};

struct DialogReply {
    std::uint32_t flags; // bit 0: reply text, bit 3: ends the dialog, bit 4: journal text
    std::uint32_t reply = None;
    std::uint32_t journal = None;
    std::string nextDialog;
    std::uint32_t nextState = 0;
};

inline constexpr std::uint32_t WithReply = 1u << 0;
inline constexpr std::uint32_t EndsDialog = 1u << 3;
inline constexpr std::uint32_t WithJournal = 1u << 4;

// A DLG V1.0; `shortHeader` leaves out the interrupt flags, as one game does. The transitions come
// before the states, which the offsets allow.
inline std::string dialogBytes(const std::vector<DialogState>& states, const std::vector<DialogReply>& replies,
                               bool shortHeader = false)
{
    const std::uint32_t header = shortHeader ? 0x30 : 0x34;
    const std::uint32_t transitions = header;
    const std::uint32_t statesAt = transitions + 32 * std::uint32_t(replies.size());
    ResourceWriter dialog("DLG V1.0", header);
    dialog.u32(0x08, std::uint32_t(states.size())).u32(0x0C, statesAt);
    dialog.u32(0x10, std::uint32_t(replies.size())).u32(0x14, transitions);
    for (std::size_t t = 0; t < replies.size(); ++t) {
        const std::size_t at = transitions + 32 * t;
        const DialogReply& reply = replies[t];
        dialog.u32(at, reply.flags).u32(at + 4, reply.reply).u32(at + 8, reply.journal).u32(at + 0x0C, None)
            .u32(at + 0x10, None).resref(at + 0x14, reply.nextDialog).u32(at + 0x1C, reply.nextState);
    }
    for (std::size_t s = 0; s < states.size(); ++s) {
        const std::size_t at = statesAt + 16 * s;
        dialog.u32(at, states[s].text).u32(at + 4, states[s].firstTransition).u32(at + 8, states[s].transitionCount)
            .u32(at + 12, None);
    }
    return dialog.bytes();
}

struct CreatureLayout {
    std::string_view version;
    std::size_t soundSet;
    std::size_t soundSlots;
    std::size_t dialog;
    std::size_t headerSize;
};

inline constexpr CreatureLayout CreatureV10 {"CRE V1.0", 0xA4, 100, 0x2CC, 0x2D4};
inline constexpr CreatureLayout CreatureV12 {"CRE V1.2", 0xA4, 100, 0x370, 0x378};
inline constexpr CreatureLayout CreatureV90 {"CRE V9.0", 0xA4, 100, 0x334, 0x33C};
inline constexpr CreatureLayout CreatureV22 {"CRE V2.2", 0xAC, 64, 0x626, 0x62E};

// A creature with its names, the first sound-set slots (the rest empty) and its dialog.
inline std::string creatureBytes(const CreatureLayout& layout, std::uint32_t name, std::uint32_t shortName,
                                 const std::vector<std::uint32_t>& sounds, std::string_view dialog)
{
    ResourceWriter creature(layout.version, layout.headerSize);
    creature.u32(0x08, name).u32(0x0C, shortName);
    for (std::size_t slot = 0; slot < layout.soundSlots; ++slot)
        creature.u32(layout.soundSet + 4 * slot, slot < sounds.size() ? sounds[slot] : None);
    creature.resref(layout.dialog, dialog);
    return creature.bytes();
}

// An item of version "V1  ", "V1.1" or "V2.0"; the conversable label only in V1.1.
inline std::string itemBytes(std::string_view version, std::uint32_t unidentifiedName, std::uint32_t name,
                             std::uint32_t unidentifiedDescription, std::uint32_t description,
                             std::uint32_t label = None)
{
    const bool talking = version == "V1.1";
    ResourceWriter item("ITM " + std::string(version), talking ? 0x7E : version == "V2.0" ? 0x82 : 0x72);
    item.u32(0x08, unidentifiedName).u32(0x0C, name).u32(0x50, unidentifiedDescription).u32(0x54, description);
    if (talking)
        item.u32(0x7A, label);
    return item.bytes();
}

// A spell of version "V1  " or "V2.0".
inline std::string spellBytes(std::string_view version, std::uint32_t name, std::uint32_t identifiedName,
                              std::uint32_t description, std::uint32_t identifiedDescription)
{
    ResourceWriter spell("SPL " + std::string(version), version == "V2.0" ? 0x82 : 0x72);
    spell.u32(0x08, name).u32(0x0C, identifiedName).u32(0x50, description).u32(0x54, identifiedDescription);
    return spell.bytes();
}

// A store of version "V1.0", "V1.1" or "V9.0" with its drinks and, in V1.1, its items for sale.
inline std::string storeBytes(std::string_view version, std::uint32_t name, const std::vector<std::uint32_t>& drinks,
                              const std::vector<std::uint32_t>& saleTriggers = {})
{
    const std::size_t header = version == "V9.0" ? 0xF0 : 0x9C;
    ResourceWriter store("STOR" + std::string(version), header);
    store.u32(0x0C, name);
    const std::size_t drinksAt = header;
    store.u32(0x4C, std::uint32_t(drinksAt)).u32(0x50, std::uint32_t(drinks.size()));
    for (std::size_t n = 0; n < drinks.size(); ++n)
        store.resref(drinksAt + 0x14 * n, "DRINK").u32(drinksAt + 0x14 * n + 0x08, drinks[n]).pad(drinksAt + 0x14 * (n + 1));
    const std::size_t salesAt = drinksAt + 0x14 * drinks.size();
    store.u32(0x34, std::uint32_t(salesAt)).u32(0x38, std::uint32_t(saleTriggers.size()));
    for (std::size_t n = 0; n < saleTriggers.size(); ++n)
        store.resref(salesAt + 0x58 * n, "SOLD").u32(salesAt + 0x58 * n + 0x1C, saleTriggers[n]).pad(salesAt + 0x58 * (n + 1));
    return store.bytes();
}

struct AreaActor {
    std::string creature;
    std::string dialog; // empty: the creature's own
};

struct AreaNote {
    std::uint32_t text;
    bool fromTalkTable = true;
};

struct AreaContents {
    std::vector<AreaActor> actors;
    std::vector<std::uint32_t> infoTexts;        // one info point each
    std::vector<std::uint32_t> containerLockpicks;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> doors; // lockpick message, speaker name
    std::vector<std::uint32_t> restInterruptions; // up to 10
    std::vector<AreaNote> notes;
};

// An area of version "V1.0" or "V9.1" (whose header has 16 more bytes before its tables).
inline std::string areaBytes(std::string_view version, const AreaContents& area)
{
    const std::size_t shift = version == "V9.1" ? 0x10 : 0;
    const std::size_t header = 0x11C + shift;
    ResourceWriter bytes("AREA" + std::string(version), header);
    std::size_t at = header;
    bytes.u32(0x54 + shift, std::uint32_t(at)).u16(0x58 + shift, std::uint16_t(area.actors.size()));
    for (const AreaActor& actor : area.actors) {
        bytes.resref(at + 0x48, actor.dialog).resref(at + 0x80, actor.creature).pad(at + 0x110);
        at += 0x110;
    }
    bytes.u16(0x5A + shift, std::uint16_t(area.infoTexts.size())).u32(0x5C + shift, std::uint32_t(at));
    for (const std::uint32_t text : area.infoTexts) {
        bytes.u16(at + 0x20, 1).u32(at + 0x64, text).pad(at + 0xC4);
        at += 0xC4;
    }
    bytes.u32(0x70 + shift, std::uint32_t(at)).u16(0x74 + shift, std::uint16_t(area.containerLockpicks.size()));
    for (const std::uint32_t text : area.containerLockpicks) {
        bytes.u32(at + 0x84, text).pad(at + 0xC0);
        at += 0xC0;
    }
    bytes.u32(0xA4 + shift, std::uint32_t(area.doors.size())).u32(0xA8 + shift, std::uint32_t(at));
    for (const auto& [lockpick, speaker] : area.doors) {
        bytes.u32(at + 0x98, lockpick).u32(at + 0xB4, speaker).pad(at + 0xC8);
        at += 0xC8;
    }
    bytes.u32(0xC0 + shift, std::uint32_t(at));
    for (std::size_t n = 0; n < 10; ++n)
        bytes.u32(at + 0x20 + 4 * n, n < area.restInterruptions.size() ? area.restInterruptions[n] : None);
    bytes.pad(at + 0xE4);
    at += 0xE4;
    bytes.u32(0xC4 + shift, std::uint32_t(at)).u32(0xC8 + shift, std::uint32_t(area.notes.size()));
    for (const AreaNote& note : area.notes) {
        bytes.u32(at + 0x04, note.text).u16(at + 0x08, note.fromTalkTable ? 1 : 0).pad(at + 0x34);
        at += 0x34;
    }
    return bytes.bytes();
}

} // namespace tw::testing
