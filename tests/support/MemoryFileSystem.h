#pragma once

#include "base/PathParts.h"
#include "fileio/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tw::testing {

// A file system in memory, for fuzzing without the cost of a disk: files and folders by their full
// path, no symbolic links. An open file keeps its bytes across a rename or a removal of its name,
// as on disk, and a file can have several names (hard links). The root folder "/" and the current
// folder "." always exist.
//
// It also keeps what a disk would hold after a power cut, which loseUnflushedData() brings back as
// the machine coming back up would find it:
// - the bytes of a file as of its last flush to disk (flushToDisk on a handle of it): a file never
//   flushed comes back empty, if its name comes back at all;
// - the names in a folder (creations, links, renames, removals) as of the folder's last flush: a
//   folder opens with openForReading, as on disk, and flushToDisk on that handle makes the names
//   that the folder holds now last;
// - at once: what the test put there itself (putFile, putFolder), created folders and permissions.
class MemoryFileSystem final : public FileSystem {
public:
    MemoryFileSystem() : folders_ {"/", "."} {}

    void putFile(const std::string& path, std::string bytes)
    {
        auto node = newNode();
        node->bytes = std::move(bytes);
        node->onDisk = node->bytes;
        files_[path] = node;
        namesOnDisk_[path] = std::move(node);
    }
    // The bytes of the file at `path`, or nullptr when there is none.
    const std::string* file(const std::string& path) const
    {
        auto found = files_.find(path);
        return found == files_.end() ? nullptr : &found->second->bytes;
    }
    void putFolder(const std::string& path) { folders_.insert(path); }
    // From now on every hard link is refused with `error`, as FAT or SMB folders refuse them.
    void refuseHardLinks(int error = EPERM) { linkError_ = error; }
    // The mode of the file at `path`.
    std::uint32_t modeOf(const std::string& path) const { return files_.at(path)->mode; }

    // As after a power cut: every folder holds the names, and every file the bytes, that were
    // flushed to disk; nothing is open or locked.
    void loseUnflushedData()
    {
        files_ = namesOnDisk_;
        for (auto& [path, node] : files_) {
            node->bytes = node->onDisk;
            node->lockedBy = NoHandle;
        }
        open_.clear();
    }

    int openForReading(const std::string& path, Handle& file) override
    {
        const std::string folder = withoutTrailingSlash(path);
        if (folders_.contains(folder)) {
            file = opened(Open {nullptr, folder, 0});
            return 0;
        }
        auto found = files_.find(path);
        if (found == files_.end())
            return ENOENT;
        file = opened(Open {found->second, {}, 0});
        return 0;
    }
    int createBeside(const std::string& besidePath, Handle& file, std::string& createdPath) override
    {
        if (!folders_.contains(folderOf(besidePath)))
            return ENOENT;
        createdPath = besidePath + "." + std::to_string(++created_);
        auto node = newNode();
        files_[createdPath] = node;
        file = opened(Open {std::move(node), {}, 0});
        return 0;
    }
    int linkBeside(const std::string& existingPath, std::string& createdPath) override
    {
        if (linkError_)
            return linkError_;
        auto found = files_.find(existingPath);
        if (found == files_.end())
            return folders_.contains(existingPath) ? EPERM : ENOENT;
        createdPath = existingPath + "." + std::to_string(++created_);
        files_[createdPath] = found->second;
        return 0;
    }
    int read(Handle file, char* buffer, std::size_t count, std::size_t& got) override
    {
        Open& open = slot(file);
        if (!open.node)
            return EISDIR;
        const std::string& bytes = open.node->bytes;
        got = open.position < bytes.size() ? std::min(count, bytes.size() - open.position) : 0;
        std::memcpy(buffer, bytes.data() + open.position, got);
        open.position += got;
        return 0;
    }
    int write(Handle file, const char* data, std::size_t count, std::size_t& written) override
    {
        Open& open = slot(file);
        if (!open.node)
            return EBADF;
        std::string& bytes = open.node->bytes;
        bytes.replace(open.position, std::min(count, bytes.size() - open.position), data, count);
        open.position += count;
        open.node->version = ++writes_;
        written = count;
        return 0;
    }
    int flushToDisk(Handle file) override
    {
        Open& open = slot(file);
        if (open.node)
            open.node->onDisk = open.node->bytes;
        else
            flushNamesIn(open.folder);
        return 0;
    }
    int close(Handle file) override
    {
        Open& open = slot(file);
        if (open.node && open.node->lockedBy == file)
            open.node->lockedBy = NoHandle;
        open = Open();
        return 0;
    }
    int lock(Handle file) override
    {
        Open& open = slot(file);
        if (!open.node)
            return 0; // as on disk, a folder can be locked; it guards nothing here
        if (open.node->lockedBy != NoHandle && open.node->lockedBy != file)
            return EWOULDBLOCK;
        open.node->lockedBy = file;
        return 0;
    }
    int setMode(Handle file, std::uint32_t mode) override
    {
        Open& open = slot(file);
        if (!open.node)
            return EISDIR;
        open.node->mode = mode;
        return 0;
    }
    int statusOfOpen(Handle file, FileStatus& status) override
    {
        const Open& open = slot(file);
        if (open.node)
            describe(*open.node, status);
        else
            describeFolder(status);
        return 0;
    }
    int statusOf(const std::string& path, FileStatus& status) override
    {
        status = FileStatus();
        if (folders_.contains(path)) {
            describeFolder(status);
            return 0;
        }
        auto found = files_.find(path);
        if (found != files_.end())
            describe(*found->second, status);
        return 0;
    }
    int rename(const std::string& from, const std::string& to) override
    {
        if (folders_.contains(to))
            return EISDIR;
        auto found = files_.find(from);
        if (found == files_.end())
            return ENOENT;
        std::shared_ptr<Node> node = found->second;
        auto replaced = files_.find(to);
        if (replaced != files_.end() && replaced->second == node)
            return 0; // two names of one file: nothing happens, as POSIX says
        files_.erase(found);
        files_[to] = std::move(node);
        return 0;
    }
    int remove(const std::string& path) override { return files_.erase(path) == 1 ? 0 : ENOENT; }
    int createFolder(const std::string& path) override
    {
        if (files_.contains(path) || folders_.contains(path))
            return EEXIST;
        if (!folders_.contains(folderOf(path)))
            return ENOENT;
        folders_.insert(path);
        return 0;
    }
    bool canWriteIn(const std::string& folder) override { return folders_.contains(folder); }
    int namesIn(const std::string& folder, std::vector<std::string>& names) override
    {
        names.clear();
        const std::string wanted = withoutTrailingSlash(folder);
        for (const auto& [path, node] : files_)
            if (folderOf(path) == wanted)
                names.emplace_back(fileNameOf(path));
        return 0;
    }

private:
    static constexpr Handle NoHandle = -1;

