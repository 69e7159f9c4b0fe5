/*
 * Resolves the user's config, data and cache folders and the program's files beneath them, reading
 * the environment afresh on every call.
 */
#include "settings/UserFolders.h"

#include "settings/Environment.h"

namespace tw {
namespace {

std::string folderOfVariable(const char* variable, const char* belowHome)
{
    std::string folder = environmentValue(variable);
    // An unset, empty or relative value is ignored: with XDG_CONFIG_HOME=conf, configHome() gives
    // the home folder plus /.config.
    if (folder.starts_with('/'))
        return folder;
    return homeFolder() + belowHome;
}

} // namespace

std::string configHome()
{
    return folderOfVariable("XDG_CONFIG_HOME", "/.config");
}

std::string dataHome()
{
    return folderOfVariable("XDG_DATA_HOME", "/.local/share");
}

std::string cacheHome()
{
    return folderOfVariable("XDG_CACHE_HOME", "/.cache");
}

std::string personalWordsPath()
{
    return configHome() + "/talkwarden/personal-words";
}

std::string dismissedFindingsPath()
{
    return dataHome() + "/talkwarden/dismissed-findings";
}

std::string needsReviewPath()
{
    return dataHome() + "/talkwarden/needs-review";
}

std::string gameUsesCacheFolder()
{
    return cacheHome() + "/talkwarden";
}

} // namespace tw
