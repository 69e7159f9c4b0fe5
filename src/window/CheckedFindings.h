#pragma once

#include "check/DismissedFindings.h"
#include "check/TableFindings.h"
#include "session/TableSession.h"

#include <memory>
#include <string>

namespace tw {

// The table's full path, under which its dismissals are kept; empty for a table never saved.
std::string dismissalPath(const TableSession& session);

// The findings of every check but spelling in every entry, against the reference when one is open,
// and of the female texts: those a spreadsheet and the statistics give, as the command line does.
std::unique_ptr<TableFindings> checkedFindings(const TableSession& session, DismissedFindings& dismissed);

} // namespace tw
