#include "exchange/XlsxSheet.h"

#include "exchange/XlsxEscape.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw {
namespace {

constexpr double NarrowestColumn = 8;
constexpr double WidestColumn = 60;

// The characters of the longest line of a text (UTF-8 continuation bytes not counted).
std::size_t longestLine(std::string_view text)
{
    std::size_t longest = 0;
    std::size_t line = 0;
    for (const char c : text) {
        if (c == '\n') {
            line = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            longest = std::max(longest, ++line);
        }
    }
    return longest;
}

double columnWidth(const Sheet& sheet, std::size_t column)
{
    std::size_t widest = longestLine(sheet.header[column]) + 2;
    for (std::size_t row = 0; row < sheet.rows.size() && widest < WidestColumn; ++row)
        widest = std::max(widest, longestLine(sheet.cell(row, column)) + 1);
    return std::clamp(double(widest), NarrowestColumn, WidestColumn);
}

// The text with every "_xHHHH_" in it written as "_x005F_xHHHH_": a workbook holds a character
// that XML cannot (a CR alone, a control character) as "_xHHHH_", which the library writes, so a
// text that holds those letters itself has its underscore escaped.
std::string escapedUnderscores(const std::string& text)
{
    if (text.find("_x") == std::string::npos)
        return text;
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (looksEscaped(std::string_view(text).substr(i)))
            escaped += "_x005F";
        escaped += text[i];
    }
    return escaped;
}

// An anonymous file in memory that the library writes the workbook to by its name, so that
// the workbook reaches the disk only through the file system of the caller.
class MemoryFile {
public:
    MemoryFile() : descriptor_(memfd_create("talkwarden-sheet", MFD_CLOEXEC)) {}
    ~MemoryFile()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    bool isOpen() const { return descriptor_ >= 0; }
    std::string path() const { return "/proc/self/fd/" + std::to_string(descriptor_); }

    // The whole contents; errno on failure.
    int contents(std::string& bytes) const
    {
        struct stat status {};
        if (fstat(descriptor_, &status) != 0)
            return errno;
        bytes.resize(std::size_t(status.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t got = pread(descriptor_, bytes.data() + done, bytes.size() - done, off_t(done));
            if (got < 0 && errno != EINTR)
                return errno;
            if (got == 0)
                return EIO;
            done += got > 0 ? std::size_t(got) : 0;
        }
        return 0;
    }

private:
    int descriptor_;
};

struct WorkbookClose {
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

Result workbookFailure(lxw_error error)
{
    return Result::refused(std::string("The workbook could not be made: ") + lxw_strerror(error) + ".");
}

// Writes every cell of the sheet into the worksheet.
lxw_error writeCells(const Sheet& sheet, lxw_worksheet* worksheet, lxw_format* header, lxw_format* text)
{
    for (std::size_t column = 0; column < sheet.header.size(); ++column) {
        const auto c = lxw_col_t(column);
        if (lxw_error error = worksheet_write_string(worksheet, 0, c, sheet.header[column].c_str(), header))
            return error;
        if (lxw_error error = worksheet_set_column(worksheet, c, c, columnWidth(sheet, column), text))
            return error;
    }
    for (std::size_t row = 0; row < sheet.rows.size(); ++row) {
        const auto r = lxw_row_t(row + 1);
        for (std::size_t column = 0; column < sheet.rows[row].size(); ++column) {
            const std::string& cell = sheet.rows[row][column];
            const auto c = lxw_col_t(column);
            const bool number = column < sheet.numberColumns.size() && sheet.numberColumns[column];
            const lxw_error error = number ? worksheet_write_number(worksheet, r, c, std::stod(cell), text)
                                           : worksheet_write_string(worksheet, r, c, escapedUnderscores(cell).c_str(), text);
            if (error)
                return error;
        }
    }
    worksheet_freeze_panes(worksheet, 1, 0);
    return LXW_NO_ERROR;
}

} // namespace

Result formatXlsx(const Sheet& sheet, std::string& bytes)
{
    MemoryFile file;
    if (!file.isOpen())
        return Result::systemFailure(errno, "No file in memory could be made for the workbook.");
    {
        const std::string path = file.path();
        // Rows go out as they are written, their texts inline: a table's sheet is written in one pass
        // without a table of shared texts to keep in memory and search.
        lxw_workbook_options options {};
        options.constant_memory = LXW_TRUE;
        std::unique_ptr<lxw_workbook, WorkbookClose> workbook(workbook_new_opt(path.c_str(), &options));
        if (!workbook)
            return Result::outOfMemory("There is not enough memory to make the workbook.");
        lxw_worksheet* worksheet = workbook_add_worksheet(workbook.get(), "talk table");
        lxw_format* header = workbook_add_format(workbook.get());
        lxw_format* text = workbook_add_format(workbook.get());
        if (!worksheet || !header || !text)
            return Result::outOfMemory("There is not enough memory to make the workbook.");
        format_set_bold(header);
        // "@": a spreadsheet keeps what is typed into the cell later as text too.
        format_set_num_format(text, "@");
        format_set_text_wrap(text);
        format_set_align(text, LXW_ALIGN_VERTICAL_TOP);
        if (lxw_error error = writeCells(sheet, worksheet, header, text))
            return workbookFailure(error);
        if (lxw_error error = workbook_close(workbook.release()))
            return workbookFailure(error);
    }
    if (const int error = file.contents(bytes))
        return Result::systemFailure(error, "The workbook made in memory could not be read back.");
    return Result::success();
}

} // namespace tw
