#include "window/DisplayText.h"

#include "text/EscapedBytes.h"
#include "text/LineBreaks.h"

#include <QTextDocument>

namespace tw {
namespace {

// Characters that QTextDocument turns into a block break when a text is put into it.
bool breaksBlock(char16_t c)
{
    return c == QChar::ParagraphSeparator || c == 0xFDD0 || c == 0xFDD1;
}

} // namespace

QString toQString(std::u16string_view characters)
{
    return QString::fromUtf16(characters.data(), static_cast<qsizetype>(characters.size()));
}

std::u16string_view charactersOf(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString toQString(const CodePage& codePage, std::string_view bytes)
{
    return toQString(codePage.toDisplay(bytes));
}

std::string fromQString(const CodePage& codePage, const QString& text)
{
    return codePage.fromDisplay(charactersOf(text));
}

QString textBoxText(const CodePage& codePage, std::string_view entryText)
{
    // Every break becomes CR LF first; each CR LF is then the one '\n' of Qt's text box.
    std::u16string text = codePage.toDisplay(toStoredLineBreaks(toTextBoxLineBreaks(entryText)));
    std::u16string shown;
    shown.reserve(text.size());
    for (char16_t c : text) {
        if (!breaksBlock(c)) {
            shown.push_back(c);
            continue;
        }
        // The bytes the character stands for, shown as escaped bytes, go back to those bytes.
        for (char byte : codePage.fromDisplay(std::u16string_view(&c, 1)))
            appendEscapedByte(shown, static_cast<unsigned char>(byte));
    }
    return toQString(shown);
}

std::string storedText(const CodePage& codePage, const QTextDocument& textBox)
{
    // The raw text holds every character as it was put in or typed, each block break as U+2029.
    QString text = textBox.toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return fromQString(codePage, text);
}

} // namespace tw
