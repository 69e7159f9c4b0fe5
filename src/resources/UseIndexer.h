#pragma once

#include "base/Result.h"
#include "fileio/FileSystem.h"
#include "resources/GameUses.h"

#include <atomic>
#include <memory>
#include <string>

namespace tw {

// Opens the index of a game's uses, from the user's cache when it was made from the game as it is
// now, otherwise by reading the game's resources, which it then keeps in the cache for the next
// time. The cache is one file per game folder in `cacheFolder`; nothing is written in the game
// folder. open() may run on a thread of its own while another calls cancel(), before or during it;
// once cancelled, an indexer stays so.
class UseIndexer {
public:
    UseIndexer(FileSystem& files, std::string gameFolder, std::string cacheFolder);

    // Gives the game's index, told through `progress` while the resources are read. A cache that
    // cannot be written is a warning: the index is still given. Refused with ScanCancelled when
    // cancel() stopped it; a game folder without chitin.key (any case) is NotFound.
    Result open(std::unique_ptr<GameUses>& uses, const ScanProgress& progress = {});
    void cancel() { cancelled_ = true; }
    // Whether the last open() took the index from the cache.
    bool readFromCache() const { return readFromCache_; }
    // The file that keeps this game's index.
    std::string cachePath() const;

private:
    // What the index depends on: the folder, and the size and time of chitin.key, of the override
    // folder and of each loose file in it.
    std::string signature() const;

    FileSystem& files_;
    std::string gameFolder_;
    std::string cacheFolder_;
    std::atomic<bool> cancelled_ = false;
    bool readFromCache_ = false;
};

} // namespace tw
