#pragma once

#include "base/Result.h"

#include <string>
#include <string_view>

namespace tw {

// Whether the bytes begin as one of the two compressed archive forms (block-compressed "BIFCV1.0"
// or whole-file "BIF V1.0"); the first 8 bytes tell, not the file's extension.
bool isCompressedArchive(std::string_view firstBytes);

// The plain BIFF V1 that the compressed archive `fileBytes` holds. Refused when the archive is cut
// short, a zlib stream is bad, or the sizes it states do not agree with what the streams give.
Result inflateArchive(std::string_view fileBytes, std::string& plain);

} // namespace tw
