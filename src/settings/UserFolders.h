#pragma once

#include <string>

namespace tw {

// The user's own folders, where the program keeps what belongs to a person rather than to a
// program folder or a game folder.

// $XDG_CONFIG_HOME when it is set to an absolute path, otherwise ~/.config.
std::string configHome();
// $XDG_DATA_HOME when it is set to an absolute path, otherwise ~/.local/share.
std::string dataHome();

// $XDG_CACHE_HOME when it is set to an absolute path, otherwise ~/.cache.
std::string cacheHome();

// The personal word list of the spelling check: <config home>/talkwarden/personal-words.
std::string personalWordsPath();
// The findings dismissed as false positives: <data home>/talkwarden/dismissed-findings.
std::string dismissedFindingsPath();
// The entries that need a person's review (filled from a memory): <data home>/talkwarden/needs-review.
std::string needsReviewPath();
// Where the index of each game's uses of the entries is kept: <cache home>/talkwarden.
std::string gameUsesCacheFolder();

} // namespace tw
