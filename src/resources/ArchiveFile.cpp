/*
 * Reads resources out of one archive file. `open` reads the header, inflates a compressed archive
 * into memory whole, then reads the file table into a map from file index to offset and size.
 * `read` fetches the resources asked for through `bytesAt`, which serves them from the inflated
 * bytes or reads the file forward from a remembered position, reopening it to go back. Sorting the
 * reads by offset keeps the file read forward only, and the file is closed after each `read`.
 */
#include "resources/ArchiveFile.h"

#include "fileio/WholeFile.h"
#include "resources/ArchiveInflation.h"
#include "resources/ResourceBytes.h"

#include <algorithm>

namespace tw {
namespace {

constexpr std::uint64_t HeaderSize = 0x14;
constexpr std::uint64_t FileEntrySize = 16;

} // namespace

ArchiveFile::ArchiveFile(FileSystem& files, std::string path) : files_(files), path_(std::move(path)), file_(files)
{
}

Result ArchiveFile::bytesAt(std::uint64_t offset, std::uint64_t count, std::string& bytes)
{
    bytes.clear();
    if (inflated_) {
        if (offset < inflatedBytes_.size())
            bytes = std::string_view(inflatedBytes_).substr(offset, count);
        return Result::success();
    }
    // The file can only go back by being reopened from the start, so a read behind the last one
    // costs a reopen and a skip.
    if (offset < position_ || !file_.isOpen()) {
        TW_TRY(file_.openForReading(path_, FileLock::None));
        position_ = 0;
    }
    TW_TRY(file_.skip(offset - position_));
    position_ = offset;
    // A size beyond the file's own is cut short, and is not allocated.
    std::uint64_t fileSize = 0;
    TW_TRY(file_.size(fileSize));
    // A count beyond the end is cut to what remains: a 100-byte file asked for 50 bytes at offset
    // 80 gives 20.
    bytes.resize(static_cast<std::size_t>(offset >= fileSize ? 0 : std::min(count, fileSize - offset)));
    std::size_t got = 0;
    TW_TRY(file_.readSome(bytes.data(), bytes.size(), got));
    bytes.resize(got);
    position_ += got;
    return Result::success();
}

Result ArchiveFile::open()
{
    std::string header;
    TW_TRY(bytesAt(0, HeaderSize, header));
    if (isCompressedArchive(header)) {
        std::string compressed;
        TW_TRY(readWholeFile(files_, path_, compressed, FileLock::None));
        std::string plain;
        const Result inflated = inflateArchive(compressed, plain);
        if (!inflated.ok())
            return inflated.withReason(path_ + ": " + inflated.reason() + ".");
        inflatedBytes_ = std::move(plain);
        inflated_ = true;
        TW_TRY(file_.close());
        // The header is read again, now from the inflated bytes, because the one read before
        // belongs to the compressed form.
        TW_TRY(bytesAt(0, HeaderSize, header));
    }
    return readTable(header);
}

Result ArchiveFile::readTable(std::string_view headerBytes)
{
    ResourceBytes header(headerBytes);
    if (!header.startsWith("BIFFV1  "))
        return Result::refused(path_ + " is no archive of a known form.");
    const std::uint32_t count = header.u32(0x08);
    const std::uint32_t tableOffset = header.u32(0x10);
    if (header.cutShort())
        return Result::refused(path_ + " is cut short: its header is incomplete.");
    std::string tableBytes;
    TW_TRY(bytesAt(tableOffset, count * FileEntrySize, tableBytes));
    if (tableBytes.size() < count * FileEntrySize)
        return Result::refused(path_ + " is cut short: its file table ends beyond the file.");
    ResourceBytes table(tableBytes);
    entries_.reserve(count);
    // Each 16-byte entry gives its locator, whose low 14 bits key the map, then its offset and
    // size. A later entry with the same key replaces an earlier one.
    for (std::uint64_t at = 0; at < tableBytes.size(); at += FileEntrySize)
        entries_[table.u32(at) & 0x3FFF] = {table.u32(at + 4), table.u32(at + 8)};
    return Result::success();
}

Result ArchiveFile::read(const std::vector<std::uint32_t>& fileIndices, const ResourceVisit& visit)
{
    std::vector<std::uint32_t> inFileOrder = fileIndices;
    std::sort(inFileOrder.begin(), inFileOrder.end(),
              [&](std::uint32_t a, std::uint32_t b) { return entries_.at(a).offset < entries_.at(b).offset; });
    std::string bytes;
    for (const std::uint32_t fileIndex : inFileOrder) {
        const Entry entry = entries_.at(fileIndex);
        TW_TRY(bytesAt(entry.offset, entry.size, bytes));
        const bool cutShort = bytes.size() < entry.size;
        visit(fileIndex, cutShort ? std::string_view() : std::string_view(bytes), cutShort);
    }
    return file_.isOpen() ? file_.close() : Result::success();
}

} // namespace tw
