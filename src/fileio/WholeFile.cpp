/*
 * Reads a whole file into memory through ExclusiveFile, opening it with the requested lock and
 * closing it once read. readWholeFileIfPresent treats a missing file as success with no bytes.
 */
#include "fileio/WholeFile.h"

namespace tw {
namespace {

Result readOpenFile(ExclusiveFile& file, std::string& bytes)
{
    std::uint64_t size = 0;
    TW_TRY(file.size(size));
    // One byte more than the file's size tells whether it grew meanwhile; what it grew by is read too.
    bytes.resize(static_cast<std::size_t>(size) + 1);
    std::size_t used = 0;
    for (;;) {
        std::size_t got = 0;
        TW_TRY(file.readSome(bytes.data() + used, bytes.size() - used, got));
        used += got;
        // A read that leaves room ends the loop: a 10-byte file fills 10 of 11 bytes. A full
        // buffer doubles instead.
        if (used < bytes.size())
            break;
        bytes.resize(bytes.size() * 2);
    }
    bytes.resize(used);
    return file.close();
}

} // namespace

Result readWholeFile(FileSystem& fileSystem, const std::string& path, std::string& bytes, FileLock lock)
{
    ExclusiveFile file(fileSystem);
    TW_TRY(file.openForReading(path, lock));
    return readOpenFile(file, bytes);
}

Result readWholeFileIfPresent(FileSystem& fileSystem, const std::string& path, std::optional<std::string>& bytes,
                              FileLock lock)
{
    bytes.reset();
    ExclusiveFile file(fileSystem);
    TW_TRY(file.openIfPresent(path, lock));
    if (!file.isOpen())
        return Result::success();
    std::string content;
    TW_TRY(readOpenFile(file, content));
    // `bytes` is set only after the whole read succeeds, so any failure leaves it nullopt.
    bytes = std::move(content);
    return Result::success();
}

} // namespace tw
