#pragma once

#include <string>
#include <utility>

namespace tw {

// What an operation's outcome is, so that a caller can tell a refusal from a missing file.
enum class ResultKind {
    Success,
    Warning,     // done, with something the user should know (a female table held read-only)
    NotFound,    // a file or folder that is not there
    Refused,     // input that is not what it must be: a file cut short, a value out of range, a bad option
    FileSystem,  // the file system failed: no permission, a full disk, a file held by another program
    OutOfMemory, // memory for the operation could not be had; nothing was changed
};

// The outcome of an operation: success, a warning, or a failure of a kind, with a reason a person
// can read and, where the system gave one, its error number.
class [[nodiscard]] Result {
public:
    static Result success() { return Result(); }
    static Result warning(std::string reason) { return Result(ResultKind::Warning, std::move(reason), 0); }
    static Result refused(std::string reason) { return Result(ResultKind::Refused, std::move(reason), 0); }
    static Result outOfMemory(std::string reason) { return Result(ResultKind::OutOfMemory, std::move(reason), 0); }
    // A failure that the system reported with `error` (an errno value): NotFound for a missing file
    // or folder, OutOfMemory for ENOMEM, FileSystem for every other.
    static Result systemFailure(int error, std::string reason);

    // Success and a warning are both done.
    bool ok() const { return kind_ == ResultKind::Success || kind_ == ResultKind::Warning; }
    bool isWarning() const { return kind_ == ResultKind::Warning; }
    ResultKind kind() const { return kind_; }
    // The system's error number, 0 when the system reported none.
    int systemError() const { return systemError_; }
    const std::string& reason() const { return reason_; }
    // The same kind of outcome told in other words (a reason that says more of where it happened).
    Result withReason(std::string reason) const { return Result(kind_, std::move(reason), systemError_); }

private:
    Result() = default;
    Result(ResultKind kind, std::string reason, int systemError)
        : kind_(kind), systemError_(systemError), reason_(std::move(reason))
    {
    }

    ResultKind kind_ = ResultKind::Success;
    int systemError_ = 0;
    std::string reason_;
};

// Returns the first failure of a chain of steps; lets a caller write `TW_TRY(step());`. A warning
// does not stop the chain.
#define TW_TRY(expr)                    \
    do {                                \
        ::tw::Result tw_result_ = (expr); \
        if (!tw_result_.ok())           \
            return tw_result_;          \
    } while (false)

} // namespace tw
