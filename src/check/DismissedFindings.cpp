/*
 * Keeps dismissed findings as tab-separated text records, both in a line file and in a set held in
 * memory. A record joins the table path, the entry, a fingerprint of the entry's text and the
 * finding's key, so any change to the text makes an old dismissal stop matching. read replaces the
 * held set from the file. dismiss appends to the file before adding to the set.
 */
#include "check/DismissedFindings.h"

#include "check/RecordFields.h"
#include "fileio/LineFile.h"

#include <vector>

namespace tw {
namespace {

// table path, entry, text fingerprint, finding; tab-separated.
std::string recordOf(std::string_view tablePath, const Finding& finding, std::uint64_t fingerprint)
{
    return recordField(tablePath) + '\t' + std::to_string(finding.entry) + '\t' + fingerprintField(fingerprint) + '\t' +
           recordField(findingKey(finding));
}

} // namespace

std::uint64_t textFingerprint(std::string_view bytes)
{
    // 64-bit FNV-1a.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    // Each byte is mixed in as unsigned, so the hash is the same whether char is signed or not.
    for (char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

DismissedFindings::DismissedFindings(FileSystem& files, std::string filePath)
    : files_(files), filePath_(std::move(filePath))
{
}

Result DismissedFindings::read()
{
    records_.clear();
    std::vector<std::string> lines;
    TW_TRY(readLines(files_, filePath_, lines));
    records_.insert(lines.begin(), lines.end());
    return Result::success();
}

bool DismissedFindings::isDismissed(std::string_view tablePath, const Finding& finding, std::uint64_t fingerprint) const
{
    return !records_.empty() && records_.contains(recordOf(tablePath, finding, fingerprint));
}

Result DismissedFindings::dismiss(std::string_view tablePath, const Finding& finding, std::uint64_t fingerprint)
{
    std::string record = recordOf(tablePath, finding, fingerprint);
    TW_TRY(addLine(files_, filePath_, record));
    records_.insert(std::move(record));
    return Result::success();
}

} // namespace tw
