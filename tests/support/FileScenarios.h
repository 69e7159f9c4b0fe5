#pragma once

// The operations that replace a file, each over files that it lays out itself: a WRITE (of a table
// alone and through the session), the command line's apply and po-import, a patch export and a
// settings write. The fault tests, the crash tests and the crash test's child process run them
// from one table, on disk or in memory.
#include "patch/PatchFile.h"
#include "session/TableSession.h"
#include "settings/IniFile.h"
#include "settings/ProgramOptions.h"
#include "support/FolderSnapshot.h"
#include "support/MemoryFileSystem.h"
#include "support/PatchBytes.h"
#include "support/TableBuilder.h"
#include "support/TableSnapshot.h"
#include "support/TempFolder.h"
#include "talktable/TalkTableFile.h"
#include "text/CodePage.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::testing {

// A folder that a scenario lays its files out in and that a test looks at afterwards.
class ScenarioFolder {
public:
    virtual ~ScenarioFolder() = default;
    // The file system that holds the folder, without any fault.
    virtual FileSystem& fileSystem() = 0;
    virtual const std::string& path() const = 0;
    virtual void put(std::string_view name, std::string_view bytes) = 0;
    // Makes `name` a symbolic link to `target`; false where the folder has no links.
    virtual bool putLink(std::string_view name, std::string_view target) = 0;
    virtual FolderContents contents() = 0;

    // The path of `name` inside the folder.
    std::string operator/(std::string_view name) const { return path() + "/" + std::string(name); }
};

// A folder on disk: a fresh one removed at the end, or one that exists already (a child process's).
class DiskFolder final : public ScenarioFolder {
public:
    DiskFolder() : owned_(std::in_place), path_(owned_->path()) {}
    explicit DiskFolder(std::string existing) : path_(std::move(existing)) {}

    FileSystem& fileSystem() override { return FileSystem::real(); }
    const std::string& path() const override { return path_; }
    void put(std::string_view name, std::string_view bytes) override { writeFile(*this / name, bytes); }
    bool putLink(std::string_view name, std::string_view target) override
    {
        std::filesystem::create_symlink(target, *this / name);
        return true;
    }
    FolderContents contents() override { return folderContents(path_); }

private:
    std::optional<TempFolder> owned_;
    std::string path_;
};

// A folder in a file system in memory, which can lose what was not flushed to disk.
class MemoryFolder final : public ScenarioFolder {
public:
    MemoryFolder() { memory_.putFolder(path_); }

    MemoryFileSystem& memory() { return memory_; }
    FileSystem& fileSystem() override { return memory_; }
    const std::string& path() const override { return path_; }
    void put(std::string_view name, std::string_view bytes) override { memory_.putFile(*this / name, std::string(bytes)); }
    bool putLink(std::string_view, std::string_view) override { return false; }
    FolderContents contents() override
    {
        FolderContents contents;
        std::vector<std::string> names;
        memory_.namesIn(path_, names);
        for (const std::string& name : names)
            contents[name] = *memory_.file(*this / name);
        return contents;
    }

private:
    MemoryFileSystem memory_;
    std::string path_ = "/game";
};

// One file operation over files that it lays out itself when it is made, and what it holds in memory.
class Scenario {
public:
    explicit Scenario(ScenarioFolder& folder) : folder(folder) {}
    virtual ~Scenario() = default;
    virtual Result run(FileSystem& fileSystem) = 0;
    // What the operation may change in memory, as one text to compare.
    virtual std::string memory() const { return ""; }
    // The name of the file that the operation replaces, and of its backup (empty for none).
    virtual std::string target() const = 0;
    virtual std::string backup() const { return ""; }

    ScenarioFolder& folder;
};

// The table that every table scenario finds, with an unchanged second entry, and the backup of an
// earlier write beside it.
inline void putInstalledTable(ScenarioFolder& folder)
{
    folder.put("dialog.tlk", TableBuilder().add("zero").add("one").add("two\r\nlines").fileBytes());
    folder.put("dialog.bak", "the backup of an earlier save");
}

