#pragma once

#include "check/DismissedFindings.h"
#include "check/TableFindings.h"
#include "cli/ArgumentText.h"
#include "session/FemaleTableFile.h"
#include "talktable/TalkTable.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

namespace tw::cli {

// What a command that exports or counts a table names: the table, the reference table and its code
// page (the table's when empty), and whether the female table is left out.
struct TableArguments {
    std::string table;
    std::string reference;
    std::string referenceCodePage;
    bool noFemale = false;
};

// Adds TABLE, --reference and --reference-codepage to the command.
void addTableArguments(CLI::App& command, TableArguments& names);

// The tables such a command reads.
struct CommandTables {
    std::unique_ptr<TalkTable> table;
    std::unique_ptr<TalkTable> reference; // null without --reference
    const CodePage* referenceCodePage = nullptr;
    FemaleTableFile female;
};

// Reads the table, the reference table when named, and unless left out the female table beside a
// dialog.tlk. A female table that cannot be read whole, or has another entry count, is refused
// rather than left out unseen, with --no-female named as the way to leave it out.
Result readCommandTables(const ArgumentText& arguments, const TableArguments& names, CommandTables& tables);

// The findings of every entry of the tables, the spelling check left out (it needs a dictionary)
// and the findings dismissed in the window too.
class CommandFindings {
public:
    Result check(const ArgumentText& arguments, const TableArguments& names, const CommandTables& tables);
    const TableFindings* findings() const { return findings_.get(); }

private:
    std::unique_ptr<DismissedFindings> dismissed_;
    std::unique_ptr<TableFindings> findings_;
};

} // namespace tw::cli
