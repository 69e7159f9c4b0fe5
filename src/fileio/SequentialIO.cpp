/*
 * Buffers sequential access to an ExclusiveFile. The reader serves bytes from its buffer first,
 * refills the whole buffer for small requests, and reads large ones straight into place. The
 * writer collects small writes in a string and writes them out when the next write would overflow
 * it, so finish must follow the last write.
 */
#include "fileio/SequentialIO.h"

#include <cstring>
#include <string>

namespace tw {

SequentialReader::SequentialReader(ExclusiveFile& file, std::size_t bufferSize)
    : file_(file), buffer_(new char[bufferSize]), capacity_(bufferSize)
{
}

Result SequentialReader::read(char* destination, std::size_t count, const char* what)
{
    std::size_t buffered = end_ - begin_;
    std::size_t fromBuffer = buffered < count ? buffered : count;
    if (fromBuffer > 0)
        std::memcpy(destination, buffer_.get() + begin_, fromBuffer);
    begin_ += fromBuffer;
    destination += fromBuffer;
    count -= fromBuffer;
    if (count == 0)
        return Result::success();

    std::size_t got = 0;
    // With a 1 MiB buffer, a 2 MiB request bypasses the buffer, while a 10-byte request refills
    // it.
    if (count >= capacity_) {
        // Large pieces go straight into their place, without passing through the buffer.
        TW_TRY(file_.readSome(destination, count, got));
    } else {
        TW_TRY(file_.readSome(buffer_.get(), capacity_, got));
        begin_ = 0;
        end_ = got;
        std::size_t now = got < count ? got : count;
        std::memcpy(destination, buffer_.get(), now);
        begin_ = now;
        got = now;
    }
    if (got < count)
        return Result::refused("\"" + file_.path() + "\" ends in the middle of " + what + ".");
    return Result::success();
}

SequentialWriter::SequentialWriter(ExclusiveFile& file, std::size_t bufferSize) : file_(file), capacity_(bufferSize) {}

Result SequentialWriter::write(const char* data, std::size_t count)
{
    if (pending_.size() + count > capacity_) {
        TW_TRY(finish());
        // After the flush, a piece at least as large as the buffer is written directly rather than
        // copied into it.
        if (count >= capacity_)
            return file_.writeAll(data, count);
    }
    pending_.append(data, count);
    return Result::success();
}

Result SequentialWriter::finish()
{
    Result written = file_.writeAll(pending_.data(), pending_.size());
    pending_.clear();
    return written;
}

} // namespace tw
