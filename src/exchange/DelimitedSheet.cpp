/*
 * Writes sheets as separated-value text and reads them back. formatDelimited emits a byte order
 * mark, the header record and then each row, quoting only the cells that need it. parseDelimited
 * strips an optional byte order mark and hands the bytes to DelimitedParser. The parser walks them
 * once with a single position, splitting cells and records, and refuses stray quotes and non-UTF-8
 * cells, naming the row and the cell. The first record becomes the header and the rest become
 * rows.
 */
#include "exchange/DelimitedSheet.h"

#include "text/Utf.h"

#include <new>

namespace tw {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

void appendCell(std::string& bytes, std::string_view cell, char separator)
{
    // A cell is written as it stands unless it holds the separator, a quote, a CR or an LF.
    // Otherwise it is wrapped in quotes with each quote doubled, so a"b becomes "a""b".
    if (cell.find_first_of(std::string {separator, '"', '\r', '\n'}) == std::string_view::npos) {
        bytes += cell;
        return;
    }
    bytes += '"';
    for (const char c : cell) {
        if (c == '"')
            bytes += '"';
        bytes += c;
    }
    bytes += '"';
}

void appendRecord(std::string& bytes, const std::vector<std::string>& cells, char separator)
{
    for (std::size_t column = 0; column < cells.size(); ++column) {
        if (column > 0)
            bytes += separator;
        appendCell(bytes, cells[column], separator);
    }
    // Every record ends in CR LF, the last one included.
    bytes += "\r\n";
}

// Reads the records of a file one cell at a time.
class DelimitedParser {
public:
    DelimitedParser(std::string_view bytes, char separator, const std::string& where)
        : bytes_(bytes), separator_(separator), where_(where)
    {
    }

    Result parse(std::vector<std::vector<std::string>>& records)
    {
        // Empty input gives no records. A line break at the very end closes the last record, so no
        // empty record follows it.
        while (position_ < bytes_.size()) {
            std::vector<std::string> record;
            bool recordEnds = false;
            // A cell ends at a separator, where the record goes on, or at a line break or the end
            // of input, where it ends. An empty line therefore gives a record of one empty cell,
            // and "a," at the end gives {"a", ""}.
            while (!recordEnds) {
                std::string cell;
                TW_TRY(parseCell(cell, recordEnds));
                // The position comes from the record counts because parseCell has already advanced
                // row_ and column_ past this cell.
                TW_TRY(checkUtf8(cell, {records.size(), record.size()}));
                record.push_back(std::move(cell));
            }
            records.push_back(std::move(record));
        }
        return Result::success();
    }

private:
    Result refuse(const std::string& what, CellPosition at) const
    {
        return Result::refused("\"" + where_ + "\", row " + std::to_string(at.row + 1) + ", cell " + cellName(at) +
                               ": " + what);
    }

    // Moves past the separator or the record's end after a cell; false when neither is there.
    bool endCell(bool& recordEnds)
    {
        // The end of input counts as a record end, so the last record needs no line break.
        if (position_ == bytes_.size()) {
            recordEnds = true;
            return true;
        }
        const char c = bytes_[position_];
        if (c == separator_) {
            ++position_;
            return true;
        }
        if (c == '\n' || c == '\r') {
            // CR LF is consumed as one break, and a lone CR or a lone LF also ends the record.
            position_ += (c == '\r' && position_ + 1 < bytes_.size() && bytes_[position_ + 1] == '\n') ? 2 : 1;
            recordEnds = true;
            return true;
        }
        return false;
    }

    Result parseCell(std::string& cell, bool& recordEnds)
    {
        // The position is captured before parsing because advance moves the counters once the cell
        // is done.
        const CellPosition at {row_, column_};
        if (position_ < bytes_.size() && bytes_[position_] == '"')
            TW_TRY(parseQuoted(cell, at));
        else
            TW_TRY(parsePlain(cell, at));
        // parsePlain always stops at a separator, a line break or the end, so this fails only
        // after a quoted cell, as in "ab"c.
        if (!endCell(recordEnds))
            return refuse("a quoted cell goes on after its closing quote (a stray quote).", at);
        advance(recordEnds);
        return Result::success();
    }

    Result parseQuoted(std::string& cell, CellPosition at)
    {
        ++position_;
        for (;;) {
            // Only quotes are searched for, so a quoted cell can span line breaks and separators.
            const std::size_t quote = bytes_.find('"', position_);
            if (quote == std::string_view::npos)
                return refuse("its quote never closes (a stray quote).", at);
            cell.append(bytes_.substr(position_, quote - position_));
            position_ = quote + 1;
            // A doubled quote stands for one quote and scanning goes on; a single quote closes the
            // cell.
            if (position_ < bytes_.size() && bytes_[position_] == '"') {
                cell += '"';
                ++position_;
            } else {
                return Result::success();
            }
        }
    }

    Result parsePlain(std::string& cell, CellPosition at)
    {
        const std::size_t end = bytes_.find_first_of(std::string {separator_, '\r', '\n'}, position_);
        cell = bytes_.substr(position_, end == std::string_view::npos ? std::string_view::npos : end - position_);
        position_ += cell.size();
        // A quote at the first byte sends the cell to parseQuoted, so a quote found here comes
        // later in the cell, as in ab"c.
        if (cell.find('"') != std::string::npos)
            return refuse("a quote inside a cell that is not quoted (a stray quote).", at);
        return Result::success();
    }

    Result checkUtf8(std::string_view cell, CellPosition at) const
    {
        for (std::size_t i = 0; i < cell.size();) {
            const Utf8Sequence sequence = decodeUtf8Sequence(cell, i);
            // A length of zero marks bytes that do not decode. The loop relies on every valid
            // sequence having a nonzero length in order to advance.
            if (sequence.length == 0)
                return refuse("the text is not UTF-8; save the file as UTF-8.", at);
            i += sequence.length;
        }
        return Result::success();
    }

    void advance(bool recordEnds)
    {
        if (!recordEnds) {
            ++column_;
            return;
        }
        ++row_;
        column_ = 0;
    }

    std::string_view bytes_;
    char separator_;
    // where_ is a reference, so the caller's string must outlive the parser. parseDelimited uses
    // the parser as a temporary within one statement.
    const std::string& where_;
    std::size_t position_ = 0;
    std::size_t row_ = 0;
    std::size_t column_ = 0;
};

} // namespace

void formatDelimited(const Sheet& sheet, char separator, std::string& bytes)
{
    bytes.assign(ByteOrderMark);
    appendRecord(bytes, sheet.header, separator);
    for (const std::vector<std::string>& row : sheet.rows)
        appendRecord(bytes, row, separator);
}

Result parseDelimited(std::string_view bytes, char separator, const std::string& where, Sheet& sheet)
{
    if (bytes.starts_with(ByteOrderMark))
        bytes.remove_prefix(ByteOrderMark.size());
    std::vector<std::vector<std::string>> records;
    TW_TRY(DelimitedParser(bytes, separator, where).parse(records));
    Sheet read;
    if (!records.empty()) {
        read.header = std::move(records.front());
        // Move iterators carry the cell strings over without copying; rows get every record after
        // the first.
        read.rows.assign(std::make_move_iterator(records.begin() + 1), std::make_move_iterator(records.end()));
    }
    // The result is assigned to sheet only at the end, after parsing has succeeded.
    sheet = std::move(read);
    return Result::success();
}

} // namespace tw
