/*
 * Implements FileSystem on POSIX calls, with one shared instance from FileSystem::real. Each
 * method returns 0 on success or the errno of the failing call. Status comes from lstat, so a
 * symbolic link is reported as itself, with its target read by readlink. New files come from
 * mkostemp and then get the mode the umask gives ordinary new files. Second names come from link
 * under random names. Reads and writes retry after EINTR, and locks never wait.
 */
#include "fileio/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <dirent.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tw {
namespace {

mode_t modeForNewFiles()
{
    // The mask can only be read by setting it; it is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022 this gives 0644.
    return 0666 & ~mask;
}

int errorOf(int returned)
{
    return returned == 0 ? 0 : errno;
}

void fill(FileStatus& status, const struct stat& info)
{
    status.exists = true;
    status.isFolder = S_ISDIR(info.st_mode);
    status.isSymbolicLink = S_ISLNK(info.st_mode);
    status.size = static_cast<std::uint64_t>(info.st_size);
    // Only the permission, setuid, setgid and sticky bits are kept, not the file type.
    status.mode = info.st_mode & 07777;
    status.device = static_cast<std::uint64_t>(info.st_dev);
    status.fileNumber = static_cast<std::uint64_t>(info.st_ino);
    status.modifiedNanoseconds = std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

int readLink(const std::string& path, std::uint64_t size, std::string& target)
{
    // A link's size is the length of what it names; some file systems report 0.
    std::vector<char> buffer(size > 0 ? size + 1 : 4096);
    // The size + 1 gives a target of the reported length room to spare, so the first call ends the
    // loop.
    for (;;) {
        const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (length < 0)
            return errno;
        // A result that fills the buffer may have been cut short, since readlink gives no sign of
        // truncation; the buffer then doubles and the call repeats.
        if (static_cast<std::size_t>(length) < buffer.size()) {
            target.assign(buffer.data(), static_cast<std::size_t>(length));
            return 0;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// A name of six letters and digits after `path` and a dot, as mkstemp makes them.
std::string randomNameBeside(const std::string& path)
{
    static constexpr char Characters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 generator {std::random_device()() ^ static_cast<std::uint64_t>(::getpid())};
    // sizeof counts the terminating NUL, so the last index is sizeof - 2 = 61, the digit '9'.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Characters - 2);
    std::string name = path + ".";
    for (int n = 0; n < 6; ++n)
        name += Characters[pick(generator)];
    return name;
}

// Runs a read or a write again when a signal interrupted it; `moved` is how many bytes it moved.
template <typename Transfer>
int transfer(const Transfer& call, std::size_t& moved)
{
    moved = 0;
    for (;;) {
        const ssize_t n = call();
        if (n >= 0) {
            moved = static_cast<std::size_t>(n);
            return 0;
        }
        // EINTR repeats the same call with the same arguments; any other error is returned with
        // `moved` left at 0.
        if (errno != EINTR)
            return errno;
    }
}

class RealFileSystem final : public FileSystem {
public:
    int openForReading(const std::string& path, Handle& file) override
    {
        file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        return file < 0 ? errno : 0;
    }

    int createBeside(const std::string& besidePath, Handle& file, std::string& createdPath) override
    {
        // mkostemp replaces the six X's in place, which is why `name` is a mutable copy.
        std::string name = besidePath + ".XXXXXX";
        file = ::mkostemp(name.data(), O_CLOEXEC);
        if (file < 0)
            return errno;
        createdPath = name;
        // mkostemp makes the file private to its owner; it gets what any new file would get.
        if (::fchmod(file, modeForNewFiles()) != 0) {
            // errno is saved before close and unlink can overwrite it; the half-made file is
            // removed so that a failure leaves nothing behind.
            const int error = errno;
            ::close(file);
            ::unlink(name.c_str());
            return error;
        }
        return 0;
    }

    int linkBeside(const std::string& existingPath, std::string& createdPath) override
    {
        // As mkstemp does, another name is tried while the one drawn is taken.
        constexpr int Attempts = 100;
        for (int attempt = 0; attempt < Attempts; ++attempt) {
            std::string name = randomNameBeside(existingPath);
            // link fails with EEXIST when the drawn name is taken, and never replaces an existing
            // file.
            if (::link(existingPath.c_str(), name.c_str()) == 0) {
                createdPath = std::move(name);
                return 0;
            }
            if (errno != EEXIST)
                return errno;
        }
        return EEXIST;
    }

    int read(Handle file, char* buffer, std::size_t count, std::size_t& got) override
    {
        return transfer([&] { return ::read(file, buffer, count); }, got);
    }

    int write(Handle file, const char* data, std::size_t count, std::size_t& written) override
    {
        return transfer([&] { return ::write(file, data, count); }, written);
    }

    int skip(Handle file, std::uint64_t count) override
    {
        // Moves the offset forward from where it is now; a failed lseek returns -1 and sets errno.
        return ::lseek(file, static_cast<off_t>(count), SEEK_CUR) < 0 ? errno : 0;
    }

    int flushToDisk(Handle file) override { return errorOf(::fsync(file)); }
    int close(Handle file) override { return errorOf(::close(file)); }
    // LOCK_NB makes a lock held elsewhere fail at once instead of waiting.
    int lock(Handle file) override { return errorOf(::flock(file, LOCK_EX | LOCK_NB)); }
    int setMode(Handle file, std::uint32_t mode) override { return errorOf(::fchmod(file, mode)); }

    int statusOfOpen(Handle file, FileStatus& status) override
    {
        status = FileStatus();
        struct stat info {};
        if (::fstat(file, &info) != 0)
            return errno;
        fill(status, info);
        return 0;
    }

    int statusOf(const std::string& path, FileStatus& status) override
    {
        status = FileStatus();
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0)
            return errno == ENOENT ? 0 : errno;
        fill(status, info);
        // For a link, st_size is the length of its target, which readLink uses to size its first
        // buffer.
        return status.isSymbolicLink ? readLink(path, status.size, status.linkTarget) : 0;
    }

    int rename(const std::string& from, const std::string& to) override
    {
        return errorOf(std::rename(from.c_str(), to.c_str()));
    }

    int remove(const std::string& path) override { return errorOf(::unlink(path.c_str())); }
    int createFolder(const std::string& path) override { return errorOf(::mkdir(path.c_str(), 0777)); }
    bool canWriteIn(const std::string& folder) override { return ::access(folder.c_str(), W_OK) == 0; }
    int namesIn(const std::string& folder, std::vector<std::string>& names) override
    {
        names.clear();
        DIR* listing = ::opendir(folder.c_str());
        if (!listing)
            return errno;
        while (const dirent* entry = ::readdir(listing)) {
            const std::string_view name = entry->d_name;
            // readdir lists "." and ".." in every folder, and they are left out.
            if (name != "." && name != "..")
                names.emplace_back(name);
        }
        ::closedir(listing);
        return 0;
    }
};

} // namespace

FileSystem& FileSystem::real()
{
    // One instance serves the whole process, created on first use; it has no fields.
    static RealFileSystem instance;
    return instance;
}

} // namespace tw
