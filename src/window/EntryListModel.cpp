/*
 * Lists the entries that pass a filter as table rows. An EntryFilter, built from the session's
 * tables, the options and the findings, decides which entries pass, and rows_ keeps their numbers
 * sorted so that lower_bound finds an entry's row. Every cell is read from the session when the
 * view asks for it. refilter and setFilter rebuild the whole list under one model reset, while
 * entryChanged tests one entry again and inserts, removes or renews only its row. The findings are
 * borrowed, so they must outlive every filter built with them.
 */
#include "window/EntryListModel.h"

#include "session/FemaleDifference.h"
#include "window/DisplayText.h"

#include <algorithm>

namespace tw {
namespace {

// A text's first line, followed by a mark when more lines follow.
QString firstLine(const CodePage& codePage, std::string_view text)
{
    // Either a CR or an LF ends the first line, so "Hello\r\nWorld" is shown as "Hello ↵", and a
    // text that begins with a line break shows only the mark.
    const std::size_t lineEnd = text.find_first_of("\r\n");
    if (lineEnd == std::string_view::npos)
        return toQString(codePage, text);
    return toQString(codePage, text.substr(0, lineEnd)) + QStringLiteral(" \u21B5");
}

} // namespace

EntryListModel::EntryListModel(const TableSession& session, QObject* parent)
    : QAbstractTableModel(parent), session_(session)
{
    // The rows exist from the start: filter_ is never null after this, and the other methods
    // dereference it without a test.
    refilter();
}

std::unique_ptr<EntryFilter> EntryListModel::filterOf(EntryFilterOptions options) const
{
    // options is a copy, so the stored options_ never hold this test; each filter built gets it
    // anew. It asks the session by reference at match time.
    options.isChanged = [&session = session_](std::uint32_t n) { return session.entryChanged(n); };
    return std::make_unique<EntryFilter>(session_.table(), session_.codePage(), session_.referenceComparison(), options,
                                         findings_, session_.femaleTable());
}

std::optional<QueryError> EntryListModel::setFilter(const EntryFilterOptions& options)
{
    std::unique_ptr<EntryFilter> filter = filterOf(options);
    // On an error, filter_, options_ and rows_ are left as they were.
    if (filter->error())
        return filter->error();
    filter_ = std::move(filter);
    options_ = options;
    listPassingEntries();
    return std::nullopt;
}

void EntryListModel::setFindings(const TableFindings* findings)
{
    // The pointer is taken before refilter, so the new filter is built with these findings and no
    // longer holds the old ones.
    findings_ = findings;
    refilter();
}

void EntryListModel::refilter()
{
    // The filter may hold tables or findings that are going away.
    filter_ = filterOf(options_);
    listPassingEntries();
}

void EntryListModel::listPassingEntries()
{
    beginResetModel();
    // The whole list is replaced inside one reset, so views drop their selection and current row.
    rows_ = findAll(session_.table(), *filter_);
    endResetModel();
}

void EntryListModel::entryChanged(std::uint32_t entry)
{
    // rows_ is sorted, so place is where the entry is or would go. With rows {2, 5, 9} and entry 7
    // passing, place points at 9, row is 2, and the rows become {2, 5, 7, 9}.
    const auto place = std::lower_bound(rows_.begin(), rows_.end(), entry);
    const int row = static_cast<int>(place - rows_.begin());
    const bool shown = place != rows_.end() && *place == entry;
    // When the entry neither was shown nor passes now, no case applies and nothing is emitted.
    const bool passes = filter_->matches(entry);
    if (shown && passes) {
        // Every column is renewed, since a text, a mark or a finding may change more than one
        // cell.
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    } else if (passes) {
        beginInsertRows(QModelIndex(), row, row);
        rows_.insert(place, entry);
        endInsertRows();
    } else if (shown) {
        beginRemoveRows(QModelIndex(), row, row);
        rows_.erase(place);
        endRemoveRows();
    }
}

int EntryListModel::rowOf(std::uint32_t entry) const
{
    const auto place = std::lower_bound(rows_.begin(), rows_.end(), entry);
    return place != rows_.end() && *place == entry ? static_cast<int>(place - rows_.begin()) : -1;
}

void EntryListModel::setHeaders(const QStringList& headers)
{
    headers_ = headers;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int EntryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int EntryListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const
{
    // The row test keeps entryAt within rows_ for an index left from before a change.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const std::uint32_t entry = entryAt(index.row());
    // Alignment is given before the DisplayRole test, so that the number column is right-aligned
    // while every other role and column gets nothing.
    if (role == Qt::TextAlignmentRole && index.column() == NumberColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case NumberColumn:
        return QString::number(entry);
    case TextColumn:
        return firstLine(session_.codePage(), session_.shownText(entry));
    case ReferenceColumn: {
        const ReferenceTable* reference = session_.reference();
        const std::optional<std::string_view> text = reference ? reference->shownText(entry) : std::nullopt;
        return text ? firstLine(reference->codePage(), *text) : QString();
    }
    case FemaleColumn:
        return femaleDiffers(entry) ? QStringLiteral("\u2260") : QString();
    case SoundColumn:
        return toQString(session_.codePage(), session_.table().fields(entry).sound());
    case ChecksColumn:
        return checksWithFindings(entry);
    // StateColumn is the only column the cases above leave.
    default:
        return state(entry);
    }
}

// The names of the checks that find something in the entry, each once: "tokens, spelling".
QString EntryListModel::checksWithFindings(std::uint32_t entry) const
{
    // Without findings the column stays empty rather than naming any check.
    if (!findings_)
        return {};
    QStringList names;
    // Findings come in the order of the checks, those of one check together.
    for (const Finding& finding : findings_->of(entry)) {
        const QString name = QString::fromLatin1(checkName(finding.check));
        // Only a repeat of the last name is skipped, so "tokens, tokens, spelling" gives "tokens,
        // spelling"; this holds because one check's findings come together.
        if (names.isEmpty() || names.back() != name)
            names << name;
    }
    return names.join(QStringLiteral(", "));
}

// "*" for an entry that differs from the table as read (its text, female text or fields), "=" for
// one that reads as the reference.
QString EntryListModel::state(std::uint32_t entry) const
{
    QString marks;
    // An entry can carry both marks, as "*=".
    if (session_.entryChanged(entry))
        marks += '*';
    if (const ReferenceComparison* comparison = session_.referenceComparison(); comparison && comparison->isSame(entry))
        marks += '=';
    return marks;
}

// Compared only for the rows shown, so that a large table is listed without reading every text.
bool EntryListModel::femaleDiffers(std::uint32_t entry) const
{
    const TalkTable* female = session_.femaleTable();
    // Without a female table no entry differs and the column stays empty.
    return female && femaleTextDiffers(session_.table(), *female, session_.codePage(), entry);
}

QVariant EntryListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A section beyond the headers set, a vertical header or another role falls back to the base
    // class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= headers_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return headers_[section];
}

} // namespace tw
