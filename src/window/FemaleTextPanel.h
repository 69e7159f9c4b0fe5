#pragma once

#include "session/SessionListener.h"
#include "session/TableSession.h"
#include "window/EntryTextBox.h"
#include "window/ToolTexts.h"

#include <QWidget>
#include <functional>
#include <string_view>

class QLabel;
class QPushButton;

namespace tw {

// The female text of the entry the main window shows, in a text box of its own: shown and stored
// as the main text box shows and stores the text, with a button that gives it the text's bytes.
// It is there only while the session holds a female table, so that the list of a table without one
// stays as it was. While the female text cannot change, the box is read-only and a line says why.
// The panel follows the session through its listener and never writes into it: every change goes
// to the main window, which stores it at once.
class FemaleTextPanel : public QWidget, private SessionListener {
public:
    // Stores the text box's text (bytes in the code page, each line break LF) as the shown entry's
    // female text.
    using StoreText = std::function<void(std::string_view text)>;
    // Gives the shown entry's female text the bytes of its text.
    using SameAsMale = std::function<void()>;

    FemaleTextPanel(QWidget* parent, const TableSession& session, StoreText store, SameAsMale sameAsMale);
    ~FemaleTextPanel() override;

    struct Controls {
        QLabel* label;
        EntryTextBox* textBox;
        QLabel* readOnlyReason; // shown while the box is read-only
        QPushButton* sameAsMale;
    };
    const Controls& controls() const { return controls_; }

    void applyTexts(const ToolTexts& texts);
    // Puts the keys into the text box.
    void focusTextBox();

private:
    void entryShown() override { showState(); }
    void entryChanged(std::uint32_t entry) override;
    void tableChanged(TableChange) override;

    void buildControls();
    // The box read-only or not, with its reason, and the button, as the session has them now.
    void showState();
    QString text(ToolText key) const;

    const TableSession& session_;
    StoreText store_;
    SameAsMale sameAsMale_;
    Controls controls_ {};
    ToolTexts texts_;
};

} // namespace tw
