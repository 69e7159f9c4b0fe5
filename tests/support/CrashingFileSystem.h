#pragma once

#include "fileio/FileSystem.h"

#include <cerrno>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace tw::testing {

// Wraps a file system and crashes at a chosen call, as a power cut or a kill -9 would: the first `callsBeforeCrash` calls go through, then
// `crash` runs once (in a child process that is to die, raise(SIGKILL)), and from then on every call
// does nothing and fails with EIO, so that the files stay as the crash left them. With a
// MemoryFileSystem underneath, the test then calls its loseUnflushedData(). Without a limit it
// counts the calls that an operation makes, every kind alike (reads and looks included), and keeps
// a line for each, to name the step that a crash came after.
class CrashingFileSystem final : public FileSystem {
public:
    static constexpr int Never = std::numeric_limits<int>::max();

    explicit CrashingFileSystem(FileSystem& wrapped, int callsBeforeCrash = Never, std::function<void()> crash = {})
        : wrapped_(wrapped), callsBeforeCrash_(callsBeforeCrash), crash_(std::move(crash))
    {
    }

    // How many calls went through to the wrapped file system.
    int calls() const { return static_cast<int>(log_.size()); }
    bool crashed() const { return crashed_; }
    // One line per call that went through, such as "rename /game/dialog.tlk.3 /game/dialog.tlk".
    const std::vector<std::string>& log() const { return log_; }

    int openForReading(const std::string& path, Handle& file) override
    {
        return step("open " + path, [&] { return wrapped_.openForReading(path, file); });
    }
    int createBeside(const std::string& besidePath, Handle& file, std::string& createdPath) override
    {
        return step("create beside " + besidePath, [&] { return wrapped_.createBeside(besidePath, file, createdPath); });
    }
    int linkBeside(const std::string& existingPath, std::string& createdPath) override
    {
        return step("link " + existingPath, [&] { return wrapped_.linkBeside(existingPath, createdPath); });
    }
    int read(Handle file, char* buffer, std::size_t count, std::size_t& got) override
    {
        got = 0;
        return step("read", [&] { return wrapped_.read(file, buffer, count, got); });
    }
    int write(Handle file, const char* data, std::size_t count, std::size_t& written) override
    {
        written = 0;
        return step("write " + std::to_string(count) + " bytes", [&] { return wrapped_.write(file, data, count, written); });
    }
    int flushToDisk(Handle file) override
    {
        return step("flush", [&] { return wrapped_.flushToDisk(file); });
    }
    int close(Handle file) override
    {
        return step("close", [&] { return wrapped_.close(file); });
    }
    int lock(Handle file) override
    {
        return step("lock", [&] { return wrapped_.lock(file); });
    }
    int setMode(Handle file, std::uint32_t mode) override
    {
        return step("set mode", [&] { return wrapped_.setMode(file, mode); });
    }
    int statusOfOpen(Handle file, FileStatus& status) override
    {
        return step("status of open file", [&] { return wrapped_.statusOfOpen(file, status); });
    }
    int statusOf(const std::string& path, FileStatus& status) override
    {
        return step("status " + path, [&] { return wrapped_.statusOf(path, status); });
    }
    int rename(const std::string& from, const std::string& to) override
    {
        return step("rename " + from + " " + to, [&] { return wrapped_.rename(from, to); });
    }
    int remove(const std::string& path) override
    {
        return step("remove " + path, [&] { return wrapped_.remove(path); });
    }
    int createFolder(const std::string& path) override
    {
        return step("create folder " + path, [&] { return wrapped_.createFolder(path); });
    }
    bool canWriteIn(const std::string& folder) override
    {
        bool can = false;
        step("can write in " + folder, [&] {
            can = wrapped_.canWriteIn(folder);
            return 0;
        });
        return can;
    }
    int namesIn(const std::string& folder, std::vector<std::string>& names) override
    {
        names.clear();
        return step("names in " + folder, [&] { return wrapped_.namesIn(folder, names); });
    }

private:
    template <typename Call>
    int step(std::string what, Call&& perform)
    {
        if (!crashed_ && calls() == callsBeforeCrash_) {
            crashed_ = true;
            if (crash_)
                crash_();
        }
        if (crashed_)
            return EIO;
        log_.push_back(std::move(what));
        return perform();
    }

    FileSystem& wrapped_;
    int callsBeforeCrash_;
    std::function<void()> crash_;
    bool crashed_ = false;
    std::vector<std::string> log_;
};

} // namespace tw::testing
