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
// It also keeps what a disk would hold after a power cut: the bytes of a file as they were at its
// last flush to disk (for a file put there by the test, as put). Names (creations, links, renames,
// removals) and permissions last at once. loseUnflushedData() turns every file back into what its
// disk holds, as the machine coming back up would find it.
class MemoryFileSystem final : public FileSystem {
public:
    MemoryFileSystem() : folders_ {"/", "."} {}

    void putFile(const std::string& path, std::string bytes)
    {
        auto node = newNode();
        node->bytes = std::move(bytes);
        node->onDisk = node->bytes;
        files_[path] = std::move(node);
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

    // As after a power cut: every file holds what was flushed to disk, nothing is open or locked.
    void loseUnflushedData()
    {
        for (auto& [path, node] : files_)
            node->bytes = node->onDisk;
        for (Open& open : open_) {
            if (open.node)
                open.node->lockedBy = NoHandle;
        }
        open_.clear();
    }

    int openForReading(const std::string& path, Handle& file) override
    {
        auto found = files_.find(path);
        if (found == files_.end())
            return folders_.contains(path) ? EISDIR : ENOENT;
        file = opened(found->second);
        return 0;
    }
    int createBeside(const std::string& besidePath, Handle& file, std::string& createdPath) override
    {
        if (!folders_.contains(folderOf(besidePath)))
            return ENOENT;
        createdPath = besidePath + "." + std::to_string(++created_);
        auto node = newNode();
        files_[createdPath] = node;
        file = opened(node);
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
        const std::string& bytes = open.node->bytes;
        got = open.position < bytes.size() ? std::min(count, bytes.size() - open.position) : 0;
        std::memcpy(buffer, bytes.data() + open.position, got);
        open.position += got;
        return 0;
    }
    int write(Handle file, const char* data, std::size_t count, std::size_t& written) override
    {
        Open& open = slot(file);
        std::string& bytes = open.node->bytes;
        bytes.replace(open.position, std::min(count, bytes.size() - open.position), data, count);
        open.position += count;
        open.node->version = ++writes_;
        written = count;
        return 0;
    }
    int flushToDisk(Handle file) override
    {
        Node& node = *slot(file).node;
        node.onDisk = node.bytes;
        return 0;
    }
    int close(Handle file) override
    {
        Open& open = slot(file);
        if (open.node->lockedBy == file)
            open.node->lockedBy = NoHandle;
        open = Open();
        return 0;
    }
    int lock(Handle file) override
    {
        Node& node = *slot(file).node;
        if (node.lockedBy != NoHandle && node.lockedBy != file)
            return EWOULDBLOCK;
        node.lockedBy = file;
        return 0;
    }
    int setMode(Handle file, std::uint32_t mode) override
    {
        slot(file).node->mode = mode;
        return 0;
    }
    int statusOfOpen(Handle file, FileStatus& status) override
    {
        describe(*slot(file).node, status);
        return 0;
    }
    int statusOf(const std::string& path, FileStatus& status) override
    {
        status = FileStatus();
        if (folders_.contains(path)) {
            status.exists = true;
            status.isFolder = true;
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
        const std::string_view wanted = folder.size() > 1 && folder.ends_with('/') ? std::string_view(folder).substr(0, folder.size() - 1) : std::string_view(folder);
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

    std::shared_ptr<Node> newNode()
    {
        auto node = std::make_shared<Node>();
        node->number = ++nodes_;
        node->version = ++writes_;
        return node;
    }
    struct Open {
        std::shared_ptr<Node> node;
        std::size_t position = 0;
    };

    // A file is opened in the first free slot; its handle is the slot's number.
    Handle opened(std::shared_ptr<Node> node)
    {
        std::size_t free = 0;
        while (free < open_.size() && open_[free].node)
            ++free;
        if (free == open_.size())
            open_.emplace_back();
        open_[free] = Open {std::move(node), 0};
        return static_cast<Handle>(free);
    }

    Open& slot(Handle file) { return open_.at(static_cast<std::size_t>(file)); }

    static void describe(const Node& node, FileStatus& status)
    {
        status = FileStatus();
        status.exists = true;
        status.size = node.bytes.size();
        status.mode = node.mode;
        status.fileNumber = node.number;
        status.modifiedNanoseconds = node.version;
    }

    std::unordered_map<std::string, std::shared_ptr<Node>> files_;
    std::unordered_set<std::string> folders_;
    std::vector<Open> open_;
    unsigned created_ = 0;
    std::uint64_t nodes_ = 0;
    std::int64_t writes_ = 0;
    int linkError_ = 0;
};

} // namespace tw::testing
