/*
 * Opens a game's index of uses, either from a cache file or by scanning the game. A signature
 * built from the cache format, the absolute folder and the size and time of chitin.key and each
 * override file is handed to GameUses::fromBytes with the cached bytes. Only when that decoding
 * succeeds is the scan skipped. A scanned index is then serialised and written to a file named
 * after a hash of the folder path.
 */
#include "resources/UseIndexer.h"

#include "base/PathParts.h"
#include "fileio/CreateFolders.h"
#include "fileio/ReplaceFile.h"
#include "fileio/WholeFile.h"
#include "resources/GameFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <vector>

namespace tw {
namespace {

// Changes with the layout of the cached database, so that an older one is made again.
constexpr const char* CacheFormat = "talkwarden game uses 1";

// One line per path with its exists flag, size and modification time in nanoseconds, so a change
// to any of them changes the signature and discards the cache.
std::string statusLine(FileSystem& files, const std::string& path)
{
    FileStatus status;
    files.statusOf(path, status);
    return path + " " + std::to_string(status.exists) + " " + std::to_string(status.size) + " " +
           std::to_string(status.modifiedNanoseconds) + "\n";
}

// FNV-1a: a short, stable name for a folder's cache file.
std::string hashText(std::string_view text)
{
    // Each byte is XORed in and then multiplied, as FNV-1a does; the 64-bit result prints as 16
    // lower-case hex digits, so every folder's file name has the same length.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // Sixteen digits plus the terminating NUL that snprintf writes.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

} // namespace

// Made absolute so that the same folder given as a relative or an absolute path hashes to the same
// cache file and signature.
UseIndexer::UseIndexer(FileSystem& files, std::string gameFolder, std::string cacheFolder)
    : files_(files), gameFolder_(absolutePath(gameFolder)), cacheFolder_(std::move(cacheFolder))
{
}

std::string UseIndexer::cachePath() const
{
    // For a cache folder "/c" this gives "/c/game-uses-" followed by the 16 hex digits and
    // ".sqlite".
    return cacheFolder_ + "/game-uses-" + hashText(gameFolder_) + ".sqlite";
}

std::string UseIndexer::signature() const
{
    std::string signature = std::string(CacheFormat) + "\n" + gameFolder_ + "\n" + statusLine(files_, keyPathOf(files_, gameFolder_));
    const std::string overrideFolder = overrideFolderOf(files_, gameFolder_);
    signature += statusLine(files_, overrideFolder);
    std::vector<std::string> names;
    // Sorted so that the order namesIn returns does not change the signature; when listing fails,
    // only the folder's own line counts.
    if (files_.namesIn(overrideFolder, names) == 0) {
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            signature += statusLine(files_, overrideFolder + "/" + name);
    }
    return signature;
}

Result UseIndexer::open(std::unique_ptr<GameUses>& uses, const ScanProgress& progress)
{
    // Reset first so a scan, or a failure, never reports the previous open's cache hit.
    readFromCache_ = false;
    FileStatus key;
    const std::string keyPath = keyPathOf(files_, gameFolder_);
    if (files_.statusOf(keyPath, key) != 0 || !key.exists)
        return Result::systemFailure(ENOENT, gameFolder_ + " holds no chitin.key: it is no game folder.");
    const std::string source = signature();
    std::optional<std::string> cached;
    // A missing, unreadable or undecodable cache, or one whose signature fromBytes rejects, falls
    // back to scanning instead of failing.
    if (readWholeFileIfPresent(files_, cachePath(), cached, FileLock::None).ok() && cached &&
        GameUses::fromBytes(*cached, source, uses).ok()) {
        readFromCache_ = true;
        return Result::success();
    }
    // Frees the cached bytes before the scan builds the new index in memory.
    cached.reset();
    TW_TRY(GameUses::fromScan(files_, gameFolder_, source, progress, cancelled_, uses));
    std::string bytes;
    Result stored = uses->toBytes(bytes);
    if (stored.ok())
        stored = createFolderWithParents(files_, cacheFolder_);
    if (stored.ok())
        stored = replaceFileContents(files_, cachePath(), bytes);
    // A failure in any of the three steps stops the later ones, yet `uses` still holds the scanned
    // index.
    if (!stored.ok())
        return Result::warning("The index of the game's uses could not be kept for the next time: " + stored.reason());
    return Result::success();
}

} // namespace tw
