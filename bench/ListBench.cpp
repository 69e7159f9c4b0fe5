// talkwarden-list-bench TABLE.tlk REFERENCE.tlk: times the entry list of the real window over a
// full table, offscreen: opening it, a keystroke in its filter field (beside one case-folded pass
// over the texts), a regular expression, a keystroke in the main text box with the list and the
// reference table open, and one in the list's own text box. Prints one figure per line: name value unit.
#include "BenchWindow.h"
#include "Floors.h"
#include "Keystrokes.h"
#include "TableGenerator.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>

namespace tw::bench {
namespace {

constexpr int Opens = 5;
constexpr int Repetitions = 5;
constexpr int KeystrokesWithList = 200;

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool cameUp(BenchWindow& bench)
{
    bench.window().show();
    if (bench.cameUpQuietly() && QTest::qWaitForWindowExposed(&bench.window()) &&
        bench.window().session().table().EntryCount() > 0)
        return true;
    std::fprintf(stderr, "talkwarden-list-bench: the window did not come up with the tables\n");
    return false;
}

// Ctrl+L to the list shown and painted, in fresh windows: the first opening is the one that builds it.
std::optional<double> openList(const char* table)
{
    std::vector<double> seconds;
    for (int k = 0; k < Opens; ++k) {
        BenchWindow bench(table);
        if (!cameUp(bench))
            return std::nullopt;
        const auto start = std::chrono::steady_clock::now();
        bench.window().controls().ToolsEntryList->trigger();
        QApplication::processEvents();
        seconds.push_back(secondsSince(start));
    }
    return median(seconds);
}

// Types `query` into the filter field key by key and takes it back with Backspace, again and
// again; every keystroke filters the whole table.
std::vector<double> filterKeystrokes(QLineEdit* field, const QString& query)
{
    std::vector<double> seconds;
    for (int r = 0; r < Repetitions; ++r) {
        for (QChar c : query) {
            seconds.push_back(typeOne(field, c));
            QApplication::processEvents();
        }
        for (qsizetype k = 0; k < query.size(); ++k) {
            seconds.push_back(pressKey(field, Qt::Key_Backspace));
            QApplication::processEvents();
        }
    }
    return seconds;
}

// The last character of a pattern taken back and typed again, each time filtering the table by the
// whole pattern; the field ends holding it.
std::vector<double> patternKeystrokes(QLineEdit* field, const QString& pattern)
{
    std::vector<double> seconds;
    field->setText(pattern);
    for (int r = 0; r < Repetitions; ++r) {
        pressKey(field, Qt::Key_Backspace);
        QApplication::processEvents();
        seconds.push_back(typeOne(field, pattern.back()));
        QApplication::processEvents();
    }
    return seconds;
}

double caseFoldedPass(const std::string& fileBytes)
{
    const std::array<unsigned char, 256> fold = foldTableOf(codePage(CodePageId::Windows1252));
    std::vector<double> seconds;
    for (int r = 0; r < 2 * Repetitions; ++r) {
        const auto start = std::chrono::steady_clock::now();
        const bool found = foundIgnoringCase(textArea(fileBytes), AbsentQuery, fold);
        seconds.push_back(secondsSince(start));
        if (found)
            return -1;
    }
    return median(seconds);
}

int run(const char* table, const char* reference)
{
    const std::optional<double> open = openList(table);
    if (!open)
        return 1;
    std::printf("list_open_ms %.3f ms\n", *open * 1e3);

    BenchWindow bench(table, reference);
    if (!cameUp(bench))
        return 1;
    MainWindow& window = bench.window();
    EntryListWindow& list = *window.entryList();
    QLineEdit* field = list.controls().filterField;
    const QString absent = QString::fromLatin1(AbsentQuery.data(), static_cast<qsizetype>(AbsentQuery.size()));
    const double keystroke = median(filterKeystrokes(field, absent));
    const int everyEntry = list.model().rowCount();
    if (everyEntry != static_cast<int>(window.session().table().EntryCount())) {
        std::fprintf(stderr, "talkwarden-list-bench: the emptied filter does not list every entry\n");
        return 1;
    }
    std::ifstream in(table, std::ios::binary);
    const std::string fileBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const double floor = caseFoldedPass(fileBytes);
    if (floor <= 0) {
        std::fprintf(stderr, "talkwarden-list-bench: the case-folded pass found the absent query\n");
        return 1;
    }
    std::printf("filter_keystroke_ms %.3f ms\n", keystroke * 1e3);
    std::printf("case_folded_pass_ms %.3f ms\n", floor * 1e3);
    std::printf("filter_ratio %.2f x\n", keystroke / floor);

    list.controls().regularExpression->setChecked(true);
    const double pattern = median(patternKeystrokes(field, "wyv[a-z]+n\\b"));
    if (list.model().rowCount() == everyEntry || !list.controls().errorLine->isHidden()) {
        std::fprintf(stderr, "talkwarden-list-bench: the pattern did not filter the list\n");
        return 1;
    }
    std::printf("regex_filter_ms %.3f ms\n", pattern * 1e3);

    field->clear();
    if (!list.isVisible() || !window.session().reference()) {
        std::fprintf(stderr, "talkwarden-list-bench: the list and the reference table are not open\n");
        return 1;
    }
    const std::optional<double> typed = typeAtEntryZero(window, window.controls().Memo1, KeystrokesWithList);
    if (!typed)
        return 1;
    std::printf("keystroke_with_list_ms %.3f ms\n", *typed * 1e3);

    const std::optional<double> inList = typeAtEntryZero(window, list.controls().textBox, KeystrokesWithList);
    if (!inList)
        return 1;
    std::printf("list_keystroke_ms %.3f ms\n", *inList * 1e3);
    return 0;
}

} // namespace
} // namespace tw::bench

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: talkwarden-list-bench TABLE.tlk REFERENCE.tlk\n");
        return 2;
    }
    return tw::bench::run(argv[1], argv[2]);
}
