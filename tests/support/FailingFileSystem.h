#pragma once

#include "fileio/FileSystem.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <vector>

namespace tw::testing {

// The kinds of calls that a FailingFileSystem counts and can make fail.
enum class FileCall { Open, Create, Link, Read, Write, Flush, Close, Lock, SetMode, Status, Rename, Remove, CreateFolder };
inline constexpr std::size_t FileCallKinds = 13;

inline const char* fileCallName(FileCall call)
{
    constexpr const char* Names[FileCallKinds] = {"open",     "create", "link",   "read",   "write",
                                                  "flush",    "close",  "lock",   "set mode",
                                                  "status",   "rename", "remove", "create folder"};
    return Names[static_cast<std::size_t>(call)];
}

// Wraps a file system (the real one by default) and makes chosen calls fail, so that a test can
// walk through every step of a file operation. It counts the calls of each kind, so that a first run
// without faults tells how many steps there are.
class FailingFileSystem final : public FileSystem {
public:
    explicit FailingFileSystem(FileSystem& wrapped = FileSystem::real()) : wrapped_(wrapped) {}

    // The `number`-th call of kind `call` (counted from 1) fails with `error` and does nothing,
    // except that a failing close still closes the file, as the system's own does.
    FailingFileSystem& fail(FileCall call, int number, int error)
    {
        faults_.push_back({call, number, error});
        return *this;
    }

    // The disk fills up at byte `byte` of everything written: the write that reaches it is short,
    // and every later write fails with ENOSPC.
    FailingFileSystem& fillDiskAt(std::uint64_t byte)
    {
        diskFullAt_ = byte;
        return *this;
    }

    int count(FileCall call) const { return counts_[index(call)]; }

    int openForReading(const std::string& path, Handle& file) override
    {
        return step(FileCall::Open, [&] { return wrapped_.openForReading(path, file); });
    }
    int createBeside(const std::string& besidePath, Handle& file, std::string& createdPath) override
    {
        return step(FileCall::Create, [&] { return wrapped_.createBeside(besidePath, file, createdPath); });
    }
    int linkBeside(const std::string& existingPath, std::string& createdPath) override
    {
        return step(FileCall::Link, [&] { return wrapped_.linkBeside(existingPath, createdPath); });
    }
    int read(Handle file, char* buffer, std::size_t count, std::size_t& got) override
    {
        got = 0;
        return step(FileCall::Read, [&] { return wrapped_.read(file, buffer, count, got); });
    }
    int write(Handle file, const char* data, std::size_t count, std::size_t& written) override
    {
        written = 0;
        return step(FileCall::Write, [&] {
            if (diskFullAt_ && written_ + count > *diskFullAt_) {
                if (written_ >= *diskFullAt_)
                    return ENOSPC;
                count = static_cast<std::size_t>(*diskFullAt_ - written_);
            }
            const int error = wrapped_.write(file, data, count, written);
            written_ += written;
            return error;
        });
    }
    int flushToDisk(Handle file) override
    {
        return step(FileCall::Flush, [&] { return wrapped_.flushToDisk(file); });
    }
    int close(Handle file) override
    {
        const int error = wrapped_.close(file);
        return step(FileCall::Close, [&] { return error; });
    }
    int lock(Handle file) override
    {
        return step(FileCall::Lock, [&] { return wrapped_.lock(file); });
    }
    int setMode(Handle file, std::uint32_t mode) override
    {
        return step(FileCall::SetMode, [&] { return wrapped_.setMode(file, mode); });
    }
    int statusOfOpen(Handle file, FileStatus& status) override
    {
        return step(FileCall::Status, [&] { return wrapped_.statusOfOpen(file, status); });
    }
    int statusOf(const std::string& path, FileStatus& status) override
    {
        return step(FileCall::Status, [&] { return wrapped_.statusOf(path, status); });
    }
    int rename(const std::string& from, const std::string& to) override
    {
        return step(FileCall::Rename, [&] { return wrapped_.rename(from, to); });
    }
    int remove(const std::string& path) override
    {
        return step(FileCall::Remove, [&] { return wrapped_.remove(path); });
    }
    int createFolder(const std::string& path) override
    {
        return step(FileCall::CreateFolder, [&] { return wrapped_.createFolder(path); });
    }
    bool canWriteIn(const std::string& folder) override { return wrapped_.canWriteIn(folder); }
    int namesIn(const std::string& folder, std::vector<std::string>& names) override
    {
        return wrapped_.namesIn(folder, names);
    }

private:
    struct Fault {
        FileCall call;
        int number;
        int error;
    };

    static std::size_t index(FileCall call) { return static_cast<std::size_t>(call); }

    template <typename Call>
    int step(FileCall call, Call&& perform)
    {
        const int number = ++counts_[index(call)];
        for (const Fault& fault : faults_) {
            if (fault.call == call && fault.number == number)
                return fault.error;
        }
        return perform();
    }

    FileSystem& wrapped_;
    std::vector<Fault> faults_;
    std::optional<std::uint64_t> diskFullAt_;
    std::uint64_t written_ = 0;
    std::array<int, FileCallKinds> counts_ {};
};

} // namespace tw::testing