// writeTalkTable: dialog.tlk becomes the table with an unsaved change, the previous one dialog.bak.
class Save final : public Scenario {
public:
    explicit Save(ScenarioFolder& folder) : Scenario(folder)
    {
        putInstalledTable(folder);
        loaded_ = readTalkTable(folder.fileSystem(), folder / "dialog.tlk", *table_);
        table_->ReplaceEntryText(1, "an unsaved change");
    }
    Result run(FileSystem& fileSystem) override
    {
        TW_TRY(loaded_);
        return writeTalkTable(fileSystem, *table_, folder / "dialog.tlk", folder / "dialog.bak");
    }
    std::string memory() const override { return tableSnapshot(*table_); }
    std::string target() const override { return "dialog.tlk"; }
    std::string backup() const override { return "dialog.bak"; }

private:
    std::unique_ptr<TalkTable> table_ = std::make_unique<TalkTable>();
    Result loaded_ = Result::success();
};

// WRITE as the window does it: a session loads the table, a text is typed into entry 1, WRITE.
// The session is made in `run` over the file system given, so every call goes through it.
class SessionWrite final : public Scenario {
public:
    explicit SessionWrite(ScenarioFolder& folder) : Scenario(folder) { putInstalledTable(folder); }
    Result run(FileSystem& fileSystem) override
    {
        TableSession session(fileSystem, codePage(CodePageId::Windows1252));
        session.setTlkFolder(folder.path() + "/");
        TW_TRY(session.LoadData());
        session.goToEntry(1);
        session.storeShownText("typed\r\ninto entry 1");
        return session.SaveData();
    }
    std::string target() const override { return "dialog.tlk"; }
    std::string backup() const override { return "dialog.bak"; }
};

// What `talkwarden-cli apply` and `po-import` do after reading their input (cli/FolderImport.cpp):
// load DIR/dialog.tlk through a session, import, and write when a text changed.
class FolderImport : public Scenario {
public:
    using Import = std::function<Result(TableSession&, ImportCounts*)>;

    FolderImport(ScenarioFolder& folder, Import import) : Scenario(folder), import_(std::move(import))
    {
        putInstalledTable(folder);
    }
    Result run(FileSystem& fileSystem) override
    {
        TableSession session(fileSystem, codePage(CodePageId::Windows1252));
        session.setTlkFolder(folder.path() + "/");
        TW_TRY(session.LoadData());
        TW_TRY(import_(session, nullptr));
        if (!session.tableDiffers())
            return Result::refused("the import changed no text, and the command line would write nothing");
        return session.SaveData();
    }
    std::string target() const override { return "dialog.tlk"; }
    std::string backup() const override { return "dialog.bak"; }

private:
    Import import_;
};

// `talkwarden-cli apply changes.pat DIR`.
class Apply final : public FolderImport {
public:
    explicit Apply(ScenarioFolder& folder)
        : FolderImport(folder, [](TableSession& session, ImportCounts* changed) {
              return session.importPatchContents(patchRecord(0, "patched zero") + patchRecord(2, "patched two"),
                                                 "changes.pat", changed);
          })
    {
    }
};

// `talkwarden-cli po-import de.po DIR`.
class PoImport final : public FolderImport {
public:
    explicit PoImport(ScenarioFolder& folder)
        : FolderImport(folder, [](TableSession& session, ImportCounts* changed) {
              return session.importPoContents("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                                              "msgctxt \"1\"\nmsgid \"one\"\nmsgstr \"eins\"\n\n"
                                              "msgctxt \"2\"\nmsgid \"two\\nlines\"\nmsgstr \"zwei\\nZeilen\"\n",
                                              "de.po", changed);
          })
    {
    }
};

