#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

// The bytes of one resource or archive, read field by field at offsets the format gives. A field
// that lies (partly) beyond the end reads as 0 and marks the bytes as cut short, so that a reader
// can read a whole record and then ask once whether it was all there.
class ResourceBytes {
public:
    explicit ResourceBytes(std::string_view bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }
    bool cutShort() const { return cutShort_; }
    // Whether `count` bytes from `offset` are there; marks the bytes as cut short when they are not.
    bool holds(std::uint64_t offset, std::uint64_t count);

    std::uint16_t u16(std::uint64_t offset);
    std::uint32_t u32(std::uint64_t offset);
    // An 8-byte resource name up to its first NUL, in upper case as names are compared.
    std::string resref(std::uint64_t offset);
    // The `count` bytes from `offset`, or none when they are not all there.
    std::string_view slice(std::uint64_t offset, std::uint64_t count);
    // Whether the 8 bytes at 0 are this signature and version.
    bool startsWith(std::string_view signatureAndVersion) const { return bytes_.starts_with(signatureAndVersion); }

private:
    std::string_view bytes_;
    bool cutShort_ = false;
};

// A resource name as the game compares it: ASCII letters in upper case.
std::string upperCaseName(std::string_view name);

} // namespace tw
