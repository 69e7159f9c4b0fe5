#include "fileio/ReplaceFile.h"

#include "base/PathParts.h"
#include "base/SystemError.h"

#include <cerrno>
#include <memory>
#include <optional>
#include <utility>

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
            return Result::systemFailure(error, "Cannot look at \"" + target + "\": " + systemError(error) + ".");
        if (!status.isSymbolicLink)
            return Result::success();
        target = status.linkTarget.starts_with('/') ? status.linkTarget : folderOf(target) + "/" + status.linkTarget;
    }
    return Result::systemFailure(ELOOP, "Cannot follow the link \"" + path + "\": " + systemError(ELOOP) + ".");
}

Result renameFile(FileSystem& fileSystem, const std::string& from, const std::string& to)
{
    if (int error = fileSystem.rename(from, to))
        return Result::systemFailure(error, "Cannot rename \"" + from + "\" to \"" + to + "\": " + systemError(error) + ".");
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

// Whether a failed hard link means that the file system makes none here (a FAT or SMB folder, a
// file with too many links already), so that the previous file is copied instead.
bool linksRefused(int error)
{
    for (int refusal : {EPERM, EXDEV, ENOTSUP, EOPNOTSUPP, EMLINK, ENOSYS}) {
        if (error == refusal)
            return true;
    }
    return false;
}

// How much of the previous file one step of its copy moves.
constexpr std::size_t CopyChunk = 1 << 20;

// One replacement of a file, step by step, with what each step leaves behind to undo on failure.
// The file's name never goes: at every instant it names the previous file or the new one, whole,
// and the backup's name the older backup or the previous file.
//   1. The new file is written under a name of its own beside the file and flushed to disk.
//   2. With a backup, the previous file gets a second name of its own beside it, keeping its
//      first: a hard link, or a copy flushed to disk where the file system makes no links.
//   3. One rename puts the new file in place; then another puts that second name at the backup's.
//   4. The folder is flushed to disk, so that the renames last.
// A process killed at any instant leaves at most temporary files beside the file.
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
        if (done.ok() && current_.isOpen() && !backupPath_.empty())
            done = keepPreviousAside();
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

    // Gives the previous file the second name that becomes the backup, without taking its own.
    Result keepPreviousAside()
    {
        const int error = fileSystem_.linkBeside(path_, aside_);
        if (error == 0) {
            linked_ = true;
            return Result::success();
        }
        aside_.clear();
        if (!linksRefused(error))
            return Result::systemFailure(error, "Cannot link \"" + path_ + "\" under a second name in \"" + folderOf(path_) +
                                   "\": " + systemError(error) + ".");
        return copyPrevious();
    }

    // Copies the previous file, read through the lock that holds it, with its permissions.
    Result copyPrevious()
    {
        ExclusiveFile copy(fileSystem_);
        TW_TRY(copy.createTemporaryBeside(path_));
        aside_ = copy.path();
        auto buffer = std::make_unique<char[]>(CopyChunk);
        for (std::size_t got = CopyChunk; got == CopyChunk;) {
            TW_TRY(current_.readSome(buffer.get(), CopyChunk, got));
            TW_TRY(copy.writeAll(buffer.get(), got));
        }
        TW_TRY(copy.setMode(*currentMode_));
        TW_TRY(copy.flushToDisk());
        return copy.close();
    }

    // The new file takes the file's place in one rename; the previous file's second name then
    // becomes the backup, replacing an older one. When that fails, the previous file is put back.
    Result moveIntoPlace()
    {
        TW_TRY(renameFile(fileSystem_, temporary_, path_));
        temporary_.clear();
        if (aside_.empty())
            return Result::success();
        Result kept = renameFile(fileSystem_, aside_, backupPath_);
        if (!kept.ok())
            return putPreviousBack(kept);
        if (linked_)
            removeNameOfBackup();
        aside_.clear();
        return kept;
    }

    // A rename between two names of one file does nothing: when the backup already was a hard link
    // of the previous file, its second name is still there, and goes now.
    void removeNameOfBackup()
    {
        FileStatus status;
        if (fileSystem_.statusOf(aside_, status) == 0 && status.exists)
            (void)fileSystem_.remove(aside_);
    }

    // Undoes the replacement with one more rename: the previous file takes its name back from the
    // new one. When even that fails, the new file stays in place and the reason says where the
    // previous one is.
    Result putPreviousBack(const Result& failure)
    {
        const std::string aside = std::exchange(aside_, std::string());
        if (int error = fileSystem_.rename(aside, path_))
            return failure.withReason(failure.reason() + " The previous file could not be put back at \"" + path_ +
                                   "\", which holds the new one (" + systemError(error) + "); it is kept as \"" +
                                   aside + "\".");
        return failure;
    }

    // Removes the temporary files of a failed replacement; one that cannot be removed is named.
    Result removeLeftovers(const Result& failure)
    {
        std::string reason = failure.reason();
        for (const std::string* leftover : {&temporary_, &aside_}) {
            if (leftover->empty())
                continue;
            if (int error = fileSystem_.remove(*leftover))
                reason += " The temporary file \"" + *leftover + "\" could not be removed: " + systemError(error) + ".";
        }
        return failure.withReason(reason);
    }

    FileSystem& fileSystem_;
    std::string path_;
    std::string backupPath_;
    ExclusiveFile current_;
    std::optional<std::uint32_t> currentMode_;
    std::string temporary_; // the new file, until it is in place
    std::string aside_;     // the previous file's second name, until it is the backup
    bool linked_ = false;   // whether that name is a hard link (otherwise a copy)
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