// WRITE of a dialog.tlk that is a symbolic link to a table beside it: the table it names is
// replaced, its backup goes beside it, the link stays. Only on disk.
class SaveThroughLink final : public Scenario {
public:
    explicit SaveThroughLink(ScenarioFolder& folder) : Scenario(folder)
    {
        folder.put("store.tlk", TableBuilder().add("zero").add("one").fileBytes());
        folder.put("dialog.bak", "the backup of an earlier save");
        linked_ = folder.putLink("dialog.tlk", "store.tlk");
    }
    Result run(FileSystem& fileSystem) override
    {
        if (!linked_)
            return Result::refused("this folder has no symbolic links");
        TableSession session(fileSystem, codePage(CodePageId::Windows1252));
        session.setTlkFolder(folder.path() + "/");
        TW_TRY(session.LoadData());
        session.storeShownText("written through the link");
        return session.SaveData();
    }
    std::string target() const override { return "store.tlk"; }
    std::string backup() const override { return "dialog.bak"; }

private:
    bool linked_ = false;
};

// Save PAT over an earlier patch file of the same name.
class Export final : public Scenario {
public:
    explicit Export(ScenarioFolder& folder) : Scenario(folder)
    {
        folder.put("changes.pat", "an earlier patch");
        table_->ReplaceEntryText(0, "first change");
        table_->ReplaceEntryText(2, "second change");
    }
    Result run(FileSystem& fileSystem) override { return exportPatch(fileSystem, *table_, folder / "changes.pat"); }
    std::string memory() const override { return tableSnapshot(*table_); }
    std::string target() const override { return "changes.pat"; }

private:
    std::unique_ptr<TalkTable> table_ = tableOf({"zero", "one", "two", "three"});
};

// The settings written at close into a settings file that holds a comment and two keys.
class Settings final : public Scenario {
public:
    explicit Settings(ScenarioFolder& folder) : Scenario(folder)
    {
        folder.put("talkwarden.INI", "; kept\r\n[ProgramOption]\r\nPath=/old/\r\nWidth=640\r\n");
    }
    Result run(FileSystem& fileSystem) override
    {
        IniFile settings(fileSystem, folder / "talkwarden.INI");
        ProgramOptions options;
        options.TlkFolder = "/games/bg2/";
        options.Width = 800;
        return writeProgramOptions(settings, options);
    }
    std::string target() const override { return "talkwarden.INI"; }
};

// Every scenario by name, with whether it needs symbolic links (which only the disk has).
struct ScenarioKind {
    const char* name;
    std::function<std::unique_ptr<Scenario>(ScenarioFolder&)> make;
    bool needsLinks = false;
};

template <typename Operation>
ScenarioKind scenarioKind(const char* name, bool needsLinks = false)
{
    return {name, [](ScenarioFolder& folder) -> std::unique_ptr<Scenario> { return std::make_unique<Operation>(folder); },
            needsLinks};
}

inline const std::vector<ScenarioKind>& scenarioKinds()
{
    static const std::vector<ScenarioKind> kinds = {
        scenarioKind<Save>("write"),
        scenarioKind<SessionWrite>("session-write"),
        scenarioKind<Apply>("apply"),
        scenarioKind<PoImport>("po-import"),
        scenarioKind<SaveThroughLink>("write-through-link", true),
        scenarioKind<Export>("patch-export"),
        scenarioKind<Settings>("settings-write"),
    };
    return kinds;
}

// Whether the operation keeps a backup, so that whether the folder makes hard links matters.
inline bool keepsBackup(const ScenarioKind& kind)
{
    MemoryFolder folder;
    return !kind.make(folder)->backup().empty();
}

inline const ScenarioKind* scenarioKindNamed(std::string_view name)
{
    for (const ScenarioKind& kind : scenarioKinds()) {
        if (kind.name == name)
            return &kind;
    }
    return nullptr;
}

} // namespace tw::testing
