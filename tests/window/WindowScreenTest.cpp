// Where the windows go on a small screen: the entry list wholly inside it, a stored position on a
// screen that is gone brought back, and the positions kept at close the ones the windows had, also
// after a start that showed a real box.
#include "support/TempFolder.h"
#include "window/QtPrompts.h"
#include "window/WindowFixture.h"

#include <QMessageBox>
#include <QScreen>
#include <QTimer>

using namespace tw;
using namespace tw::testing;

namespace {

// An offscreen screen of 800 x 600 whose windows have a frame, so that a position that means the
// inside of the frame shows.
constexpr char ScreenConfig[] =
    R"({"windowFrameMargins": true, "screens": [{"name": "Small", "x": 0, "y": 0, "width": 800, "height": 600,
        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

// The boxes of the program itself, each closed as soon as it shows: the box, not its answer,
// is what a start with an error does to the window.
class RealBoxes : public ScriptedPrompts {
public:
    void showMessage(QWidget* parent, const QString& text, const QString& caption, const QString& detail) override
    {
        ScriptedPrompts::showMessage(parent, text, caption, detail);
        closeWhenShown();
        boxes_.showMessage(parent, text, caption, detail);
    }

private:
    static void closeWhenShown()
    {
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, timer, [timer] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
                    box->done(QMessageBox::Ok);
                    timer->deleteLater();
                }
        });
        timer->start(10);
    }

    QtPrompts boxes_;
};

QRect screenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

class WindowScreenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> fixture;

    // The window over a table (none: a folder without one, whose load shows a box), with these settings.
    void openWith(bool table, const std::string& settings)
    {
        fixture = std::make_unique<WindowFixture>();
        if (table)
            fixture->writeTable(TableBuilder().add("Hello.").add("Bye."));
        fixture->useFolder(settings);
        fixture->openShown();
    }
    EntryListWindow* showList()
    {
        if (!fixture->trigger(fixture->ui().ToolsEntryList) || !QTest::qWaitForWindowExposed(fixture->window->entryList()))
            return nullptr;
        return fixture->window->entryList();
    }
    int setting(const char* section, const char* key)
    {
        IniFile settings(FileSystem::real(), fixture->settingsPath());
        return settings.readInteger(section, key, -1);
    }

private slots:
    static QString where(const QWidget& window)
    {
        const QRect frame = window.frameGeometry();
        return QString("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
    }

    void theListOpensWhollyInsideASmallScreen()
    {
        openWith(true, "Top=100\r\nLeft=50\r\nWidth=500\r\nHeight=350\r\n");
        EntryListWindow* list = showList();
        QVERIFY(list);
        QVERIFY2(screenArea().contains(list->frameGeometry()), qPrintable(where(*list)));
    }

    void aListPositionOnAScreenThatIsGoneIsBroughtBackInside()
    {
        openWith(true, "[Tools]\r\nListLeft=3000\r\nListTop=-2000\r\nListWidth=500\r\nListHeight=450\r\n");
        EntryListWindow* list = showList();
        QVERIFY(list);
        QVERIFY2(screenArea().contains(list->frameGeometry()), qPrintable(where(*list)));
        QCOMPARE(list->height(), 450);
        QCOMPARE(list->frameGeometry().topRight(), screenArea().topRight());
    }

    void theListsPositionAtCloseIsTheOneItHad()
    {
        openWith(true, "[Tools]\r\nListLeft=120\r\nListTop=80\r\nListWidth=500\r\nListHeight=400\r\n");
        EntryListWindow* list = showList();
        QVERIFY(list);
        QCOMPARE(list->pos(), QPoint(120, 80));
        list->move(140, 90);
        QTRY_COMPARE(list->pos(), QPoint(140, 90));
        // Closed and opened again, as a translator does.
        list->close();
        list = showList();
        QVERIFY(list);
        QCOMPARE(list->pos(), QPoint(140, 90));
        fixture->window->close();
        QCOMPARE(setting("Tools", "ListLeft"), 140);
        QCOMPARE(setting("Tools", "ListTop"), 90);
    }

    void theWindowsPositionDoesNotCreepAfterAStartWithABox()
    {
        fixture = std::make_unique<WindowFixture>();
        RealBoxes boxes;
        fixture->useFolder("Top=100\r\nLeft=50\r\nWidth=500\r\nHeight=350\r\n");
        for (int run = 0; run < 2; ++run) {
            fixture->window = std::make_unique<MainWindow>(fixture->environment(), boxes);
            QCOMPARE(boxes.kinds(), QStringList({"message"}));
            // The box made the window's native window before the window was placed.
            QVERIFY(fixture->window->testAttribute(Qt::WA_WState_Created));
            boxes.asked.clear();
            fixture->window->show();
            QVERIFY(QTest::qWaitForWindowExposed(fixture->window.get()));
            QCOMPARE(fixture->window->pos(), QPoint(50, 100));
            fixture->window->close();
            QCOMPARE(setting("ProgramOption", "Top"), 100);
            QCOMPARE(setting("ProgramOption", "Left"), 50);
            fixture->window.reset();
        }
    }
};

int main(int argc, char** argv)
{
    TempFolder folder;
    writeFile(folder / "screen.json", ScreenConfig);
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QByteArray::fromStdString(folder / "screen.json"));
    QApplication application(argc, argv);
    WindowScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowScreenTest.moc"
