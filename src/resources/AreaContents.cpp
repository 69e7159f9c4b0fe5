/*
 * Reads an area resource, AREAV1.0 or AREAV9.1, into contents. The header gives the offset and
 * count of each record table, read 16 bytes further on for AREAV9.1, and a table is walked only
 * when records() finds it whole. From actors it keeps dialog resrefs. From info-point regions,
 * containers, doors, the rest-interruption block and talk-table notes it notes each talk-table
 * entry, with the record's index as its number. finished() then empties everything if any read ran
 * past the end.
 */
#include "resources/ContentReaders.h"

namespace tw {
namespace {

constexpr std::uint64_t ActorSize = 0x110;
constexpr std::uint64_t RegionSize = 0xC4;
constexpr std::uint64_t ContainerSize = 0xC0;
constexpr std::uint64_t DoorSize = 0xC8;
constexpr std::uint64_t RestInterruptionSize = 0xE4;
constexpr std::uint64_t NoteSize = 0x34;
constexpr std::uint16_t InfoPoint = 1;
constexpr std::uint16_t NoteFromTalkTable = 1;
constexpr std::uint32_t RestTexts = 10;

// The place of a record table: its offset, its count, and the size of one record, once the
// header has said where it is and it was found whole in the area.
struct Records {
    std::uint32_t offset = 0;
    std::uint32_t count = 0;
    std::uint64_t size = 0;

    // Computed in 64 bits, so a large index cannot wrap: offset 0x100, n 3 and size 0xC4 give
    // 0x100 + 0x24C = 0x34C.
    std::uint64_t at(std::uint32_t n) const { return offset + n * size; }
};

Records records(ResourceBytes& bytes, std::uint32_t offset, std::uint32_t count, std::uint64_t size)
{
    // A table that does not fit gives count 0, so the caller's loop reads nothing from it rather
    // than stray bytes.
    return bytes.holds(offset, count * size) ? Records {offset, count, size} : Records {};
}

void readActors(ResourceBytes& bytes, const Records& actors, ResourceContents& contents)
{
    for (std::uint32_t n = 0; n < actors.count; ++n) {
        // Only actors with a dialog resref are kept, each paired with the resref at 0x80.
        std::string dialog = bytes.resref(actors.at(n) + 0x48);
        if (!dialog.empty())
            contents.actorDialogs.push_back({bytes.resref(actors.at(n) + 0x80), std::move(dialog)});
    }
}

void readRegions(ResourceBytes& bytes, const Records& regions, ResourceContents& contents)
{
    // Only regions whose type at 0x20 is InfoPoint give a text; the number is the region's index
    // among all regions, not among info points.
    for (std::uint32_t n = 0; n < regions.count; ++n)
        if (bytes.u16(regions.at(n) + 0x20) == InfoPoint)
            addUse(contents, bytes.u32(regions.at(n) + 0x64), UseField::InfoText, static_cast<std::int32_t>(n));
}

void readNotes(ResourceBytes& bytes, const Records& notes, ResourceContents& contents)
{
    for (std::uint32_t n = 0; n < notes.count; ++n)
        if (bytes.u16(notes.at(n) + 0x08) == NoteFromTalkTable)
            addUse(contents, bytes.u32(notes.at(n) + 0x04), UseField::MapNote, static_cast<std::int32_t>(n));
}

void readRestInterruption(ResourceBytes& bytes, std::uint32_t offset, ResourceContents& contents)
{
    // Offset 0 and NoEntry both mean the area has no such block; each of the ten texts is numbered
    // by its slot, 0 to 9.
    if (offset == 0 || offset == NoEntry || !bytes.holds(offset, RestInterruptionSize))
        return;
    for (std::uint32_t n = 0; n < RestTexts; ++n)
        addUse(contents, bytes.u32(offset + 0x20 + 4 * n), UseField::RestInterruption, static_cast<std::int32_t>(n));
}

} // namespace

ReadOutcome readAreaContents(ResourceBytes& bytes, ResourceContents& contents)
{
    const bool later = bytes.startsWith("AREAV9.1");
    if (!bytes.startsWith("AREAV1.0") && !later)
        return ReadOutcome::UnknownVersion;
    // The later version has 16 more bytes in its header before the record tables.
    const std::uint64_t shift = later ? 0x10 : 0;
    readActors(bytes, records(bytes, bytes.u32(0x54 + shift), bytes.u16(0x58 + shift), ActorSize), contents);
    readRegions(bytes, records(bytes, bytes.u32(0x5C + shift), bytes.u16(0x5A + shift), RegionSize), contents);
    const Records containers = records(bytes, bytes.u32(0x70 + shift), bytes.u16(0x74 + shift), ContainerSize);
    for (std::uint32_t n = 0; n < containers.count; ++n)
        addUse(contents, bytes.u32(containers.at(n) + 0x84), UseField::ContainerLockpick, static_cast<std::int32_t>(n));
    // Doors store their count before their offset, and as 32 bits where the tables above use 16.
    const Records doors = records(bytes, bytes.u32(0xA8 + shift), bytes.u32(0xA4 + shift), DoorSize);
    for (std::uint32_t n = 0; n < doors.count; ++n) {
        addUse(contents, bytes.u32(doors.at(n) + 0x98), UseField::DoorLockpick, static_cast<std::int32_t>(n));
        addUse(contents, bytes.u32(doors.at(n) + 0xB4), UseField::DoorSpeakerName, static_cast<std::int32_t>(n));
    }
    readRestInterruption(bytes, bytes.u32(0xC0 + shift), contents);
    // One game keeps notes of its own layout, of plain text, and marks that with -1 here.
    const std::uint32_t notesOffset = bytes.u32(0xC4 + shift);
    // Any other offset still passes through records(), so a notes table that does not fit adds
    // nothing.
    if (notesOffset != NoEntry)
        readNotes(bytes, records(bytes, notesOffset, bytes.u32(0xC8 + shift), NoteSize), contents);
    return finished(bytes, contents);
}

} // namespace tw
