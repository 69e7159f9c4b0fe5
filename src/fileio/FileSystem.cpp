/*
 * Gives FileSystem a default skip that reads and drops bytes in 16 KiB pieces. An end of file
 * before count bytes stops it without an error.
 */
#include "fileio/FileSystem.h"

#include <algorithm>

namespace tw {

int FileSystem::skip(Handle file, std::uint64_t count)
{
    char buffer[1 << 14];
    while (count > 0) {
        std::size_t got = 0;
        const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(count, sizeof buffer));
        if (const int error = read(file, buffer, wanted, got); error != 0)
            return error;
        if (got == 0)
            return 0;
        count -= got;
    }
    return 0;
}

} // namespace tw
