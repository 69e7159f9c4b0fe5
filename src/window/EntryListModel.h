#pragma once

#include "session/EntryFilter.h"
#include "session/TableSession.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tw {

// The entries that the entry list shows, as rows over the session's table: it holds only their
// numbers, in ascending order, and reads every text from the tables when the view asks for it.
class EntryListModel : public QAbstractTableModel {
public:
    enum Column {
        NumberColumn, TextColumn, ReferenceColumn, StateColumn, FemaleColumn, SoundColumn, ChecksColumn, ColumnCount
    };

    explicit EntryListModel(const TableSession& session, QObject* parent = nullptr);

    // Shows every entry that passes the filter of `options`. A pattern that does not compile
    // leaves the rows and the filter as they were and gives its error.
    std::optional<QueryError> setFilter(const EntryFilterOptions& options);
    // The findings of the checks, null for none, to be set before the ones set before go away; the
    // rows are filtered again.
    void setFindings(const TableFindings* findings);
    // Filters every entry again, after any text or mark may have changed, or the session's tables
    // were replaced (a load, a reference table opened or closed).
    void refilter();
    // Tests one entry again after its text or mark changed: its row is renewed, added or taken away.
    void entryChanged(std::uint32_t entry);

    void setHeaders(const QStringList& headers);

    // The row of the entry, -1 when it is not shown.
    int rowOf(std::uint32_t entry) const;
    std::uint32_t entryAt(int row) const { return rows_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::unique_ptr<EntryFilter> filterOf(EntryFilterOptions options) const;
    void listPassingEntries();
    QString state(std::uint32_t entry) const;
    QString checksWithFindings(std::uint32_t entry) const;
    bool femaleDiffers(std::uint32_t entry) const;

    const TableSession& session_;
    const TableFindings* findings_ = nullptr;
    EntryFilterOptions options_;
    std::unique_ptr<EntryFilter> filter_;
    std::vector<std::uint32_t> rows_;
    QStringList headers_;
};

} // namespace tw
