#pragma once

#include "talktable/TalkRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

// The bits of an entry's Flags that have a meaning; the others are carried as they are.
enum EntryFlag : std::uint16_t {
    TextPresent = 1,
    SoundPresent = 2,
    StandardMessage = 4,
    TokensPresent = 8,
};
inline constexpr std::uint16_t KnownFlags = TextPresent | SoundPresent | StandardMessage | TokensPresent;
// The bits that "Flags follow the entry" keeps in step with the text and the sound.
inline constexpr std::uint16_t FollowingFlags = TextPresent | SoundPresent | TokensPresent;

inline constexpr std::size_t MostSoundNameLength = 8;

// An entry's fields besides its text, as the record holds them: every byte is kept, also those of
// a sound name after its first NUL and flag bits without a meaning.
struct EntryFields {
    std::uint8_t Flags[2] {};
    std::uint8_t SoundResRef[8] {};
    std::uint8_t VolumeVariance[4] {};
    std::uint8_t PitchVariance[4] {};

    static EntryFields of(const TalkEntry& entry);
    void putInto(TalkEntry& entry) const;

    std::uint16_t flags() const { return std::uint16_t(Flags[0] | Flags[1] << 8); }
    void setFlags(std::uint16_t value);
    // The sound resource's name up to its first NUL; empty for none.
    std::string sound() const;
    // The name followed by NULs; a name of at most MostSoundNameLength bytes.
    void setSound(std::string_view name);
    std::uint32_t volume() const { return readLittleEndian32(VolumeVariance); }
    void setVolume(std::uint32_t value) { writeLittleEndian32(VolumeVariance, value); }
    std::uint32_t pitch() const { return readLittleEndian32(PitchVariance); }
    void setPitch(std::uint32_t value) { writeLittleEndian32(PitchVariance, value); }

    bool operator==(const EntryFields&) const = default;
};

// One entry's fields on their way into the table; after the exchange, what the entry held before.
struct FieldChange {
    std::uint32_t EntryNumber = 0;
    EntryFields Fields;
};

// Whether `name` can name a sound resource: up to 8 printable ASCII characters, none of them a
// space or one that a file name cannot hold (\ / : * ? " < > |). The empty name means no sound.
bool isSoundName(std::string_view name);
// A typed name as the game's own tables hold it: ASCII letters in upper case.
std::string typedSoundName(std::string_view typed);
// Whether two sound names name the same resource, whose names ignore the case of letters.
bool sameSoundName(std::string_view a, std::string_view b);

// A decimal number (or hexadecimal after 0x) from 0 to `most`; none for anything else.
std::optional<std::uint32_t> parseFieldNumber(std::string_view text, std::uint32_t most);

// Whether the text holds a token: a "<", one or more characters, and a ">".
bool holdsToken(std::string_view text);
// `flags` with the bits text present, sound present and tokens present set as the entry's text
// and sound say and cleared otherwise; every other bit as it was.
std::uint16_t flagsFollowingEntry(std::uint16_t flags, std::string_view text, std::string_view sound);

} // namespace tw
