/*
 * Measures what the machine itself takes for the core's kinds of work, to set beside the core. It
 * reads a whole file into one buffer, writes a new file and flushes it, and scans a text area for
 * a query twice: once byte for byte and once folding every byte through a code page's lowercase
 * table. textArea finds where a dialog.tlk's texts begin from the entry count in its header.
 */
#include "Floors.h"

#include <cstring>
#include <fcntl.h>
#include <string.h> // memmem
#include <sys/stat.h>
#include <unistd.h>

#include "base/LittleEndian.h"
#include "talktable/TalkRecords.h"

#include <numeric>

namespace tw::bench {

bool foundIgnoringCase(std::string_view area, std::string_view query, const std::array<unsigned char, 256>& fold)
{
    // An empty query counts as found. A query longer than the area cannot fit, and this also keeps
    // `last` below from wrapping.
    if (query.empty() || query.size() > area.size())
        return query.empty();
    const auto* text = reinterpret_cast<const unsigned char*>(area.data());
    const auto* wanted = reinterpret_cast<const unsigned char*>(query.data());
    const unsigned char first = fold[wanted[0]];
    // This is the last start at which the query still fits: an area of 10 and a query of 3 give
    // starts 0 through 7.
    const std::size_t last = area.size() - query.size();
    for (std::size_t i = 0; i <= last; ++i) {
        if (fold[text[i]] != first)
            continue;
        // The first byte already matched, so the comparison goes on from the second.
        std::size_t k = 1;
        while (k < query.size() && fold[text[i + k]] == fold[wanted[k]])
            ++k;
        if (k == query.size())
            return true;
    }
    return false;
}

std::array<unsigned char, 256> foldTableOf(const CodePage& codePage)
{
    char bytes[256];
    // Lowering all 256 bytes in one call lets the code page's own folding fill the table. Index b
    // holds the lowered form of byte b.
    std::iota(bytes, bytes + 256, char(0));
    codePage.lowerInPlace(bytes, sizeof bytes);
    std::array<unsigned char, 256> fold {};
    for (int b = 0; b < 256; ++b)
        fold[b] = static_cast<unsigned char>(bytes[b]);
    return fold;
}

std::string_view textArea(std::string_view fileBytes)
{
    if (fileBytes.size() < HeaderSize)
        return {};
    const auto* header = reinterpret_cast<const std::uint8_t*>(fileBytes.data());
    // The entry count is read little-endian at offset 10. With 3 entries, the texts start at
    // HeaderSize + 3 * EntrySize.
    const std::size_t start = HeaderSize + std::size_t(EntrySize) * readLittleEndian32(header + 10);
    // A count that places the start at or past the end gives an empty view.
    return start < fileBytes.size() ? fileBytes.substr(start) : std::string_view();
}

std::unique_ptr<char[]> readIntoOneBuffer(const std::string& path, std::size_t& size)
{
    // Size is set to zero first, so a file that cannot be opened reports zero.
    size = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    std::unique_ptr<char[]> buffer;
    if (::fstat(fd, &info) == 0) {
        buffer = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(info.st_size));
        // A read may return fewer bytes than asked, so the loop repeats. A zero or failed read
        // stops it, leaving `size` short of st_size, which the caller compares.
        while (size < static_cast<std::size_t>(info.st_size)) {
            const ssize_t got = ::read(fd, buffer.get() + size, static_cast<std::size_t>(info.st_size) - size);
            if (got <= 0)
                break;
            size += static_cast<std::size_t>(got);
        }
    }
    ::close(fd);
    return buffer;
}

bool writeNewFileFlushed(const std::string& path, std::string_view bytes)
{
    // O_EXCL refuses an existing file, so callers remove it or check for it before writing again.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put <= 0)
            break;
        done += static_cast<std::size_t>(put);
    }
    // The file is flushed and closed even after a short write. The result is true only if the
    // flush, the close and the full length all succeeded.
    const bool flushed = ::fsync(fd) == 0;
    return ::close(fd) == 0 && flushed && done == bytes.size();
}

int scanForQuery(std::string_view area, std::string_view query, const std::array<unsigned char, 256>& fold)
{
    // Both passes always run over the whole area, so the result is 0, 1 or 2.
    const bool asIs = memmem(area.data(), area.size(), query.data(), query.size()) != nullptr;
    return int(asIs) + int(foundIgnoringCase(area, query, fold));
}

} // namespace tw::bench
