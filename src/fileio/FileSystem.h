#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tw {

// What the file system says about one path or one open file.
struct FileStatus {
    bool exists = false;
    bool isFolder = false;
    bool isSymbolicLink = false; // the path itself is a link (a path's status does not follow it)
    std::string linkTarget;      // what the link names, as written in it
    std::uint64_t size = 0;
    std::uint32_t mode = 0;      // the permission bits
    // Which file it is (another file put in its place has other numbers) and when it was last
    // written, so that a file changed since it was read can be told.
    std::uint64_t device = 0;
    std::uint64_t fileNumber = 0;
    std::int64_t modifiedNanoseconds = 0;
};

// Every call that the core makes to the file system goes through this interface, so that tests can
// make any step of a file operation fail and fuzzing can work in memory. The real one is the default.
// Each call returns 0 on success, otherwise the errno value of the failure; the callers turn it into
// a reason that names the file.
class FileSystem {
public:
    using Handle = int;

    virtual ~FileSystem() = default;

    // The operating system's own file system.
    static FileSystem& real();

    // Opens an existing file (or folder) for reading.
    virtual int openForReading(const std::string& path, Handle& file) = 0;
    // Creates a new, empty file with a name of its own in the folder of `besidePath`, with the
    // permissions that new files get, and opens it for writing; `createdPath` is its name.
    virtual int createBeside(const std::string& besidePath, Handle& file, std::string& createdPath) = 0;
    // Makes a hard link to the existing file at `existingPath`: a second name of the same file, with
    // a name of its own in the same folder; `createdPath` is that name. A file system that refuses
    // hard links says so with EPERM, EXDEV, ENOTSUP, EOPNOTSUPP, EMLINK or ENOSYS.
    virtual int linkBeside(const std::string& existingPath, std::string& createdPath) = 0;
    // Reads up to `count` bytes; `got` is 0 only at the end of the file.
    virtual int read(Handle file, char* buffer, std::size_t count, std::size_t& got) = 0;
    // Writes up to `count` bytes; `written` can be less than `count` (a full disk).
    virtual int write(Handle file, const char* data, std::size_t count, std::size_t& written) = 0;
    // Moves the reading position `count` bytes on, so that a reader of a few parts of a large file
    // does not read the rest. Reading and dropping the bytes is the default; a file that ends
    // sooner leaves the position at its end.
    virtual int skip(Handle file, std::uint64_t count);
    virtual int flushToDisk(Handle file) = 0;
    // Closes the file, also when it reports a failure (which can hide a failed write).
    virtual int close(Handle file) = 0;
    // Takes an exclusive lock on the open file without waiting: EWOULDBLOCK while another holds it.
    virtual int lock(Handle file) = 0;
    virtual int setMode(Handle file, std::uint32_t mode) = 0;
    virtual int statusOfOpen(Handle file, FileStatus& status) = 0;
    // The status of the path itself: a symbolic link is reported as a link, not followed. Nothing
    // at the path is no failure: `exists` is then false.
    virtual int statusOf(const std::string& path, FileStatus& status) = 0;
    // Replaces a file already at `to` in one step: at every instant `to` names the old file or the
    // new one. When both names are already links of one file, nothing changes (as POSIX says).
    virtual int rename(const std::string& from, const std::string& to) = 0;
    virtual int remove(const std::string& path) = 0;
    // Creates one folder; EEXIST when something is there already.
    virtual int createFolder(const std::string& path) = 0;
    // Whether this process may create files in `folder`.
    virtual bool canWriteIn(const std::string& folder) = 0;
    // The names of the entries of `folder` ("." and ".." left out).
    virtual int namesIn(const std::string& folder, std::vector<std::string>& names) = 0;
};

} // namespace tw
