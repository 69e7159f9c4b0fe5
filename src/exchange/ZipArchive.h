#pragma once

#include "base/Result.h"

#include <memory>
#include <string>
#include <string_view>

namespace tw {

// A zip archive read from bytes in memory, member by member.
class ZipArchive {
public:
    ZipArchive();
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Opens the archive whose bytes stay where they are while it is read; `where` names it in reasons.
    Result open(std::string_view bytes, const std::string& where);
    // The whole of the member `name` (its case ignored); `found` false when the archive has none.
    Result read(const std::string& name, std::string& contents, bool& found);

private:
    struct Archive;
    std::unique_ptr<Archive> archive_;
    std::string where_;
};

} // namespace tw
