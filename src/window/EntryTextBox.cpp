/*
 * Fills a plain text box with one text of the session's shown entry, got through textOf_, and
 * hands each change typed into it to store_. While showText fills the box, filling_ is set so that
 * the box's own textChanged signals are not stored back. As a session listener, the box refills
 * itself when another entry is shown or the table changes, but on an entry's change only when its
 * stored text differs.
 */
#include "window/EntryTextBox.h"

#include "window/DisplayText.h"
#include "window/FlagScope.h"
#include "window/LineBreakKeys.h"

#include <QSignalBlocker>

namespace tw {

int twoLinesHigh(const QPlainTextEdit& box)
{
    // With a line spacing of 16 and a frame width of 1, this gives 32 + 2 + 2 = 36.
    return 2 * box.fontMetrics().lineSpacing() + 2 * box.frameWidth() + 2;
}

EntryTextBox::EntryTextBox(QWidget* parent, const TableSession& session, TextOf textOf, StoreText store)
    : QPlainTextEdit(parent), session_(session), textOf_(std::move(textOf)), store_(std::move(store))
{
    new LineBreakKeys(this);
    setMinimumHeight(twoLinesHigh(*this));
    connect(this, &QPlainTextEdit::textChanged, this, &EntryTextBox::storeText);
    // The box gets its text before it is registered, so it is filled even if no notification ever
    // comes.
    showText();
    session_.addListener(*this);
}

EntryTextBox::~EntryTextBox()
{
    session_.removeListener(*this);
}

void EntryTextBox::showText()
{
    // setPlainText and clear emit textChanged, and storeText skips them while this flag is set.
    FlagScope filling(filling_);
    const std::optional<std::uint32_t> shown = session_.shownEntry();
    if (shown)
        setPlainText(textBoxText(session_.codePage(), textOf_(*shown)));
    else
        clear();
}

void EntryTextBox::setSpelling(Spelling* spelling)
{
    // The highlighter is made only once a dictionary is first given; before that, a null
    // dictionary has nothing to detach.
    if (!highlighter_ && spelling)
        highlighter_ = new SpellingHighlighter(this);
    if (!highlighter_)
        return;
    // Formatting the document anew tells of a change of its contents, although no character changed.
    const QSignalBlocker noContentsChange(document());
    highlighter_->setDocument(spelling ? document() : nullptr);
    highlighter_->setSpelling(spelling);
}

void EntryTextBox::entryChanged(std::uint32_t entry)
{
    // Typing has already stored the box's text, so the two compare equal and the box and its
    // cursor stay as they are.
    if (entry == session_.shownEntry() && storedText(session_.codePage(), *document()) != textOf_(entry))
        showText();
}

void EntryTextBox::storeText()
{
    if (!filling_)
        store_(storedText(session_.codePage(), *document()));
}

} // namespace tw
