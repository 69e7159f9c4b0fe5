#pragma once

#include "session/TableSession.h"
#include "support/TableBuilder.h"
#include "support/TempFolder.h"
#include "text/CodePages.h"

#include <gtest/gtest.h>

namespace tw::testing {

// A folder of its own holding dialog.tlk with the given texts, loaded into a session of code page
// 1252, as the window loads it at start.
struct LoadedSession {
    TempFolder folder;
    TableSession session {FileSystem::real(), codePage(CodePageId::Windows1252)};

    explicit LoadedSession(const TableBuilder& table)
    {
        writeFile(folder / "dialog.tlk", table.fileBytes());
        session.setTlkFolder(folder.path() + "/");
        EXPECT_TRUE(session.LoadData().ok());
    }
};

} // namespace tw::testing
