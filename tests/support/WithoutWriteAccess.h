#pragma once

#include <cerrno>
#include <functional>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tw::testing {

// Runs `work` as a user who may read `folder` but not create files in it, as a user who is not root
// meets a read-only game folder. Run as root, the tests have no such user, so `work` runs in a child
// process that has become the user "nobody"; otherwise it runs here, with the folder read-only
// meanwhile. The folders above `folder` must let everyone pass. Gives what `work` returns, or
// nothing when the process cannot become another user.
inline std::optional<std::string> runWithoutWriteAccess(const std::string& folder,
                                                        const std::function<std::string()>& work)
{
    if (::geteuid() != 0) {
        ::chmod(folder.c_str(), 0555);
        std::string result = work();
        ::chmod(folder.c_str(), 0700);
        return result;
    }
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr)
        return std::nullopt;
    ::chmod(folder.c_str(), 0755);
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
            ::_exit(77);
        const std::string result = work();
        for (std::size_t done = 0; done < result.size();) {
            const ssize_t n = ::write(channel[1], result.data() + done, result.size() - done);
            if (n <= 0)
                ::_exit(1);
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        result.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(folder.c_str(), 0700);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the process that ran as nobody ended abnormally";
    return result;
}

} // namespace tw::testing
