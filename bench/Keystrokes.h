#pragma once

#include <QChar>
#include <optional>
#include <vector>

class QWidget;

class QPlainTextEdit;

namespace tw {
class MainWindow;
}

namespace tw::bench {

// Sends one typed printable ASCII character (or a key of its own, as Backspace) to `widget` as a
// person's key press and release; the seconds from sending the press to the press returning, by
// which time every handler of the change has run.
double typeOne(QWidget* widget, QChar c);
double pressKey(QWidget* widget, int key);

double median(std::vector<double> values);

// Types `keystrokes` characters at the end of entry 0's text in a text box that shows it (the
// window's, or the entry list's), letting the event loop run between two as it does between a
// person's keystrokes; the median seconds of one, or none (and why, on standard error) when a
// keystroke did not reach entry 0.
std::optional<double> typeAtEntryZero(MainWindow& window, QPlainTextEdit* textBox, int keystrokes);

} // namespace tw::bench
