/*
 * A Prompts implementation for tests that shows nothing on screen. Each ask appends an Asked
 * record to `asked` and returns the next value from its queue, or a fallback when that queue is
 * empty. Tests fill the queues before acting, then read `asked` or kinds() to check which boxes
 * appeared, in what order and with what texts.
 */
#pragma once

#include "window/BusyNotice.h"
#include "window/Prompts.h"

#include <QApplication>
#include <algorithm>

#include <QFont>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace tw::testing {

// Answers the window's boxes from a script and remembers what each one asked.
class ScriptedPrompts : public Prompts {
public:
    // One record per box; fields that a kind has no use for stay empty, so a save prompt, for
    // example, keeps only its kind.
    struct Asked {
        QString kind; // "message", "question", "error", "text", "save", "open", "save po", "open po", "save sheet", "open sheet", "font", "reference", "number"
        QString text;
        QString caption;
        QString detail; // the reason below a message's headline, the starting text of a prompt
        // Only showMessage fills this; every other kind leaves it false.
        bool busyNoticeOpen = false; // a busy notice was still on screen when the box showed
    };

    std::vector<Asked> asked;

    // True when any visible top-level window is a BusyNotice, found by dynamic_cast over all
    // top-level widgets.
    static bool busyNoticeOnScreen()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(),
                           [](QWidget* window) { return window->isVisible() && dynamic_cast<BusyNotice*>(window); });
    }
    std::deque<Answer> answers;
    std::deque<std::optional<QString>> texts;
    std::deque<std::optional<int>> numbers;
    // One queue serves all six path prompts: paths are taken in the order the prompts ask,
    // whatever kind (patch, po or sheet) is asking.
    std::deque<std::optional<QString>> paths;
    std::deque<std::optional<QFont>> fonts;
    std::deque<std::optional<ReferenceChoice>> references;
    // The code page the last reference table's dialog opened on.
    std::optional<CodePageId> referenceStartCodePage;

    void showMessage(QWidget*, const QString& text, const QString& caption, const QString& detail) override
    {
        asked.push_back({"message", text, caption, detail, busyNoticeOnScreen()});
    }
    Answer askYesNoCancel(QWidget*, const QString& text, const QString& caption) override
    {
        asked.push_back({"question", text, caption, {}});
        // With no answers queued, a question is answered Cancel, as if the box had been closed.
        return take(answers, Answer::Cancel);
    }
    void showError(QWidget*, const QString& message) override { asked.push_back({"error", message, {}, {}}); }
    std::optional<QString> askText(QWidget*, const QString& caption, const QString& prompt,
                                   const QString& start) override
    {
        asked.push_back({"text", prompt, caption, start});
        return take(texts, std::optional<QString>());
    }
    // The detail holds the start and the range, as "1 (1 to 9)".
    std::optional<int> askNumber(QWidget*, const QString& caption, const QString& prompt, int start, int minimum,
                                 int maximum) override
    {
        asked.push_back({"number", prompt, caption, QString("%1 (%2 to %3)").arg(start).arg(minimum).arg(maximum)});
        // An empty queue gives no number, as a cancelled prompt would.
        return take(numbers, std::optional<int>());
    }
    std::optional<QString> askSavePatchPath(QWidget*) override
    {
        asked.push_back({"save", {}, {}, {}});
        return take(paths, std::optional<QString>());
    }
    std::optional<QString> askOpenPatchPath(QWidget*) override
    {
        asked.push_back({"open", {}, {}, {}});
        return take(paths, std::optional<QString>());
    }
    std::optional<QString> askSavePoPath(QWidget*) override
    {
        asked.push_back({"save po", {}, {}, {}});
        return take(paths, std::optional<QString>());
    }
    std::optional<QString> askOpenPoPath(QWidget*) override
    {
        asked.push_back({"open po", {}, {}, {}});
        return take(paths, std::optional<QString>());
    }
    std::optional<QString> askSaveSheetPath(QWidget*) override
    {
        asked.push_back({"save sheet", {}, {}, {}});
        return take(paths, std::optional<QString>());
    }
    std::optional<QString> askOpenSheetPath(QWidget*) override
    {
        asked.push_back({"open sheet", {}, {}, {}});
        return take(paths, std::optional<QString>());
    }
    std::optional<QFont> askFont(QWidget*) override
    {
        asked.push_back({"font", {}, {}, {}});
        return take(fonts, std::optional<QFont>());
    }

    std::optional<ReferenceChoice> askReferenceTable(QWidget*, const ReferenceDialogTexts& texts,
                                                     const ReferenceChoice& start) override
    {
        // The dialog's file label goes in text, its caption in caption and the starting path in
        // detail; the start code page is kept apart in referenceStartCodePage.
        asked.push_back({"reference", texts.file, texts.caption, start.path});
        referenceStartCodePage = start.codePage;
        return take(references, std::optional<ReferenceChoice>());
    }

    // The kinds in order of asking, so a whole sequence can be compared at once.
    QStringList kinds() const
    {
        QStringList result;
        for (const Asked& a : asked)
            result << a.kind;
        return result;
    }

private:
    // Copies the front before popping it, so the returned value outlives its slot; an empty queue
    // yields `fallback` and is left untouched.
    template <typename T>
    static T take(std::deque<T>& queue, T fallback)
    {
        if (queue.empty())
            return fallback;
        T next = queue.front();
        queue.pop_front();
        return next;
    }
};

} // namespace tw::testing
