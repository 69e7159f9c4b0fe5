#pragma once

#include "check/Spelling.h"

#include <QSyntaxHighlighter>
#include <optional>

namespace tw {

// Underlines the words of the text box that the dictionary does not know. Only the look of the
// text changes (formats of its layout, never its characters): the document hears no change of its
// contents, so nothing is stored and the table is not modified by it.
class SpellingHighlighter : public QSyntaxHighlighter {
public:
    // Highlights no document until it is given one.
    explicit SpellingHighlighter(QObject* parent);

    // The dictionary to ask, none to underline nothing; it must outlive its use here.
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