    struct Node {
        std::string bytes;
        std::string onDisk; // the bytes as of the last flush to disk
        std::uint32_t mode = 0644;
        Handle lockedBy = NoHandle;
        std::uint64_t number = 0;  // which file it is
        std::int64_t version = 0;  // its last write, as a time of modification
    };
    using Names = std::unordered_map<std::string, std::shared_ptr<Node>>;

    std::shared_ptr<Node> newNode()
    {
        auto node = std::make_shared<Node>();
        node->number = ++nodes_;
        node->version = ++writes_;
        return node;
    }
    // An open file, or an open folder (no node, its path).
    struct Open {
        std::shared_ptr<Node> node;
        std::string folder;
        std::size_t position = 0;

        bool inUse() const { return node || !folder.empty(); }
    };

    // Opened in the first free slot; the handle is the slot's number.
    Handle opened(Open open)
    {
        std::size_t free = 0;
        while (free < open_.size() && open_[free].inUse())
            ++free;
        if (free == open_.size())
            open_.emplace_back();
        open_[free] = std::move(open);
        return static_cast<Handle>(free);
    }

    Open& slot(Handle file) { return open_.at(static_cast<std::size_t>(file)); }

    // The names in `folder` on disk become the ones it holds now.
    void flushNamesIn(const std::string& folder)
    {
        std::erase_if(namesOnDisk_, [&](const auto& name) { return folderOf(name.first) == folder; });
        for (const auto& [path, node] : files_) {
            if (folderOf(path) == folder)
                namesOnDisk_[path] = node;
        }
    }

    static std::string withoutTrailingSlash(const std::string& path)
    {
        return path.size() > 1 && path.ends_with('/') ? path.substr(0, path.size() - 1) : path;
    }

    static void describe(const Node& node, FileStatus& status)
    {
        status = FileStatus();
        status.exists = true;
        status.size = node.bytes.size();
        status.mode = node.mode;
        status.fileNumber = node.number;
        status.modifiedNanoseconds = node.version;
    }
    static void describeFolder(FileStatus& status)
    {
        status = FileStatus();
        status.exists = true;
        status.isFolder = true;
    }

    Names files_;       // the names as they are now
    Names namesOnDisk_; // the names as of each folder's last flush
    std::unordered_set<std::string> folders_;
    std::vector<Open> open_;
    unsigned created_ = 0;
    std::uint64_t nodes_ = 0;
    std::int64_t writes_ = 0;
    int linkError_ = 0;
};

} // namespace tw::testing
