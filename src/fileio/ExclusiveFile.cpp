/*
 * Implements ExclusiveFile as the owner of one FileSystem handle. Each operation forwards to the
 * FileSystem and turns its errno into a Result naming path_. Opening and creating first drop
 * whatever the object held. A file counts as open only once it has been opened, locked if asked,
 * and found not to be a folder. open_ decides whether the destructor, a move or close releases the
 * handle.
 */
#include "fileio/ExclusiveFile.h"

#include "base/PathParts.h"
#include "base/SystemError.h"

#include <cerrno>
#include <utility>

namespace tw {

ExclusiveFile::~ExclusiveFile()
{
    if (open_)
        (void)fileSystem_->close(handle_);
}

// The handle passes along with open_, and the exchange leaves other closed, so only this object's
// destructor closes it.
ExclusiveFile::ExclusiveFile(ExclusiveFile&& other) noexcept
    : fileSystem_(other.fileSystem_), handle_(other.handle_), open_(std::exchange(other.open_, false)),
      path_(std::move(other.path_))
{
}

ExclusiveFile& ExclusiveFile::operator=(ExclusiveFile&& other) noexcept
{
    if (this != &other) {
        // The handle held so far is released first. The self check keeps an object from closing
        // the handle it is about to keep.
        if (open_)
            (void)fileSystem_->close(handle_);
        fileSystem_ = other.fileSystem_;
        handle_ = other.handle_;
        open_ = std::exchange(other.open_, false);
        path_ = std::move(other.path_);
    }
    return *this;
}

Result ExclusiveFile::failure(const std::string& what, int error) const
{
    return Result::systemFailure(error, "Cannot " + what + " \"" + path_ + "\": " + systemError(error) + ".");
}

Result ExclusiveFile::openForReading(const std::string& path, FileLock lock)
{
    return open(path, lock, true);
}

Result ExclusiveFile::openIfPresent(const std::string& path, FileLock lock)
{
    return open(path, lock, false);
}

Result ExclusiveFile::open(const std::string& path, FileLock lock, bool missingFails)
{
    *this = ExclusiveFile(*fileSystem_);
    // The reset above has closed any file held before. path_ is set before the first failure so
    // that every reason names the file. It stays set when a missing file is no failure and nothing
    // is open.
    path_ = path;
    FileSystem::Handle handle = -1;
    if (int error = fileSystem_->openForReading(path, handle))
        return error == ENOENT && !missingFails ? Result::success() : failure("open", error);
    // The new handle stays in a local object until every check passes. A failed lock, status or
    // folder check then closes it on return and leaves this object closed.
    ExclusiveFile opened(*fileSystem_);
    opened.handle_ = handle;
    opened.open_ = true;
    opened.path_ = path;
    if (lock == FileLock::Exclusive) {
        if (int error = fileSystem_->lock(handle)) {
            if (error == EWOULDBLOCK)
                return Result::systemFailure(error, "\"" + path + "\" is held open by another program.");
            return failure("lock", error);
        }
    }
    FileStatus status;
    if (int error = fileSystem_->statusOfOpen(handle, status))
        return failure("look at", error);
    if (status.isFolder)
        return Result::systemFailure(EISDIR, "\"" + path + "\" is a folder, not a file.");
    *this = std::move(opened);
    return Result::success();
}

Result ExclusiveFile::createTemporaryBeside(const std::string& besidePath)
{
    *this = ExclusiveFile(*fileSystem_);
    // createBeside fills handle_ and path_ directly, and open_ is set only after it succeeds.
    if (int error = fileSystem_->createBeside(besidePath, handle_, path_))
        return Result::systemFailure(error, "Cannot create a file in \"" + folderOf(besidePath) + "\": " + systemError(error) + ".");
    open_ = true;
    return Result::success();
}

Result ExclusiveFile::size(std::uint64_t& bytes) const
{
    FileStatus status;
    if (int error = fileSystem_->statusOfOpen(handle_, status))
        return failure("read the size of", error);
    bytes = status.size;
    return Result::success();
}

Result ExclusiveFile::skip(std::uint64_t count)
{
    if (int error = fileSystem_->skip(handle_, count))
        return failure("read", error);
    return Result::success();
}

Result ExclusiveFile::readSome(char* buffer, std::size_t count, std::size_t& got)
{
    got = 0;
    // Short reads are retried until count bytes arrive or a read returns 0 at the end of the file.
    // Example: asking for 10 with 4 left gives got 4 and success.
    while (got < count) {
        std::size_t now = 0;
        if (int error = fileSystem_->read(handle_, buffer + got, count - got, now))
            return failure("read", error);
        if (now == 0)
            break;
        got += now;
    }
    return Result::success();
}

Result ExclusiveFile::writeAll(const char* data, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        std::size_t now = 0;
        if (int error = fileSystem_->write(handle_, data + done, count - done, now))
            return failure("write", error);
        // A write of 0 bytes without an error would loop forever, so it is reported as a full
        // disk.
        if (now == 0)
            return Result::systemFailure(ENOSPC, "Cannot write \"" + path_ + "\": the disk took no more bytes.");
        done += now;
    }
    return Result::success();
}

Result ExclusiveFile::setMode(std::uint32_t mode)
{
    if (int error = fileSystem_->setMode(handle_, mode))
        return failure("set the permissions of", error);
    return Result::success();
}

Result ExclusiveFile::flushToDisk()
{
    if (int error = fileSystem_->flushToDisk(handle_))
        return Result::systemFailure(error, "Cannot flush \"" + path_ + "\" to the disk: " + systemError(error) + ".");
    return Result::success();
}

Result ExclusiveFile::close()
{
    // open_ is cleared before closing, so a failed close is reported once and the destructor does
    // not close the handle again. Closing a file that is not open succeeds.
    if (!std::exchange(open_, false))
        return Result::success();
    if (int error = fileSystem_->close(handle_))
        return failure("close", error);
    return Result::success();
}

} // namespace tw
