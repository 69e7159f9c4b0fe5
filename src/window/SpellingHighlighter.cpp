/*
 * Underlines unknown words in red, one block at a time as Qt asks. It also answers which unknown
 * word, if any, lies at a document position. Both split a block with spellingWords and ask the
 * same dictionary, so the word the menu finds is the word that is underlined. setSpelling swaps
 * the dictionary and formats the whole document anew.
 */
#include "window/SpellingHighlighter.h"

#include "check/SpellingWords.h"
#include "window/DisplayText.h"

#include <QTextBlock>
#include <QTextDocument>

namespace tw {
SpellingHighlighter::SpellingHighlighter(QObject* parent) : QSyntaxHighlighter(parent) {}

void SpellingHighlighter::setSpelling(Spelling* spelling)
{
    spelling_ = spelling;
    rehighlight();
}

void SpellingHighlighter::highlightBlock(const QString& text)
{
    // With no dictionary the block gets no formats, so nothing is underlined.
    if (!spelling_)
        return;
    QTextCharFormat unknown;
    unknown.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    unknown.setUnderlineColor(Qt::red);
    const std::u16string_view characters = charactersOf(text);
    for (const WordSpan& word : spellingWords(characters))
        if (!spelling_->knows(characters.substr(word.position, word.length)))
            setFormat(static_cast<int>(word.position), static_cast<int>(word.length), unknown);
}

std::optional<SpellingHighlighter::UnknownWord> SpellingHighlighter::unknownWordAt(int documentPosition) const
{
    if (!spelling_ || !document())
        return std::nullopt;
    const QTextBlock block = document()->findBlock(documentPosition);
    const QString text = block.text();
    const std::u16string_view characters = charactersOf(text);
    // Offset within the block. For example, position 57 in a block starting at 50 gives 7, which
    // matches a word at 3 with length 4 because its end counts.
    const auto inBlock = static_cast<std::size_t>(documentPosition - block.position());
    for (const WordSpan& word : spellingWords(characters)) {
        // The position of a click lies before the character clicked, so a word's end is in it too.
        if (inBlock >= word.position && inBlock <= word.position + word.length)
            return spelling_->knows(characters.substr(word.position, word.length))
                       ? std::nullopt
                       : std::optional(UnknownWord {block.position() + static_cast<int>(word.position),
                                                    static_cast<int>(word.length)});
    }
    // Between words or past the last word: no unknown word.
    return std::nullopt;
}

} // namespace tw
