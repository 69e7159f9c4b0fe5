#pragma once

#include "session/SessionListener.h"
#include "session/TableSession.h"
#include "talktable/EntryFields.h"
#include "window/ToolTexts.h"

#include <QSet>
#include <QStringList>
#include <QWidget>
#include <string>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace tw {

// The fields besides the text of the entry the main window shows: its sound, its flags with their
// meanings (the bits without one as a number), its variances, and the option that makes the flags
// follow the entry. It follows the session through its listener and never writes into it: every
// edit goes to the main window, which stores it at once, as typing is.
class EntryFieldsPanel : public QWidget, private SessionListener {
public:
    // Gives the shown entry these fields.
    using EditFields = std::function<void(const EntryFields& fields)>;
    // Turns "Flags follow the entry" on or off.
    using FollowFlags = std::function<void(bool follow)>;

    EntryFieldsPanel(QWidget* parent, const TableSession& session, EditFields edit, FollowFlags follow);
    ~EntryFieldsPanel() override;

    struct Controls {
        QLabel* soundLabel;
        QLineEdit* sound;
        QLabel* flagsLabel;
        QCheckBox* textFlag;
        QCheckBox* soundFlag;
        QCheckBox* standardFlag;
        QCheckBox* tokensFlag;
        QLabel* otherFlags; // the bits without a meaning, shown while any is set
        QLabel* volumeLabel;
        QLineEdit* volume;
        QLabel* pitchLabel;
        QLineEdit* pitch;
        QCheckBox* flagsFollow;
        QLabel* error; // what is wrong with the typed values, which are then not stored
    };
    const Controls& controls() const { return controls_; }

    void applyTexts(const ToolTexts& texts);
    // Shows the option as the session has it.
    void showFlagsFollow();

private:
    void entryShown() override { showFields(); }
    void entryChanged(std::uint32_t entry) override;
    void tableChanged(TableChange) override { showFields(); }

    void buildControls();
    void layOutControls();
    void connectControls();
    void showFields();
    // The fields as the table has them, but those whose typed value is not valid.
    void showValidFields();
    // Reads every control into the shown entry's fields and hands them on; a value that cannot be
    // stored is named in the error line instead.
    void storeFields();
    void showErrors(const QStringList& errors);
    QString text(ToolText key) const;

    const TableSession& session_;
    EditFields edit_;
    FollowFlags follow_;
    Controls controls_ {};
    ToolTexts texts_;
    // The fields whose typed value is not valid, and the sound as it was before it was edited.
    QSet<QLineEdit*> invalid_;
    std::string soundBeforeEdit_;
};

} // namespace tw
