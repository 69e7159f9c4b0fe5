// talkwarden-window-memory TABLE.tlk [REFERENCE.tlk]: builds the real window over the table (with
// the reference table and the entry list open, when given) and prints the process's resident size
// in KiB once the window is up.
#include "BenchWindow.h"

#include <QApplication>
#include <QTest>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: talkwarden-window-memory TABLE.tlk [REFERENCE.tlk]\n");
        return 2;
    }
    tw::bench::BenchWindow bench(argv[1], argc == 3 ? argv[2] : "");
    bench.window().show();
    if (!bench.cameUpQuietly() || !QTest::qWaitForWindowExposed(&bench.window())) {
        std::fprintf(stderr, "talkwarden-window-memory: the window did not come up with the table\n");
        return 1;
    }
    QApplication::processEvents();
    std::printf("%ld\n", tw::bench::residentKilobytes());
    return 0;
}
