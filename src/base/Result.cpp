/*
 * Maps an errno value to a ResultKind and keeps the number with the result; ENOTDIR counts as not
 * found, like ENOENT.
 */
#include "base/Result.h"

#include <cerrno>

namespace tw {

Result Result::systemFailure(int error, std::string reason)
{
    ResultKind kind = ResultKind::FileSystem;
    if (error == ENOENT || error == ENOTDIR)
        kind = ResultKind::NotFound;
    else if (error == ENOMEM)
        kind = ResultKind::OutOfMemory;
    return Result(kind, std::move(reason), error);
}

} // namespace tw
