/*
 * Reads little-endian fields at given offsets from a view of a resource's bytes. Every read goes
 * through holds, which checks the range and, when it fails, sets a flag that stays set, so a
 * caller can check cutShort once after a whole record.
 */
#include "resources/ResourceBytes.h"

#include "base/LittleEndian.h"

namespace tw {

bool ResourceBytes::holds(std::uint64_t offset, std::uint64_t count)
{
    // Checking the offset first and then comparing count with what is left never overflows. For
    // example, with size 10, offset 8 and count 4, 4 > 2 fails. Computing offset + count could
    // instead wrap round for huge values.
    if (offset <= bytes_.size() && count <= bytes_.size() - offset)
        return true;
    cutShort_ = true;
    return false;
}

std::uint16_t ResourceBytes::u16(std::uint64_t offset)
{
    if (!holds(offset, 2))
        return 0;
    const auto* at = reinterpret_cast<const std::uint8_t*>(bytes_.data() + offset);
    // The low byte comes first. The operands are promoted to int before the shift, so the high
    // byte is not lost.
    return std::uint16_t(at[0] | at[1] << 8);
}

std::uint32_t ResourceBytes::u32(std::uint64_t offset)
{
    if (!holds(offset, 4))
        return 0;
    return readLittleEndian32(reinterpret_cast<const std::uint8_t*>(bytes_.data() + offset));
}

std::string ResourceBytes::resref(std::uint64_t offset)
{
    const std::string_view field = slice(offset, 8);
    // A missing field gives an empty view and so an empty name, with the bytes marked as cut
    // short.
    return upperCaseName(field.substr(0, field.find('\0')));
}

std::string_view ResourceBytes::slice(std::uint64_t offset, std::uint64_t count)
{
    return holds(offset, count) ? bytes_.substr(offset, count) : std::string_view();
}

std::string upperCaseName(std::string_view name)
{
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

} // namespace tw
