/*
 * Tells a spreadsheet format from a path's extension, and sends formatting and parsing to the XLSX
 * or delimited code for that format.
 */
#include "exchange/SheetFile.h"

#include "base/AsciiCase.h"
#include "exchange/DelimitedSheet.h"
#include "exchange/XlsxSheet.h"

namespace tw {

Result sheetFormatOf(std::string_view path, SheetFormat& format)
{
    const std::size_t dot = path.rfind('.');
    // The extension runs from the last dot, dot included; a dot only in a folder name gives an
    // extension that matches none, so the path is refused.
    const std::string_view extension = dot == std::string_view::npos ? std::string_view() : path.substr(dot);
    if (equalsIgnoringAsciiCase(extension, ".xlsx"))
        format = SheetFormat::Xlsx;
    else if (equalsIgnoringAsciiCase(extension, ".csv"))
        format = SheetFormat::Csv;
    else if (equalsIgnoringAsciiCase(extension, ".tsv"))
        format = SheetFormat::Tsv;
    else
        return Result::refused(std::string(1, '"').append(path).append(
            "\" is no spreadsheet file: its name must end in .xlsx, .csv or .tsv."));
    return Result::success();
}

Result formatSheet(const Sheet& sheet, SheetFormat format, std::string& bytes)
{
    switch (format) {
    case SheetFormat::Xlsx:
        return formatXlsx(sheet, bytes);
    case SheetFormat::Csv:
        // The delimited writer returns no Result, so CSV and TSV formatting always succeeds.
        formatDelimited(sheet, ',', bytes);
        break;
    case SheetFormat::Tsv:
        formatDelimited(sheet, '\t', bytes);
        break;
    }
    return Result::success();
}

Result parseSheet(std::string_view bytes, SheetFormat format, const std::string& where, Sheet& sheet)
{
    switch (format) {
    case SheetFormat::Xlsx:
        return parseXlsx(bytes, where, sheet);
    case SheetFormat::Csv:
        return parseDelimited(bytes, ',', where, sheet);
    case SheetFormat::Tsv:
        // TSV leaves the switch for the return below, which also covers a value outside the enum.
        break;
    }
    return parseDelimited(bytes, '\t', where, sheet);
}

} // namespace tw
