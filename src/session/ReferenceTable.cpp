/*
 * Holds a table read from its path in a code page of its own, and hands out its shown texts, with
 * none past its last entry.
 */
#include "session/ReferenceTable.h"

#include "talktable/TalkTableFile.h"

namespace tw {

ReferenceTable::ReferenceTable(std::string path, const CodePage& codePage)
    : path_(std::move(path)), codePage_(codePage), table_(std::make_unique<TalkTable>())
{
}

Result ReferenceTable::read(FileSystem& files)
{
    return readTalkTable(files, path_, *table_);
}

std::optional<std::string_view> ReferenceTable::shownText(std::uint32_t n) const
{
    if (n >= table_->EntryCount())
        return std::nullopt;
    return table_->shownText(n);
}

} // namespace tw
