/*
 * Spreadsheet export and import and the statistics message, all fed the same view of the session:
 * the table with its code page, the reference table and its code page when one is open, the female
 * table only when it can be changed, and findings checked against the user's dismissals. Export
 * and statistics run under a busy notice that closes before any message is shown. Import goes
 * through importIntoTable, which shows the current entry again and reports a failure.
 */
#include "window/MainWindow.h"

#include "check/TableStatistics.h"
#include "exchange/SheetExport.h"

#include "window/BusyNotice.h"
#include "window/CheckedFindings.h"

#include <QStringList>

namespace tw {

// The female table whose texts a sheet shows and takes back: none when it is read-only (of another
// entry count).
const TalkTable* MainWindow::changeableFemaleTable() const
{
    return session_.femaleTableReadOnly() ? nullptr : session_.femaleTable();
}

void MainWindow::exportSpreadsheet()
{
    const std::optional<QString> path = prompts_.askSaveSheetPath(this);
    if (!path)
        return;
    const ReferenceTable* reference = session_.reference();
    Result exported = Result::success();
    {
        BusyNotice notice(message(MessageKey::SavCaption), message(MessageKey::SavLabel));
        // The findings are made inside the notice's scope and freed at its end, after the export
        // that points to them has returned.
        const std::unique_ptr<TableFindings> findings = checkedFindings(session_, dismissedFindings_);
        exported = exportSheet(*environment_.fileSystem,
                               {session_.table(), session_.codePage(), reference ? &reference->table() : nullptr,
                                reference ? &reference->codePage() : nullptr, changeableFemaleTable(), findings.get()},
                               SheetEntries::All, path->toStdString());
    }
    // A CSV or TSV takes what a spreadsheet program will not show whole; the user is told.
    if (reported(exported, ToolText::SheetNotWritten) && exported.isWarning())
        prompts_.showMessage(this, text(ToolText::ExportSheet).remove('&'), text(ToolText::WarningCaption),
                             QString::fromStdString(exported.reason()));
}

void MainWindow::importSpreadsheet()
{
    const std::optional<QString> path = prompts_.askOpenSheetPath(this);
    if (!path)
        return;
    // The import fills these as it runs; they are shown only when importIntoTable reports success.
    // The lambda refers to path, counts and entries by reference, and importIntoTable calls it
    // before it returns.
    ImportCounts counts;
    std::size_t entries = 0;
    if (importIntoTable([&] { return session_.importSheet(path->toStdString(), &counts, &entries); },
                        ToolText::SheetNotRead))
        prompts_.showMessage(this,
                             text(ToolText::SheetImportedCounts)
                                 .arg(entries)
                                 .arg(counts.texts)
                                 .arg(counts.femaleTexts)
                                 .arg(counts.fields),
                             text(ToolText::ImportSheetCaption), {});
}

void MainWindow::showStatistics()
{
    const ReferenceTable* reference = session_.reference();
    TableStatistics statistics;
    {
        BusyNotice notice(message(MessageKey::DlgCaption), message(MessageKey::DlgLabel));
        const std::unique_ptr<TableFindings> findings = checkedFindings(session_, dismissedFindings_);
        statistics = tableStatistics({session_.table(), session_.codePage(), reference ? &reference->table() : nullptr,
                                      reference ? &reference->codePage() : nullptr, changeableFemaleTable(),
                                      findings.get()});
    }
    QString figures = statisticsText(statistics.table, ToolText::StatisticsTable);
    // The female section is added only when statistics.female holds a value, set off from the
    // table's section by a blank line.
    if (statistics.female)
        figures += "\n\n" + statisticsText(*statistics.female, ToolText::StatisticsFemale);
    prompts_.showMessage(this, figures, text(ToolText::StatisticsCaption), {});
}

// "Table: 120 entries", then a line for each group: its entries and the words of their reference.
QString MainWindow::statisticsText(const TextStatistics& statistics, ToolText heading) const
{
    // Each group pairs a pointer to a GroupCounts member with its label, so the same member picks
    // both the entry count and the word count out of two GroupCounts.
    const struct {
        std::uint64_t GroupCounts::*count;
        ToolText name;
    } groups[] = {
        {&GroupCounts::empty, ToolText::EmptyGroup},
        {&GroupCounts::translated, ToolText::TranslatedGroup},
        {&GroupCounts::untranslated, ToolText::UntranslatedGroup},
        {&GroupCounts::needsReview, ToolText::NeedsReviewGroup},
        {&GroupCounts::withFindings, ToolText::WithFindingsGroup},
    };
    // The heading takes the entry total, as in "Table: 120 entries"; each group line then fills
    // its three lowest-numbered markers with the label, the entries and the words, in that order.
    QStringList lines {text(heading).arg(statistics.entries)};
    for (const auto& group : groups)
        lines << text(ToolText::StatisticsGroup)
                     .arg(text(group.name), QString::number(statistics.entryCounts.*group.count),
                          QString::number(statistics.words.*group.count));
    return lines.join('\n');
}

} // namespace tw
