#include "fileio/ReplaceFile.h"

#include "base/PathParts.h"
#include "base/SystemError.h"

#include <cerrno>
#include <optional>

namespace tw {
namespace {

// As many links as the system itself follows in one path before it gives up.
constexpr int MaxLinkHops = 40;

// The file that `path` names once every symbolic link on the way is followed, and its status; a
// relative link is taken from the folder of the link itself.
Result followLinks(FileSystem& fileSystem, const std::string& path, std::string& target, FileStatus& status)
{
    target = path;
    for (int hops = 0; hops <= MaxLinkHops; ++hops) {
        if (int error = fileSystem.statusOf(target, status))
            return Result::failure("Cannot look at \"" + target + "\": " + systemError(error) + ".");
        if (!status.isSymbolicLink)
            return Result::success();
        target = status.linkTarget.starts_with('/') ? status.linkTarget : folderOf(target) + "/" + status.linkTarget;
    }
    return Result::failure("Cannot follow the link \"" + path + "\": " + systemError(ELOOP) + ".");
}

Result renameFile(FileSystem& fileSystem, const std::string& from, const std::string& to)
{
    if (int error = fileSystem.rename(from, to))
        return Result::failure("Cannot rename \"" + from + "\" to \"" + to + "\": " + systemError(error) + ".");
    return Result::success();
}

// Makes the renames durable. The new file is already complete and in place, so this is best effort.
void flushFolder(FileSystem& fileSystem, const std::string& folder)
{
    FileSystem::Handle handle = -1;
    if (fileSystem.openForReading(folder, handle) == 0) {
        (void)fileSystem.flushToDisk(handle);
        (void)fileSystem.close(handle);
    }
}

// One replacement of a file, step by step, with what each step leaves behind to undo on failure.
class Replacement {
public:
    Replacement(FileSystem& fileSystem, const std::string& backupPath)
        : fileSystem_(fileSystem), backupPath_(backupPath), current_(fileSystem)
    {
    }

    Result run(const std::string& path, const FileFiller& fill)
    {
        FileStatus status;
        TW_TRY(followLinks(fileSystem_, path, path_, status));
        if (!backupPath_.empty() && path_ != path)
            backupPath_ = folderOf(path_) + "/" + std::string(fileNameOf(backupPath_));
        Result done = lockCurrent(status);
        if (done.ok())
            done = writeTemporary(fill);
        if (done.ok())
            done = moveIntoPlace();
        if (!done.ok())
            return removeLeftovers(done);
        flushFolder(fileSystem_, folderOf(path_));
        return done;
    }

private:
    // Takes the lock of the file being replaced, so that no other program has it open meanwhile.
    Result lockCurrent(const FileStatus& status)
    {
        if (!status.exists)
            return Result::success();
        currentMode_ = status.mode;
        return current_.openForReading(path_);
    }

    Result writeTemporary(const FileFiller& fill)
    {
        ExclusiveFile temporary(fileSystem_);
        TW_TRY(temporary.createTemporaryBeside(path_));
        temporary_ = temporary.path();
        SequentialWriter writer(temporary);
        TW_TRY(fill(writer));
        TW_TRY(writer.finish());
        if (currentMode_)
            TW_TRY(temporary.setMode(*currentMode_));
        TW_TRY(temporary.flushToDisk());
        return temporary.close();
    }

    // Without a backup the new file simply takes the old one's place. With one, the previous file is
    // first set aside under a name of its own, so that an older backup stays until the new file is in
    // place and every rename can be undone.
    Result moveIntoPlace()
    {
        if (!current_.isOpen() || backupPath_.empty()) {
            TW_TRY(renameFile(fileSystem_, temporary_, path_));
            temporary_.clear();
            return Result::success();
        }
        TW_TRY(reserveAside());
        TW_TRY(renameFile(fileSystem_, path_, placeholder_));
        aside_ = std::exchange(placeholder_, std::string());
        Result moved = renameFile(fileSystem_, temporary_, path_);
        if (moved.ok()) {
            temporary_.clear();
            moved = renameFile(fileSystem_, aside_, backupPath_);
        }
        if (!moved.ok())
            return putPreviousBack(moved);
        aside_.clear();
        return moved;
    }

    Result reserveAside()
    {
        ExclusiveFile placeholder(fileSystem_);
        TW_TRY(placeholder.createTemporaryBeside(path_));
        placeholder_ = placeholder.path();
        return placeholder.close();
    }

    Result putPreviousBack(const Result& failure)
    {
        if (int error = fileSystem_.rename(aside_, path_))
            return Result::failure(failure.reason() + " The previous file could not be put back at \"" + path_ +
                                   "\" (" + systemError(error) + "); it is kept as \"" + aside_ + "\".");
        aside_.clear();
        return failure;
    }

    // Removes the temporary files of a failed replacement; one that cannot be removed is named.
    Result removeLeftovers(const Result& failure)
    {
        std::string reason = failure.reason();
        for (const std::string* leftover : {&temporary_, &placeholder_}) {
            if (leftover->empty())
                continue;
            if (int error = fileSystem_.remove(*leftover))
                reason += " The temporary file \"" + *leftover + "\" could not be removed: " + systemError(error) + ".";
        }
        return Result::failure(reason);
    }

    FileSystem& fileSystem_;
    std::string path_;
    std::string backupPath_;
    ExclusiveFile current_;
    std::optional<std::uint32_t> currentMode_;
    std::string temporary_;   // the new file, until it is in place
    std::string placeholder_; // the empty file that reserves the previous file's name aside
    std::string aside_;       // the previous file, until it is the backup
};

} // namespace

Result replaceFile(FileSystem& fileSystem, const std::string& path, const std::string& backupPath,
                   const FileFiller& fill)
{
    return Replacement(fileSystem, backupPath).run(path, fill);
}

Result replaceFileContents(FileSystem& fileSystem, const std::string& path, std::string_view bytes)
{
    return replaceFile(fileSystem, path, std::string(),
                       [bytes](SequentialWriter& writer) { return writer.write(bytes.data(), bytes.size()); });
}

} // namespace tw
