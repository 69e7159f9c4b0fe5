#pragma once

#include "base/Result.h"
#include "fileio/FileSystem.h"
#include "talktable/TalkTable.h"
#include "text/CodePage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

// A second table beside the edited one, to translate from and compare with: the original-language
// table, say, in a code page of its own. It is read once and never written; its file is held only
// while it is read.
class ReferenceTable {
public:
    // `path` is a file system path.
    ReferenceTable(std::string path, const CodePage& codePage);

    // Reads the file whole through `files`; on failure the reason is returned and the table holds
    // no entries.
    Result read(FileSystem& files);

    const std::string& path() const { return path_; }
    const CodePage& codePage() const { return codePage_; }
    const TalkTable& table() const { return *table_; }
    // Entry n's text up to its first NUL; none for an entry beyond the reference's own.
    std::optional<std::string_view> shownText(std::uint32_t n) const;

private:
    std::string path_;
    const CodePage& codePage_;
    std::unique_ptr<TalkTable> table_;
};

} // namespace tw
