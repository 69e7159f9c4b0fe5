#include "talktable/TalkTableFile.h"

#include "fileio/SequentialIO.h"

#include <cstring>
#include <memory>
#include <new>

namespace tw {
namespace {

constexpr std::uint32_t UnloadableLength = 0xFFFFFFFFu;
// The header and the entry table fill the reader's buffer first; what goes beyond it, most of the
// entry table and the texts, is read straight into place.
constexpr std::size_t ReaderBufferSize = 64 * 1024;

// Refuses a count whose entry records the file cannot hold, before anything is reserved for them.
Result checkEntryCount(std::uint32_t count, std::uint64_t fileSize, const std::string& path)
{
    const std::uint64_t recordsEnd = HeaderSize + std::uint64_t(EntrySize) * count;
    if (count > MostEntries)
        return Result::refused("\"" + path + "\" claims " + std::to_string(count) + " entries; a talk table holds at most " +
                               std::to_string(MostEntries) + ", since its texts begin at a 32-bit offset after them.");
    if (recordsEnd > fileSize)
        return Result::refused("\"" + path + "\" claims " + std::to_string(count) +
                               " entries, but it ends in the middle of their entry table: that needs " +
                               std::to_string(recordsEnd) + " bytes, the file has " + std::to_string(fileSize) + ".");
    return Result::success();
}

Result readEntries(SequentialReader& reader, StagedTable& staged, std::uint32_t count)
{
    staged.entries.resize(count);
    if (count == 0)
        return Result::success();
    return reader.read(reinterpret_cast<char*>(staged.entries.data()), std::size_t(count) * EntrySize,
                       "its entry table");
}

// Refuses lengths that cannot be held before any buffer is obtained for them; `total` is the sum
// of the lengths.
Result checkTextLengths(const StagedTable& staged, const std::string& path, std::uint64_t& total)
{
    total = 0;
    for (std::size_t i = 0; i < staged.entries.size(); ++i) {
        std::uint32_t length = staged.entries[i].textLength();
        if (length == UnloadableLength)
            return Result::refused("Entry " + std::to_string(i) + " of \"" + path + "\" has a text length of 4294967295 bytes, which cannot be held.");
        total += length;
    }
    return Result::success();
}

// Where the text area begins in the file: right after the entry table.
std::uint64_t textAreaStart(const StagedTable& staged)
{
    return HeaderSize + std::uint64_t(EntrySize) * staged.entries.size();
}

// Where the game reads entry i's text: StringsOffset + TextOffset.
std::uint64_t gamePosition(const StagedTable& staged, std::size_t i)
{
    return std::uint64_t(readLittleEndian32(staged.header.StringsOffset)) + staged.entries[i].textOffset();
}

// Whether every text that holds bytes lies where reading the texts back to back in entry order
// finds it. Empty texts are read from nowhere, so their offsets do not count.
bool textsLieBackToBack(const StagedTable& staged)
{
    std::uint64_t position = textAreaStart(staged);
    for (std::size_t i = 0; i < staged.entries.size(); ++i) {
        const std::uint32_t length = staged.entries[i].textLength();
        if (length > 0 && gamePosition(staged, i) != position)
            return false;
        position += length;
    }
    return true;
}

Result readBackToBack(SequentialReader& reader, StagedTable& staged, std::uint64_t fileSize,
                      std::uint64_t textBytes, const std::string& path)
{
    const std::uint64_t needed = textAreaStart(staged) + textBytes;
    if (fileSize < needed)
        return Result::refused("\"" + path + "\" is shorter than its texts: it has " + std::to_string(fileSize) +
                               " bytes, its entries need " + std::to_string(needed) + ".");
    staged.textBlock = std::make_unique_for_overwrite<char[]>(textBytes);
    return reader.read(staged.textBlock.get(), textBytes, "its texts");
}

// Reads the rest of the file and takes each text from where the game reads it, into a block that
// holds them back to back in entry order; the offsets are made to say so. A text that lies outside
// the text area refuses the whole table.
Result readByOffsets(SequentialReader& reader, StagedTable& staged, std::uint64_t fileSize,
                     std::uint64_t textBytes, const std::string& path)
{
    const std::uint64_t areaStart = textAreaStart(staged);
    const std::uint64_t areaSize = fileSize > areaStart ? fileSize - areaStart : 0;
    // Shared texts are held once per entry, and the offsets that say so are 32-bit numbers.
    if (textBytes > UINT32_MAX)
        return Result::refused("The texts of \"" + path + "\" take " + std::to_string(textBytes) +
                               " bytes when each entry holds its own; a talk table holds at most 4294967295.");
    for (std::size_t i = 0; i < staged.entries.size(); ++i) {
        const std::uint32_t length = staged.entries[i].textLength();
        const std::uint64_t position = gamePosition(staged, i);
        if (length > 0 && (position < areaStart || position + length > fileSize))
            return Result::refused("The text of entry " + std::to_string(i) + " of \"" + path +
                                   "\" lies outside the file's texts (at byte " + std::to_string(position) + ").");
    }
    auto area = std::make_unique_for_overwrite<char[]>(areaSize);
    TW_TRY(reader.read(area.get(), areaSize, "its texts"));
    staged.textBlock = std::make_unique_for_overwrite<char[]>(textBytes);
    std::uint32_t offset = 0;
    for (std::size_t i = 0; i < staged.entries.size(); ++i) {
        TalkEntry& entry = staged.entries[i];
        if (entry.textLength() > 0)
            std::memcpy(staged.textBlock.get() + offset, area.get() + (gamePosition(staged, i) - areaStart), entry.textLength());
        entry.setTextOffset(offset);
        offset += entry.textLength();
    }
    writeLittleEndian32(staged.header.StringsOffset, static_cast<std::uint32_t>(areaStart));
    staged.layout = TextLayout::ByOffsets;
    return Result::success();
}

Result stage(FileSystem& fileSystem, const std::string& path, StagedTable& staged)
{
    ExclusiveFile file(fileSystem);
    TW_TRY(file.openForReading(path));
    std::uint64_t fileSize = 0;
    TW_TRY(file.size(fileSize));
    SequentialReader reader(file, ReaderBufferSize);
    TW_TRY(reader.read(reinterpret_cast<char*>(&staged.header), HeaderSize, "its header"));
    const std::uint32_t count = staged.header.entryCount();
    TW_TRY(checkEntryCount(count, fileSize, path));
    TW_TRY(readEntries(reader, staged, count));
    std::uint64_t textBytes = 0;
    TW_TRY(checkTextLengths(staged, path, textBytes));
    if (textsLieBackToBack(staged))
        TW_TRY(readBackToBack(reader, staged, fileSize, textBytes, path));
    else
        TW_TRY(readByOffsets(reader, staged, fileSize, textBytes, path));
    return file.close();
}

} // namespace

Result readTalkTable(FileSystem& fileSystem, const std::string& path, TalkTable& table)
{
    StagedTable staged;
    try {
        TW_TRY(stage(fileSystem, path, staged));
        // Adopting can need memory too, for texts that the new table no longer covers.
        table.adopt(std::move(staged));
    } catch (const std::bad_alloc&) {
        return Result::outOfMemory("There is not enough memory to load \"" + path + "\".");
    }
    return Result::success();
}

} // namespace tw
