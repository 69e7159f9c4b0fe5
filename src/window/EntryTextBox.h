#pragma once

#include "session/SessionListener.h"
#include "session/TableSession.h"
#include "window/SpellingHighlighter.h"

#include <QPlainTextEdit>
#include <cstdint>
#include <functional>
#include <string_view>

namespace tw {

// The height of a text box that shows two lines: as small as the list's panes let a text box be.
int twoLinesHigh(const QPlainTextEdit& box);

// A text box that holds one text of the entry the main window shows (its text, or its female
// text), shown and stored as the main text box shows and stores the text: every byte kept, each
// line break one LF. It follows the session through its listener and fills itself again only when
// the text no longer reads as the box does (an undo, a change made in another box), so that typing
// into it leaves it and its cursor as they are. Every change typed goes to `store`.
class EntryTextBox : public QPlainTextEdit, private SessionListener {
public:
    // The text the box shows of entry n.
    using TextOf = std::function<std::string_view(std::uint32_t entry)>;
    // Stores the box's text (bytes in the code page, each line break LF) into the shown entry.
    using StoreText = std::function<void(std::string_view text)>;

    EntryTextBox(QWidget* parent, const TableSession& session, TextOf textOf, StoreText store);
    ~EntryTextBox() override;

    // The shown entry's text put into the box anew.
    void showText();
    // Underlines the words that the dictionary does not know, as the main text box does; none
    // underlines nothing. The dictionary must outlive its use here: set another before it goes.
    void setSpelling(Spelling* spelling);

private:
    void entryShown() override { showText(); }
    void entryChanged(std::uint32_t entry) override;
    void tableChanged(TableChange) override { showText(); }
    void storeText();

    const TableSession& session_;
    TextOf textOf_;
    StoreText store_;
    // True while the box fills itself, whose changes are then not stored.
    bool filling_ = false;
    SpellingHighlighter* highlighter_ = nullptr;
};

} // namespace tw
