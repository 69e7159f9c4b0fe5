#pragma once

#include "base/Result.h"
#include "check/Finding.h"
#include "fileio/FileSystem.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

namespace tw {

// The fingerprint of an entry's text: a dismissal holds only for the text it was made on.
std::uint64_t textFingerprint(std::string_view bytes);

// The findings a person has dismissed as false positives, each for one table (by its full path),
// one entry and the text that entry had; kept in a file of the user's data folder, one a line.
class DismissedFindings {
public:
    DismissedFindings(FileSystem& files, std::string filePath);

    // Reads the file; a missing file holds no dismissals. On failure none are held.
    Result read();
    bool isDismissed(std::string_view tablePath, const Finding& finding, std::uint64_t fingerprint) const;
    // Adds the dismissal to the file (as it is on disk now, so that another window's are kept) and
    // holds it; on failure neither changes.
    Result dismiss(std::string_view tablePath, const Finding& finding, std::uint64_t fingerprint);

private:
    FileSystem& files_;
    std::string filePath_;
    std::unordered_set<std::string> records_;
};

} // namespace tw
