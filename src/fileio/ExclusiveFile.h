#pragma once

#include "base/Result.h"
#include "fileio/FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tw {

// Whether a file opened for reading is held with an exclusive lock while it is open.
enum class FileLock { Exclusive, None };

// A file open through a FileSystem that, opened for reading with FileLock::Exclusive, holds an
// exclusive, non-blocking lock for as long as it is open, so that no two programs read or write a
// table or a patch file at the same time. Every method reports a failure with a reason naming the
// file and never throws; the file is closed when the object goes.
class ExclusiveFile {
public:
    explicit ExclusiveFile(FileSystem& fileSystem) : fileSystem_(&fileSystem) {}
    ~ExclusiveFile();
    ExclusiveFile(ExclusiveFile&& other) noexcept;
    ExclusiveFile& operator=(ExclusiveFile&& other) noexcept;
    ExclusiveFile(const ExclusiveFile&) = delete;
    ExclusiveFile& operator=(const ExclusiveFile&) = delete;

    // Opens an existing file for reading; fails when it is missing, a folder, or locked by another holder.
    Result openForReading(const std::string& path, FileLock lock = FileLock::Exclusive);
    // The same, except that a file that does not exist is no failure: nothing is open then.
    Result openIfPresent(const std::string& path, FileLock lock);
    // Creates a new, empty, uniquely named file in the folder of `besidePath`; its name is `path()`.
    Result createTemporaryBeside(const std::string& besidePath);

    bool isOpen() const { return open_; }
    const std::string& path() const { return path_; }

    Result size(std::uint64_t& bytes) const;
    // Reads up to `count` bytes; `got` is less than `count` only at the end of the file.
    Result readSome(char* buffer, std::size_t count, std::size_t& got);
    // Moves the reading position `count` bytes on without reading them.
    Result skip(std::uint64_t count);
    // Writes all `count` bytes or reports why it could not.
    Result writeAll(const char* data, std::size_t count);
    Result setMode(std::uint32_t mode);
    // Flushes the file's data to the disk.
    Result flushToDisk();
    // Closes the file and reports a failed close (which can hide a failed write).
    Result close();

private:
    Result open(const std::string& path, FileLock lock, bool missingFails);
    Result failure(const std::string& what, int error) const;

    FileSystem* fileSystem_;
    FileSystem::Handle handle_ = -1;
    bool open_ = false;
    std::string path_;
};

} // namespace tw
