#pragma once

#include "text/CodePage.h"

#include <QString>
#include <string>
#include <string_view>

class QTextDocument;

namespace tw {

// The window's edge: texts are code page bytes everywhere else and become QStrings only here.
QString toQString(const CodePage& codePage, std::string_view bytes);
std::string fromQString(const CodePage& codePage, const QString& text);
// Characters as the core reads them (UTF-16) and as Qt holds them; the view lasts as long as the
// QString.
QString toQString(std::u16string_view characters);
std::u16string_view charactersOf(const QString& text);

// An entry's text as it is put into the text box (QPlainTextEdit::setPlainText): each line break
// as one '\n', which the text box holds as a block break (what the description's text box holds as
// CR LF). A character that the text box would turn into a block break of its own (U+2029 and Qt's
// frame marks U+FDD0, U+FDD1) is shown as the escaped bytes of that character, so that it comes
// back as it was.
QString textBoxText(const CodePage& codePage, std::string_view entryText);
// The text box's text as it is stored into an entry: each block break becomes LF, and nothing else
// changes. Read from the document's raw text: QPlainTextEdit::toPlainText() would also turn U+00A0
// into a space and U+2028 into a line break.
std::string storedText(const CodePage& codePage, const QTextDocument& textBox);

} // namespace tw
