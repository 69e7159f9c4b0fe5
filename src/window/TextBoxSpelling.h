#pragma once

#include "base/Result.h"
#include "check/Spelling.h"
#include "window/SpellingHighlighter.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QMenu;
class QPlainTextEdit;

namespace tw {

// The spelling of the main text box: with a language chosen, the words that its dictionary does not
// know are underlined, and the box's context menu offers, for such a word, the dictionary's
// suggestions and Add to Dictionary. Taking a suggestion is an edit of the text, stored as typing
// is; the underlining itself never changes the text. With no language chosen the box is as it
// always was. It must go before the text box does.
class TextBoxSpelling : public QObject {
public:
    struct Texts {
        QString addToDictionary;
        QString noSuggestions;
    };
    // Reports a failure in a box; true when the result was a success.
    using Report = std::function<bool(const Result&)>;
    // Runs a handler so that no exception leaves it unseen.
    using Guard = std::function<void(const std::function<void()>& handler)>;

    TextBoxSpelling(QPlainTextEdit& textBox, Report report, Guard guarded);

    // The dictionary to underline by from now on, none to turn spelling off; the one before goes.
    void setSpelling(std::unique_ptr<Spelling> spelling);
    // The dictionary in use; none without a language.
    Spelling* spelling() const { return spelling_.get(); }
    void setTexts(const Texts& texts) { texts_ = texts; }
    // Told when a word was added to the personal word list, which every text then knows.
    void setWordsLearned(std::function<void()> wordsLearned) { wordsLearned_ = std::move(wordsLearned); }

private:
    void showContextMenu(QPoint position);
    // The text box's own context menu for `position` (in its viewport), with the suggestions for
    // an unknown word there and Add to Dictionary above it. The caller owns it.
    QMenu* contextMenuAt(QPoint position);
    void addSuggestions(QMenu& menu, const SpellingHighlighter::UnknownWord& word);
    void addToDictionary(const QString& word);
    void underlineAgain();

    QPlainTextEdit& textBox_;
    Report report_;
    Guard guarded_;
    Texts texts_;
    std::function<void()> wordsLearned_;
    std::unique_ptr<Spelling> spelling_;
    SpellingHighlighter* highlighter_ = nullptr;
};

} // namespace tw
