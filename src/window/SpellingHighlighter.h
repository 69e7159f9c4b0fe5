#pragma once

#include "check/Spelling.h"

#include <QSyntaxHighlighter>
#include <optional>

namespace tw {

// Underlines the words of the text box that the dictionary does not know. Only the look of the
// text changes (formats of its layout, never its characters). Formatting again as the text is
// edited happens within that edit; formatting the whole document anew (a new dictionary, a word
// learned) ends an edit block of its own, which the document reports as a change of its contents:
// whoever does that must keep the document's signals from the text box (TextBoxSpelling does).
class SpellingHighlighter : public QSyntaxHighlighter {
public:
    // Highlights no document until it is given one.
    explicit SpellingHighlighter(QObject* parent);

    // The dictionary to ask, none to underline nothing; it must outlive its use here. The document
    // is formatted anew.
    void setSpelling(Spelling* spelling);

    // The unknown word at a position of the document: its first position and its length.
    struct UnknownWord {
        int position;
        int length;
    };
    std::optional<UnknownWord> unknownWordAt(int documentPosition) const;

protected:
    void highlightBlock(const QString& text) override;

private:
    Spelling* spelling_ = nullptr;
};

} // namespace tw
