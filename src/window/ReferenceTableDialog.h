#pragma once

#include "window/Prompts.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;

namespace tw {

// Asks for a reference table: a file (typed, or chosen with Browse) and the code page of its texts,
// one of those the program supports. OK needs a file name.
class ReferenceTableDialog : public QDialog {
public:
    ReferenceTableDialog(QWidget* parent, const ReferenceDialogTexts& texts, const ReferenceChoice& start);

    ReferenceChoice choice() const;

    static constexpr const char* TableFileFilter = "Talk tables (*.tlk);;all files (*.*)";

private:
    void browse();

    QLineEdit* path_;
    QComboBox* codePage_;
    QDialogButtonBox* buttons_;
};

} // namespace tw
