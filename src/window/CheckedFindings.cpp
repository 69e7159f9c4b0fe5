/*
 * Gives the findings of an open table for every check except spelling, compared with the reference
 * table when one is open. Dismissals are kept under the table's absolute path.
 */
#include "window/CheckedFindings.h"

#include "base/PathParts.h"

namespace tw {

std::string dismissalPath(const TableSession& session)
{
    const std::string& path = session.TlkPath();
    // The path is converted to the file-system encoding before it is resolved; a table never saved
    // keeps an empty path.
    return path.empty() ? std::string() : absolutePath(session.codePage().toFileSystem(path));
}

std::unique_ptr<TableFindings> checkedFindings(const TableSession& session, DismissedFindings& dismissed)
{
    const ReferenceTable* reference = session.reference();
    CheckSet checks = CheckSet::all();
    checks.remove(Check::Spelling);
    auto findings = std::make_unique<TableFindings>(
        CheckedTables {session.table(), session.codePage(), reference ? &reference->table() : nullptr,
                       reference ? &reference->codePage() : nullptr, session.femaleTable()},
        TableFindings::Options {checks, nullptr, &dismissed, dismissalPath(session)});
    // All checks run before the findings are returned.
    findings->checkAll();
    return findings;
}

} // namespace tw
