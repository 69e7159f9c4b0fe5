/*
 * Starts the editor. --help and --version are answered on standard output before Qt starts;
 * otherwise a QApplication is set up with font substitutes and Qt prompts, and the main window
 * runs until it closes. A standard exception escaping the window is shown in an error prompt, and
 * the process still exits with 0.
 */
#include "window/FontSubstitutes.h"
#include "window/QtPrompts.h"
#include "window/MainWindow.h"

#include <QApplication>
#include <cstdio>
#include <exception>
#include <string_view>

namespace {

// The window takes no arguments; --help and --version answer before it starts, for the shell and
// for the man page made from them.
bool answeredFromTheShell(int argc, char** argv)
{
    // Only a single argument is looked at; any other command line opens the window.
    const std::string_view asked = argc == 2 ? argv[1] : "";
    if (asked == "--version")
        std::printf("talkwarden %s\n", TALKWARDEN_VERSION);
    else if (asked == "--help")
        std::printf("Usage: talkwarden\n"
                    "Edits the talk table dialog.tlk of a role-playing game in a window.\n\n"
                    "The folder of dialog.tlk comes from the settings file talkwarden.INI or, when none is\n"
                    "set there, from the game's entry in the Wine registry. TALKWARDEN_CODEPAGE names the\n"
                    "code page of the texts (1250-1254, 932, 936, 949, 950, 65001).\n\n"
                    "      --help     display this help and exit\n"
                    "      --version  output version information and exit\n");
    return asked == "--version" || asked == "--help";
}

} // namespace

int main(int argc, char** argv)
{
    if (answeredFromTheShell(argc, argv))
        return 0;
    QApplication application(argc, argv);
    QApplication::setApplicationName("Talkwarden");
    tw::installFontSubstitutes();
    tw::QtPrompts prompts;
    try {
        // The window is built inside the try block, so an exception thrown while constructing it
        // is reported too.
        tw::MainWindow Form1(tw::WindowEnvironment::ofThisProcess(prompts), prompts);
        Form1.show();
        QApplication::exec();
    } catch (const std::exception& failure) {
        prompts.showError(nullptr, QString::fromLocal8Bit(failure.what()));
    }
    return 0;
}
