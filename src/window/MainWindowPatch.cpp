#include "window/MainWindow.h"

#include "window/BusyNotice.h"

namespace tw {

void MainWindow::exportPatchFile()
{
    const std::optional<QString> path = prompts_.askSavePatchPath(this);
    if (!path)
        return;
    // A failed export cleared no mark, and Save PAT stays for another try.
    Result exported = Result::success();
    {
        BusyNotice notice(message(MessageKey::SavCaption), message(MessageKey::SavLabel));
        exported = session_.exportPatch(path->toStdString());
    }
    reported(exported, ToolText::PatchNotWritten);
}

void MainWindow::importPatchFile()
{
    if (const std::optional<QString> path = prompts_.askOpenPatchPath(this))
        importIntoTable([&] { return session_.importPatch(path->toStdString()); }, ToolText::PatchNotRead);
}

bool MainWindow::importIntoTable(const std::function<Result()>& import, ToolText failureHeadline)
{
    Result imported = Result::success();
    {
        BusyNotice notice(message(MessageKey::DlgCaption), message(MessageKey::DlgLabel));
        imported = import();
    }
    // Shown whether or not the file was taken, after the notice has closed.
    showCurrentEntry();
    return reported(imported, failureHeadline);
}

} // namespace tw
