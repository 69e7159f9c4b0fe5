/*
 * A new search asks for a query, offering the last one as its default, and starts from it; Next
 * goes on from where the session stopped. SearchString either shows the entry found or says that
 * nothing was found.
 */
#include "window/Unit1.h"

namespace tw {

void TForm1::EditSearchExecute()
{
    const std::optional<QString> query = prompts_.askText(this, message(MessageKey::SearchCaption),
                                                          message(MessageKey::SearchPrompt), text(session_.SearchText()));
    if (!query)
        return;
    session_.startSearch(bytes(*query));
    SearchString();
}

void TForm1::EditNextExecute()
{
    session_.continueSearch();
    SearchString();
}

void TForm1::SearchString()
{
    if (!session_.SearchString()) {
        prompts_.showMessage(this, message(MessageKey::QueryNotFound), message(MessageKey::QueryCaption), QString());
        return;
    }
    showCurrentEntry();
}

} // namespace tw
