#pragma once

#include "support/TableBuilder.h"
#include "support/TempFolder.h"
#include "window/ScriptedPrompts.h"
#include "window/MainWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <memory>

namespace tw::testing {

// Records the caption and the text of every busy notice at the moment it is painted.
class NoticeSpy : public QObject {
public:
    QStringList notices;

    NoticeSpy() { qApp->installEventFilter(this); }
    ~NoticeSpy() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* label = qobject_cast<QLabel*>(watched);
            if (label && label != lastLabel_ && label->parentWidget() &&
                label->parentWidget()->objectName() == "BusyNotice") {
                lastLabel_ = label;
                notices << label->parentWidget()->windowTitle() + " | " + label->text();
            }
        }
        return false;
    }

private:
    QPointer<QLabel> lastLabel_;
};

// A program folder of the test's own, with its settings file and a dialog.tlk made by the test,
// and the real main window built over it with scripted boxes.
class WindowFixture {
public:
    TempFolder folder;
    ScriptedPrompts prompts;
    NoticeSpy busyNotices;
    std::unique_ptr<MainWindow> window;

    std::string settingsPath() const { return folder / "talkwarden.INI"; }
    std::string tablePath() const { return folder / "dialog.tlk"; }

    void writeSettings(const std::string& lines) { writeFile(settingsPath(), "[ProgramOption]\r\n" + lines); }
    // Settings that point the window at the test's folder.
    void useFolder(const std::string& more = "") { writeSettings("Path=" + folder.path() + "/\r\n" + more); }
    void writeTable(const TableBuilder& builder) { writeFile(tablePath(), builder.fileBytes()); }

    // The file system the window reads and writes through; tests may make its calls fail.
    FileSystem* fileSystem = &FileSystem::real();

    WindowEnvironment environment(CodePageId codePage = CodePageId::Windows1252) const
    {
        WindowEnvironment env;
        env.fileSystem = fileSystem;
        env.programFolder = folder.path() + "/";
        env.settingsFile = settingsPath();
        env.registryFile = folder / "system.reg";
        env.codePage = codePage;
        return env;
    }

    MainWindow& open(CodePageId codePage = CodePageId::Windows1252)
    {
        window = std::make_unique<MainWindow>(environment(codePage), prompts);
        return *window;
    }

    // Shows the window and waits until it has the focus, so that focus changes reach its controls.
    MainWindow& openShown(CodePageId codePage = CodePageId::Windows1252)
    {
        open(codePage);
        window->show();
        window->activateWindow();
        // Focus changes, the edit commands and the keys all depend on it: a test cannot go on without.
        if (!QTest::qWaitForWindowActive(window.get()))
            QTest::qFail("the window did not become active", __FILE__, __LINE__);
        return *window;
    }

    // A program folder holding `table`, and the window shown over it.
    static std::unique_ptr<WindowFixture> shownOver(const TableBuilder& table)
    {
        auto fixture = std::make_unique<WindowFixture>();
        fixture->writeTable(table);
        fixture->useFolder();
        fixture->openShown();
        return fixture;
    }

    const Ui::TForm1& ui() const { return window->controls(); }
    TableSession& session() { return window->session(); }

    // Runs a command as a person can: only while it is enabled. False (and nothing run) otherwise.
    [[nodiscard]] bool trigger(QAction* command)
    {
        if (!command->isEnabled()) {
            qWarning("%s is disabled", qPrintable(command->objectName()));
            return false;
        }
        command->trigger();
        return true;
    }

    // Enter in the reference number box after typing `number` into it.
    void jumpTo(const QString& number)
    {
        ui().Edit2->setText(number);
        QTest::keyClick(ui().Edit2, Qt::Key_Return);
    }
    void typeIntoTextBox(const QString& keys)
    {
        QTest::keyClicks(ui().Memo1, keys);
    }
};

// Ten numbered entries "text 0" .. "text 9".
} // namespace tw::testing
