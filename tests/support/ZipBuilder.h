/*
 * Produces zip archives for tests, chiefly spreadsheet workbooks. workbookParts turns a list of
 * named worksheets into the package parts a workbook needs: the sheet parts, workbook.xml, its
 * relationships and, optionally, shared strings. writeZip stores such (name, contents) pairs as
 * deflated entries in a new archive.
 */
#pragma once

#include <minizip/zip.h>

#include <string>
#include <utility>
#include <vector>

namespace tw::testing {

// Writes a zip archive of the named parts at `path`, as a spreadsheet program writes a workbook.
inline bool writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& parts)
{
    // APPEND_STATUS_CREATE makes a new archive at the path; a null handle means it could not be
    // opened, and nothing is written.
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool written = true;
    for (const auto& [name, contents] : parts) {
        // Once a step fails, `written` stays false and the && skips every later open, write and
        // close, so the remaining parts are not attempted.
        written = written && zipOpenNewFileInZip(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                                 Z_DEFLATED, Z_DEFAULT_COMPRESSION) == ZIP_OK;
        written = written && zipWriteInFileInZip(zip, contents.data(), unsigned(contents.size())) == ZIP_OK;
        written = written && zipCloseFileInZip(zip) == ZIP_OK;
    }
    // The archive is closed even after a failed part; the result is true only when the close and
    // every part succeeded.
    return zipClose(zip, nullptr) == ZIP_OK && written;
}

// The parts of a workbook whose sheets (name, worksheet XML) are given in order.
inline std::vector<std::pair<std::string, std::string>>
workbookParts(const std::vector<std::pair<std::string, std::string>>& sheets, const std::string& sharedStrings = {})
{
    std::string workbook = "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/"
                           "spreadsheetml/2006/main\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/"
                           "2006/relationships\"><sheets>";
    std::string relationships = "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/"
                                "package/2006/relationships\">";
    std::vector<std::pair<std::string, std::string>> parts;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // Numbering starts at 1: the first sheet gets rId1, sheetId 1 and worksheets/sheet1.xml,
        // and the shared id ties its sheet element to its relationship.
        const std::string id = "rId" + std::to_string(i + 1);
        const std::string file = "worksheets/sheet" + std::to_string(i + 1) + ".xml";
        workbook += "<sheet name=\"" + sheets[i].first + "\" sheetId=\"" + std::to_string(i + 1) + "\" r:id=\"" + id +
                    "\"/>";
        relationships += "<Relationship Id=\"" + id + "\" Type=\"worksheet\" Target=\"" + file + "\"/>";
        // The relationship target is relative to xl/, where workbook.xml lives, so the part itself
        // is stored under xl/.
        parts.emplace_back("xl/" + file, sheets[i].second);
    }
    parts.emplace_back("xl/workbook.xml", workbook + "</sheets></workbook>");
    parts.emplace_back("xl/_rels/workbook.xml.rels", relationships + "</Relationships>");
    if (!sharedStrings.empty())
        parts.emplace_back("xl/sharedStrings.xml", sharedStrings);
    return parts;
}

} // namespace tw::testing
