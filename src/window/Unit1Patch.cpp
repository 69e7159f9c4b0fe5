/*
 * Exports the session's changes to a chosen patch file and imports a chosen patch file into the
 * table, each under a busy notice. Save is disabled only after an export succeeds.
 */
#include "window/Unit1.h"

#include "window/BusyNotice.h"

namespace tw {

void TForm1::FileSaveExecute()
{
    const std::optional<QString> path = prompts_.askSavePatchPath(this);
    if (!path)
        return;
    bool exported = false;
    {
        BusyNotice notice(message(MessageKey::SavCaption), message(MessageKey::SavLabel));
        exported = reported(session_.exportPatch(path->toStdString()));
    }
    // A failed export cleared no mark, so it can be tried again.
    if (exported)
        ui_.FileSave->setEnabled(false);
}

void TForm1::FileOpen1Execute()
{
    if (const std::optional<QString> path = prompts_.askOpenPatchPath(this))
        importIntoTable([&] { return session_.importPatch(path->toStdString()); });
}

void TForm1::importIntoTable(const std::function<Result()>& import)
{
    {
        BusyNotice notice(message(MessageKey::DlgCaption), message(MessageKey::DlgLabel));
        reported(import());
    }
    // Both save commands are enabled and the current entry shown again whatever the import
    // returned.
    ui_.FileSave->setEnabled(true);
    ui_.Button1->setEnabled(true);
    showCurrentEntry();
}

} // namespace tw
