#pragma once

#include <QObject>

class QPlainTextEdit;

namespace tw {

// Makes Shift+Enter in a text box a line break like Enter: Qt's text box would insert U+2028
// instead, which would be stored as that character rather than as LF. It lives as long as the box.
class LineBreakKeys : public QObject {
public:
    explicit LineBreakKeys(QPlainTextEdit* textBox);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* textBox_;
};

} // namespace tw
