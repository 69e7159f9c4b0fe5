/*
 * Filters key presses on one plain text box. Return or Enter with Shift inserts a plain LF, keeps
 * the cursor in view and is swallowed, so the box never handles it. Every other event passes on as
 * usual.
 */
#include "window/LineBreakKeys.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace tw {

// Parented to the box, so it is deleted along with it.
LineBreakKeys::LineBreakKeys(QPlainTextEdit* textBox) : QObject(textBox), textBox_(textBox)
{
    textBox_->installEventFilter(this);
}

bool LineBreakKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == textBox_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Shift is tested as one bit, so Ctrl+Shift+Enter matches too; a read-only box gets the
        // press as usual.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ShiftModifier) &&
            !textBox_->isReadOnly()) {
            textBox_->insertPlainText(QStringLiteral("\n"));
            textBox_->ensureCursorVisible();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tw
