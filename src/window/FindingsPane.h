#pragma once

#include "check/Finding.h"

#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace tw {

// The findings of the checks in the entry shown, in words, one a row, and Dismiss for the one
// chosen: a false positive that is then no longer shown for that text.
class FindingsPane : public QWidget {
public:
    using Dismiss = std::function<void(const Finding& finding)>;

    FindingsPane(QWidget* parent, Dismiss dismiss);

    struct Texts {
        QString label;
        QString noFindings;
        QString dismiss;
        FindingTexts findings;
    };
    void applyTexts(const Texts& texts);
    void showFindings(const std::vector<Finding>& findings);
    // Says under the findings why the last dismissal could not be kept; showing findings clears it.
    void showDismissFailure(const QString& reason);

    QListWidget* list() const { return list_; }
    QPushButton* dismissButton() const { return dismiss_; }
    QLabel* failure() const { return failure_; }

private:
    void dismissChosen();

    Dismiss onDismiss_;
    Texts texts_;
    std::vector<Finding> shown_;
    QLabel* label_;
    QListWidget* list_;
    QPushButton* dismiss_;
    QLabel* failure_;
};

} // namespace tw
