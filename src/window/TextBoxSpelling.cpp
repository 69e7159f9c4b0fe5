#include "window/TextBoxSpelling.h"

#include "window/DisplayText.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace tw {

TextBoxSpelling::TextBoxSpelling(QPlainTextEdit& textBox, FileSystem& files, SpellingPlaces places, Report report,
                                 Guard guarded)
    : textBox_(textBox), files_(files), places_(std::move(places)), report_(std::move(report)),
      guarded_(std::move(guarded))
{
    connect(&textBox_, &QWidget::customContextMenuRequested, this,
            [this](QPoint position) { guarded_([&] { showContextMenu(position); }); });
}

Result TextBoxSpelling::setLanguage(const std::string& language)
{
    std::unique_ptr<Spelling> opened;
    if (!language.empty())
        TW_TRY(Spelling::open(files_, places_, language, opened));
    if (!highlighter_ && opened)
        highlighter_ = new SpellingHighlighter(this);
    spelling_ = std::move(opened);
    if (highlighter_) {
        // Without a language the highlighter leaves the document, which is then as it always was.
        highlighter_->setDocument(spelling_ ? textBox_.document() : nullptr);
        highlighter_->setSpelling(spelling_.get());
    }
    textBox_.setContextMenuPolicy(spelling_ ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    return Result::success();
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
    highlighter_->rehighlight();
    if (wordsLearned_)
        wordsLearned_();
}

} // namespace tw
