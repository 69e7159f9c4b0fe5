// talkwarden-keystroke-bench TABLE.tlk [KEYSTROKES]: types into the real window's text box at
// entry 0 and prints the median time from the key event to the store holding the new text.
#include "BenchWindow.h"
#include "Keystrokes.h"

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <optional>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: talkwarden-keystroke-bench TABLE.tlk [KEYSTROKES]\n");
        return 2;
    }
    const int keystrokes = argc == 3 ? std::max(1, std::atoi(argv[2])) : 400;
    tw::bench::BenchWindow bench(argv[1]);
    tw::MainWindow& window = bench.window();
    window.show();
    if (!bench.cameUpQuietly() || !QTest::qWaitForWindowExposed(&window) || window.session().table().EntryCount() == 0) {
        std::fprintf(stderr, "talkwarden-keystroke-bench: the window did not come up with the table\n");
        return 1;
    }
    const std::optional<double> seconds = tw::bench::typeAtEntryZero(window, window.controls().Memo1, keystrokes);
    if (!seconds)
        return 1;
    std::printf("keystroke_median_ms %.3f ms\n", *seconds * 1e3);
    std::printf("keystroke_count %d keystrokes\n", keystrokes);
    return 0;
}
