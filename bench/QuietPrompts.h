/*
 * Lets a benchmark run its window with no person present: every dialog override returns at once,
 * either cancelled or with no value, and adds one to `shown`. The first three overrides count
 * directly, and the ten that return an optional count through `none`. A nonzero `shown` after a
 * step means that step met a box.
 */
#pragma once

#include "window/Prompts.h"

namespace tw::bench {

// Answers every box as if the user had cancelled it, and counts them: a benchmark that meets a box
// did not measure what it meant to.
class QuietPrompts : public Prompts {
public:
    // Starts at zero and is never reset here; compare it with its value before a step to tell
    // whether that step met a box.
    int shown = 0;

    void showMessage(QWidget*, const QString&, const QString&, const QString&) override { ++shown; }
    Answer askYesNoCancel(QWidget*, const QString&, const QString&) override { ++shown; return Answer::Cancel; }
    void showError(QWidget*, const QString&) override { ++shown; }
    std::optional<QString> askText(QWidget*, const QString&, const QString&, const QString&) override { return none<QString>(); }
    std::optional<int> askNumber(QWidget*, const QString&, const QString&, int, int, int) override { return none<int>(); }
    std::optional<QString> askSavePatchPath(QWidget*) override { return none<QString>(); }
    std::optional<QString> askOpenPatchPath(QWidget*) override { return none<QString>(); }
    std::optional<QString> askSavePoPath(QWidget*) override { return none<QString>(); }
    std::optional<QString> askOpenPoPath(QWidget*) override { return none<QString>(); }
    std::optional<QString> askSaveSheetPath(QWidget*) override { return none<QString>(); }
    std::optional<QString> askOpenSheetPath(QWidget*) override { return none<QString>(); }
    std::optional<QFont> askFont(QWidget*) override { return none<QFont>(); }
    std::optional<ReferenceChoice> askReferenceTable(QWidget*, const ReferenceDialogTexts&, const ReferenceChoice&) override
    {
        return none<ReferenceChoice>();
    }

private:
    // Shared by every override that returns an optional, so each of them also counts toward
    // `shown` before answering with no value.
    template <typename T>
    std::optional<T> none()
    {
        ++shown;
        return std::nullopt;
    }
};

} // namespace tw::bench
