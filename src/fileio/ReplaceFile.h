#pragma once

#include "fileio/FileSystem.h"
#include "fileio/SequentialIO.h"

#include <functional>
#include <string>
#include <string_view>

namespace tw {

using FileFiller = std::function<Result(SequentialWriter&)>;

// Writes a new file at `path` without ever leaving a partial file as the only copy, nor a moment
// without a file at `path`: `fill` writes into a temporary file beside `path`, which is flushed to
// disk and then takes the place of the previous file in one rename. When `backupPath` (a name in
// the folder of `path`) is not empty, an existing file at `path` becomes the backup, replacing an
// older one; with no file at `path` an older backup is kept. At every instant, even for a process
// killed midway, `path` names the previous file or the new one, whole, and `backupPath` the older
// backup (or nothing, as before) or the previous file; only temporary files beside `path` can be
// left. A `path` that is a symbolic link (or a chain of them) stays a link: the temporary files, the
// backup and the renames go beside the file that it names, which is the one replaced. A file that
// another program holds locked is not replaced. On failure the reason is returned and every file is
// as it was; when a step cannot be undone, the reason also says where the previous file is kept.
Result replaceFile(FileSystem& fileSystem, const std::string& path, const std::string& backupPath,
                   const FileFiller& fill);

// The same with the whole contents at hand, and no backup.
Result replaceFileContents(FileSystem& fileSystem, const std::string& path, std::string_view bytes);

} // namespace tw
