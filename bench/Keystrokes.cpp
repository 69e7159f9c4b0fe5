/*
 * Times typing into a widget by sending key events straight to it. Each press is timed from its
 * send until the handler returns. After each key, entry 0 of the session's table must have grown
 * by one, and the median of the times is reported.
 */
#include "Keystrokes.h"

#include "window/MainWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>

namespace tw::bench {
namespace {

// The text is typed in a cycle. Its trailing space keeps the words apart when it wraps around.
const QString Typed = "the quick brown fox jumps over the lazy dog ";

double send(QWidget* widget, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    // Both events are built before the clock starts, and only the press is timed. The release
    // follows so that the widget sees a whole keystroke.
    const auto start = std::chrono::steady_clock::now();
    QApplication::sendEvent(widget, &press);
    const auto handled = std::chrono::steady_clock::now();
    QApplication::sendEvent(widget, &release);
    return std::chrono::duration<double>(handled - start).count();
}

} // namespace

// For example, 'a' is sent as the key code of 'A' with the text "a".
double typeOne(QWidget* widget, QChar c)
{
    // The key codes of printable ASCII are the characters' own codes, letters in capitals.
    return send(widget, c.toUpper().unicode(), QString(c));
}

double pressKey(QWidget* widget, int key)
{
    return send(widget, key, QString());
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // With an even count this takes the upper middle value: four times give index 2.
    return values[values.size() / 2];
}

} // namespace tw::bench

namespace tw::bench {

std::optional<double> typeAtEntryZero(MainWindow& window, QPlainTextEdit* textBox, int keystrokes)
{
    textBox->setFocus();
    textBox->moveCursor(QTextCursor::End);
    // Focus and a cursor at the end make each typed character an append. Processing events first
    // lets the focus take hold before the first timed key.
    QApplication::processEvents();

    const TalkTable& table = window.session().table();
    std::vector<double> seconds;
    for (int k = 0; k < keystrokes; ++k) {
        const std::uint32_t before = table.entry(0).textLength();
        // With 44 characters in the cycle, keystroke 44 types 't' again.
        seconds.push_back(typeOne(textBox, Typed[k % Typed.size()]));
        // A key that does not lengthen entry 0 by exactly one means the text did not reach the
        // store, so no median is given.
        if (table.entry(0).textLength() != before + 1) {
            std::fprintf(stderr, "keystroke %d did not reach entry 0\n", k);
            return std::nullopt;
        }
        // What the event loop does between two real keystrokes: layout and painting.
        QApplication::processEvents();
    }
    return median(seconds);
}

} // namespace tw::bench
