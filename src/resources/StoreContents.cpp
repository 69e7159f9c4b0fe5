/*
 * Reads a store's name entry and the entries in its record tables. All versions read the drink
 * table, and V1.1 also reads the table of items for sale, each record's entry numbered by its
 * place in the table.
 */
#include "resources/ContentReaders.h"

namespace tw {
namespace {

constexpr std::uint64_t DrinkSize = 0x14;
// In version 1.1 each item for sale carries a text that decides whether it is offered.
constexpr std::uint64_t TriggeredSaleSize = 0x58;

void readRecords(ResourceBytes& bytes, std::uint64_t tableAt, std::uint64_t recordSize, std::uint64_t fieldAt,
                 UseField field, ResourceContents& contents)
{
    const std::uint32_t offset = bytes.u32(tableAt);
    const std::uint32_t count = bytes.u32(tableAt + 4);
    // The count is widened to 64 bits by recordSize. When the table is not all there, none of its
    // records is read and the bytes are marked as cut short.
    if (!bytes.holds(offset, count * recordSize))
        return;
    // For example, offset 0x200 and count 3 with drinks of 0x14 bytes and the field at 0x08 read
    // entries at 0x208, 0x21C and 0x230, numbered 0, 1 and 2.
    for (std::uint32_t n = 0; n < count; ++n)
        addUse(contents, bytes.u32(offset + n * recordSize + fieldAt), field, static_cast<std::int32_t>(n));
}

} // namespace

ReadOutcome readStoreContents(ResourceBytes& bytes, ResourceContents& contents)
{
    const bool triggeredSales = bytes.startsWith("STORV1.1");
    const bool later = bytes.startsWith("STORV9.0");
    if (!bytes.startsWith("STORV1.0") && !triggeredSales && !later)
        return ReadOutcome::UnknownVersion;
    // V9.0 needs its first 0xF0 bytes and V1.0 and V1.1 their first 0x9C, since the table offsets
    // at 0x34 and 0x4C lie in this header.
    if (!bytes.holds(0, later ? 0xF0 : 0x9C))
        return finished(bytes, contents);
    addUse(contents, bytes.u32(0x0C), UseField::Name);
    readRecords(bytes, 0x4C, DrinkSize, 0x08, UseField::DrinkName, contents);
    // Each table's offset is at the given place and its count 4 bytes after it.
    if (triggeredSales)
        readRecords(bytes, 0x34, TriggeredSaleSize, 0x1C, UseField::SaleTrigger, contents);
    return finished(bytes, contents);
}

} // namespace tw
