#include "window/TextBoxSpelling.h"

#include "window/DisplayText.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>

namespace tw {

TextBoxSpelling::TextBoxSpelling(QPlainTextEdit& textBox, Report report, Guard guarded)
    : textBox_(textBox), report_(std::move(report)), guarded_(std::move(guarded))
{
    connect(&textBox_, &QWidget::customContextMenuRequested, this,
            [this](QPoint position) { guarded_([&] { showContextMenu(position); }); });
}

void TextBoxSpelling::setSpelling(std::unique_ptr<Spelling> spelling)
{
    if (!highlighter_ && spelling)
        highlighter_ = new SpellingHighlighter(this);
    spelling_ = std::move(spelling);
    if (highlighter_) {
        // Without a language the highlighter leaves the document, which is then as it always was.
        const QSignalBlocker noContentsChange(textBox_.document());
        highlighter_->setDocument(spelling_ ? textBox_.document() : nullptr);
        highlighter_->setSpelling(spelling_.get());
    }
    textBox_.setContextMenuPolicy(spelling_ ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
}

// A highlighter that formats the whole document again does so in an edit block of the document,
// whose end tells the text box that its contents changed, although not a character did: the text
// box would store its text into the entry, and the table would count as modified. The document
// keeps that to itself meanwhile; the layout, which draws the underlines, still hears of them.
void TextBoxSpelling::underlineAgain()
{
    const QSignalBlocker noContentsChange(textBox_.document());
    highlighter_->rehighlight();
}

void TextBoxSpelling::showContextMenu(QPoint position)
{
    std::unique_ptr<QMenu> menu(contextMenuAt(position));
    menu->exec(textBox_.viewport()->mapToGlobal(position));
}

QMenu* TextBoxSpelling::contextMenuAt(QPoint position)
{
    QMenu* menu = textBox_.createStandardContextMenu(position);
    const int documentPosition = textBox_.cursorForPosition(position).position();
    const std::optional<SpellingHighlighter::UnknownWord> word =
        highlighter_ && spelling_ ? highlighter_->unknownWordAt(documentPosition) : std::nullopt;
    if (word)
        addSuggestions(*menu, *word);
    return menu;
}

void TextBoxSpelling::addSuggestions(QMenu& menu, const SpellingHighlighter::UnknownWord& word)
{
    QTextCursor cursor(textBox_.document());
    cursor.setPosition(word.position);
    cursor.setPosition(word.position + word.length, QTextCursor::KeepAnchor);
    const QString spelled = cursor.selectedText();
    QAction* first = menu.actions().value(0);
    QList<QAction*> added;
    for (const std::u16string& suggestion : spelling_->suggestions(charactersOf(spelled))) {
        const QString replacement = toQString(suggestion);
        auto* take = new QAction(replacement, &menu);
        take->setEnabled(!textBox_.isReadOnly());
        // One edit of the text, stored into the entry as typing is.
        connect(take, &QAction::triggered, &menu, [cursor, replacement]() mutable { cursor.insertText(replacement); });
        added << take;
    }
    if (added.isEmpty()) {
        auto* none = new QAction(texts_.noSuggestions, &menu);
        none->setEnabled(false);
        added << none;
    }
    auto* learn = new QAction(texts_.addToDictionary, &menu);
    connect(learn, &QAction::triggered, this, [this, spelled] { guarded_([&] { addToDictionary(spelled); }); });
    added << learn;
    menu.insertActions(first, added);
    menu.insertSeparator(first);
}

void TextBoxSpelling::addToDictionary(const QString& word)
{
    if (!report_(spelling_->addToPersonalWords(charactersOf(word))))
        return;
    underlineAgain();
    if (wordsLearned_)
        wordsLearned_();
}

} // namespace tw
