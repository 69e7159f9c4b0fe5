/*
 * Converts between a talk entry's raw record and the fields besides its text, and checks what a
 * user types for them. EntryFields copies the flag, sound, volume and pitch bytes whole in both
 * directions, so unknown flag bits and bytes after a NUL survive a round trip. The free functions
 * validate sound names and numbers and recompute the flag bits that follow an entry's text and
 * sound.
 */
#include "talktable/EntryFields.h"

#include "base/AsciiCase.h"

#include <algorithm>
#include <charconv>

namespace tw {

EntryFields EntryFields::of(const TalkEntry& entry)
{
    EntryFields fields;
    std::copy_n(entry.Flags, 2, fields.Flags);
    std::copy_n(entry.SoundResRef, 8, fields.SoundResRef);
    std::copy_n(entry.VolumeVariance, 4, fields.VolumeVariance);
    std::copy_n(entry.PitchVariance, 4, fields.PitchVariance);
    return fields;
}

void EntryFields::putInto(TalkEntry& entry) const
{
    std::copy_n(Flags, 2, entry.Flags);
    std::copy_n(SoundResRef, 8, entry.SoundResRef);
    std::copy_n(VolumeVariance, 4, entry.VolumeVariance);
    std::copy_n(PitchVariance, 4, entry.PitchVariance);
}

void EntryFields::setFlags(std::uint16_t value)
{
    // Little-endian, as the file stores it: 0x0105 becomes Flags {0x05, 0x01}.
    Flags[0] = std::uint8_t(value);
    Flags[1] = std::uint8_t(value >> 8);
}

std::string EntryFields::sound() const
{
    const auto* bytes = reinterpret_cast<const char*>(SoundResRef);
    // Stops at the first NUL, or after all 8 bytes when there is none.
    return std::string(bytes, std::find(bytes, bytes + sizeof SoundResRef, '\0'));
}

void EntryFields::setSound(std::string_view name)
{
    // Clearing first leaves no byte of an earlier, longer name behind; a name over 8 bytes is cut
    // to its first 8.
    std::fill(std::begin(SoundResRef), std::end(SoundResRef), 0);
    std::copy_n(name.begin(), std::min(name.size(), sizeof SoundResRef), SoundResRef);
}

bool isSoundName(std::string_view name)
{
    constexpr std::string_view Refused = "\\/:*?\"<>|";
    // The empty name passes, as all_of holds when there are no characters.
    return name.size() <= MostSoundNameLength && std::all_of(name.begin(), name.end(), [&](char c) {
               return c > ' ' && c < 0x7F && Refused.find(c) == std::string_view::npos;
           });
}

std::string typedSoundName(std::string_view typed)
{
    std::string name(typed);
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return name;
}

bool sameSoundName(std::string_view a, std::string_view b)
{
    return equalsIgnoringAsciiCase(a, b);
}

std::optional<std::uint32_t> parseFieldNumber(std::string_view text, std::uint32_t most)
{
    int base = 10;
    // A bare "0x" is too short to switch the base; parsed in base 10 it stops at the x and is
    // refused.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    // from_chars would take a sign for base 10; a field's number has none.
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size() || value > most)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

bool holdsToken(std::string_view text)
{
    // An empty pair "<>" is skipped and the search goes on: "<>x<y>" holds a token, while "a<b",
    // with no ">" after it, holds none.
    for (std::size_t open = text.find('<'); open != std::string_view::npos; open = text.find('<', open + 1)) {
        const std::size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos)
            return false;
        if (close > open + 1)
            return true;
    }
    return false;
}

std::uint16_t flagsFollowingEntry(std::uint16_t flags, std::string_view text, std::string_view sound)
{
    std::uint16_t following = 0;
    if (!text.empty())
        following |= TextPresent;
    if (!sound.empty())
        following |= SoundPresent;
    if (holdsToken(text))
        following |= TokensPresent;
    // With flags 0x000D, text "Hi" and no sound: 0x000D & ~0x000B leaves 0x0004, and adding text
    // present gives 0x0005.
    return std::uint16_t((flags & ~FollowingFlags) | following);
}

} // namespace tw
