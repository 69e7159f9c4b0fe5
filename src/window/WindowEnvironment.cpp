/*
 * Builds the environment of the running program. The program folder gets a trailing "/", the
 * settings file is derived from the executable's path, and the registry file and code page are
 * taken from environment variables. A code page problem is shown with no parent window, and the
 * chosen id is still used.
 */
#include "window/WindowEnvironment.h"

#include "settings/ProgramOptions.h"
#include "settings/RegistryLookup.h"
#include "text/CodePageEnvironment.h"

#include <QCoreApplication>

namespace tw {

WindowEnvironment WindowEnvironment::ofThisProcess(Prompts& prompts)
{
    WindowEnvironment environment;
    environment.programFolder = QCoreApplication::applicationDirPath().toStdString() + "/";
    environment.settingsFile = settingsFilePath(FileSystem::real(), QCoreApplication::applicationFilePath().toStdString());
    environment.registryFile = registryFileFromEnvironment();
    const CodePageChoice codePage = codePageFromEnvironment();
    if (!codePage.problem.empty())
        prompts.showError(nullptr, QString::fromStdString(codePage.problem));
    environment.codePage = codePage.id;
    return environment;
}

} // namespace tw
