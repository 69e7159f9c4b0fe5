/*
 * A new query from the prompt, or the next match of the session's search, ends in SearchString,
 * which shows the entry found or tells the user that nothing matched.
 */
#include "window/MainWindow.h"

namespace tw {

void MainWindow::searchPrompt()
{
    const std::optional<QString> query = prompts_.askText(this, message(MessageKey::SearchCaption),
                                                          message(MessageKey::SearchPrompt), text(session_.SearchText()));
    // A cancelled prompt starts no search.
    if (!query)
        return;
    session_.startSearch(bytes(*query));
    SearchString();
}

void MainWindow::searchNextEntry()
{
    session_.continueSearch();
    SearchString();
}

void MainWindow::SearchString()
{
    if (!session_.SearchString()) {
        prompts_.showMessage(this, message(MessageKey::QueryNotFound), message(MessageKey::QueryCaption), QString());
        return;
    }
    showCurrentEntry();
}

} // namespace tw
