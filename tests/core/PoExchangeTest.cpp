// PO export and import: a table with its reference to gettext's format and back.
#include "exchange/PoCatalog.h"
#include "exchange/PoExport.h"
#include "exchange/PoImport.h"
#include "session/TableSession.h"

#include "support/TableBuilder.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace tw;
using namespace tw::testing;
using namespace std::string_literals;

namespace {

// The English original and its Russian translation (code page 1251): entry 1 is translated, entry
// 2 is not yet, entry 3 has no source text, entry 4 holds a NUL, entry 5 a byte 1252 lacks.
const TableBuilder English = TableBuilder().add("Hello").add("Good\nbye").add("Gold").add("").add("a\0b"s).add("x\x81y");
// The translation lines up with English entry by entry. Entry 2 equals its reference and so counts
// as untranslated. Entry 4 differs from it only after the NUL. Entry 5 holds the very same bytes,
// which 1251 and 1252 read as different characters.
const TableBuilder Russian =
    TableBuilder().add("\xCF\xF0\xE8\xE2\xE5\xF2").add("\xCF\xEE\xEA\xE0\n!").add("Gold").add("").add("a\0c"s).add("x\x81y");

// Each instance loads its own copies of both tables, so a test can change one without touching
// another test's tables.
struct Exchange {
    std::unique_ptr<TalkTable> english = std::make_unique<TalkTable>();
    std::unique_ptr<TalkTable> russian = std::make_unique<TalkTable>();

    Exchange()
    {
        English.loadInto(*english);
        Russian.loadInto(*russian);
    }

    // Exports the Russian table, read as code page 1251, against the English one, read as 1252,
    // and returns the bytes. The check is EXPECT_TRUE because gtest's ASSERT macros can only be
    // used in functions returning void. On failure the test goes on with whatever bytes came out.
    std::string po(PoEntries entries = PoEntries::All) const
    {
        const PoTable table {*russian, codePage(CodePageId::Windows1251)};
        const PoTable reference {*english, codePage(CodePageId::Windows1252)};
        std::string bytes;
        EXPECT_TRUE(formatPo(table, &reference, entries, bytes).ok());
        return bytes;
    }
};

// Parses a PO text under the name "test.po". A failure is recorded with its reason, and the vector
// is returned either way, so the caller's own checks still report.
std::vector<PoMessage> messagesOf(const std::string& po)
{
    std::vector<PoMessage> messages;
    const Result parsed = parsePoCatalog(po, "test.po", messages);
    EXPECT_TRUE(parsed.ok()) << parsed.reason();
    return messages;
}

// A PO file holding the header and `body`.
std::string poFile(const std::string& body)
{
    return "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n" + body;
}

// Renders every entry as "n=text/mark;", so one string comparison catches a change to any entry's
// bytes or patch mark.
std::string textsOf(const TalkTable& table)
{
    std::string all;
    for (std::uint32_t n = 0; n < table.EntryCount(); ++n)
        all += std::to_string(n) + "=" + std::string(table.textBytes(n)) + "/" + std::to_string(table.PatchMark(n)) + ";";
    return all;
}

TEST(PoExport, PairsEachEntryWithItsReferenceInUtf8)
{
    const Exchange exchange;
    // The default export takes all entries, and each message carries its entry number in msgctxt.
    const std::vector<PoMessage> messages = messagesOf(exchange.po());

    ASSERT_EQ(messages.size(), 5u); // entry 3 has no source text
    EXPECT_EQ(messages[0].context, "0");
    EXPECT_EQ(messages[0].source, "Hello");
    // The table's bytes come out as UTF-8 in msgstr, and the reference's bytes as msgid.
    EXPECT_EQ(messages[0].translation, "Привет");
    EXPECT_EQ(messages[0].extractedComment, "sound: ABCDEFGH\n");
    EXPECT_EQ(messages[1].source, "Good\nbye");
    EXPECT_EQ(messages[1].translation, "Пока\n!");
    EXPECT_EQ(messages[1].extractedComment, "");
    EXPECT_EQ(messages[2].source, "Gold");
    EXPECT_EQ(messages[2].translation, ""); // the same as the reference: untranslated
    EXPECT_EQ(messages[3].context, "4");
    EXPECT_EQ(messages[3].source, "a"); // as the window shows it, up to the NUL
    // Entry 5 is exported even though its bytes match the reference's, because the two code pages
    // read them as different characters.
    EXPECT_EQ(messages[4].context, "5");

    // Entries are compared as they are exported, as characters: entry 4 differs only after its NUL,
    // and entry 5's byte, which 1252 lacks, is a letter in 1251.
    const std::vector<PoMessage> changed = messagesOf(exchange.po(PoEntries::Changed));
    // Traced: 0 and 1 differ from the reference, 2 equals it, 3 is never exported, and 4 and 5
    // fall as the comment above says. That leaves three, in entry order.
    ASSERT_EQ(changed.size(), 3u);
    EXPECT_EQ(changed[0].context, "0");
    EXPECT_EQ(changed[1].context, "1");
    EXPECT_EQ(changed[2].context, "5");
}

TEST(PoExport, WithoutAReferenceOffersTheTablesOwnTextsAndItsMarkedEntriesAsChanged)
{
    Exchange exchange;
    // Replacing entry 2's text marks it. With no reference, the Changed export goes by marks
    // alone.
    exchange.russian->ReplaceEntryText(2, "Gold!");
    const PoTable table {*exchange.russian, codePage(CodePageId::Windows1251)};
    std::string all;
    std::string changed;
    ASSERT_TRUE(formatPo(table, nullptr, PoEntries::All, all).ok());
    ASSERT_TRUE(formatPo(table, nullptr, PoEntries::Changed, changed).ok());

    const std::vector<PoMessage> messages = messagesOf(all);
    ASSERT_EQ(messages.size(), 5u);
    // With no reference, msgid holds the table's own text and msgstr stays empty.
    EXPECT_EQ(messages[0].source, "Привет");
    EXPECT_EQ(messages[0].translation, "");
    ASSERT_EQ(messagesOf(changed).size(), 1u);
    EXPECT_EQ(messagesOf(changed)[0].source, "Gold!");

    // A reference of 1 entry against a table of 6 is refused, since entries are paired by number.
    const std::unique_ptr<TalkTable> shorter = tableOf({"one"});
    const PoTable reference {*shorter, codePage(CodePageId::Windows1252)};
    EXPECT_FALSE(formatPo(table, &reference, PoEntries::All, all).ok());
}

TEST(PoExport, WritesAFileThatGettextsCheckerAccepts)
{
    const Exchange exchange;
    TempFolder folder;
    const PoTable table {*exchange.russian, codePage(CodePageId::Windows1251)};
    const PoTable reference {*exchange.english, codePage(CodePageId::Windows1252)};
    // exportPo writes through the real file system into the temporary folder.
    ASSERT_TRUE(exportPo(FileSystem::real(), table, &reference, PoEntries::All, folder / "ru.po").ok());

    // The file holds exactly the bytes that formatPo gives for the same tables.
    EXPECT_EQ(readFile(folder / "ru.po"), exchange.po());
    // Runs gettext's msgfmt, which has to be on the PATH. --check validates the file and -o
    // /dev/null discards the compiled output. The single quotes keep spaces in the path intact for
    // the shell.
    const std::string check = "msgfmt --check -o /dev/null '" + (folder / "ru.po") + "'";
    EXPECT_EQ(std::system(check.c_str()), 0);
}

// An entry's messages in one line each: msgctxt, msgid and msgstr.
std::string summaryOf(const std::string& po)
{
    std::string summary;
    for (const PoMessage& message : messagesOf(po))
        summary += message.context + ":" + message.source + ">" + message.translation + ";";
    return summary;
}

TEST(PoExport, AFemaleTextThatDiffersFollowsItsEntrysMessage)
{
    // Entry 0's female text is the male one; 2's male text is not translated yet but its female
    // one is; 3 has no source text; 4's female text is still the reference's; 5's texts differ
    // only after their NUL.
    const TableBuilder reference = TableBuilder().add("Hello").add("Bye").add("Gold").add("").add("Sword").add("a");
    const TableBuilder male = TableBuilder().add("Salut").add("Adieu").add("Gold").add("").add("Epee").add("a\0b"s);
    const TableBuilder female = TableBuilder().add("Salut").add("Adieue").add("Or").add("Elle").add("Sword").add("a\0c"s);
    struct Case {
        bool withReference;
        PoEntries entries;
        const char* messages;
    };
    // Traced for entry 4 with the reference: the male "Epee" differs from "Sword", giving
    // 4:Sword>Epee. The female "Sword" differs from the male text, so it gets its own message,
    // whose msgstr is empty because it equals the reference. Entry 3 never appears even though its
    // female text is "Elle". Entry 5's female text differs from the male one only after the NUL,
    // so it gets no message.
    const Case cases[] = {
        {true, PoEntries::All,
         "0:Hello>Salut;1:Bye>Adieu;1/female:Bye>Adieue;2:Gold>;2/female:Gold>Or;4:Sword>Epee;4/female:Sword>;5:a>;"},
        // A female text goes with its entry's message, or alone when it is translated itself.
        {true, PoEntries::Changed, "0:Hello>Salut;1:Bye>Adieu;1/female:Bye>Adieue;2/female:Gold>Or;4:Sword>Epee;4/female:Sword>;"},
        {false, PoEntries::All, "0:Salut>;1:Adieu>;1/female:Adieu>Adieue;2:Gold>;2/female:Gold>Or;4:Epee>;4/female:Epee>Sword;5:a>;"},
        // Marked: the male text of entry 0, the female text of entry 2.
        {false, PoEntries::Changed, "0:Salut>;2/female:Gold>Or;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messages);
        // The tables are loaded afresh for every case, so the marks set below never carry over
        // from one case to the next.
        const std::unique_ptr<TalkTable> referenceTable = reference.loaded();
        const std::unique_ptr<TalkTable> maleTable = male.loaded();
        const std::unique_ptr<TalkTable> femaleTable = female.loaded();
        // Replacing a text with itself leaves the bytes as they were but marks the entry. These
        // marks are what the Changed export without a reference picks up.
        maleTable->ReplaceEntryText(0, "Salut");
        femaleTable->ReplaceEntryText(2, "Or");
        const PoTable table {*maleTable, codePage(CodePageId::Windows1252)};
        const PoTable referencePo {*referenceTable, codePage(CodePageId::Windows1252)};
        std::string po;
        // The female table is the optional last argument.
        ASSERT_TRUE(formatPo(table, c.withReference ? &referencePo : nullptr, c.entries, po, femaleTable.get()).ok());
        EXPECT_EQ(summaryOf(po), c.messages);

        // A female table that reads as the table adds nothing to the file.
        std::string without;
        std::string sameAsMale;
        ASSERT_TRUE(formatPo(table, c.withReference ? &referencePo : nullptr, c.entries, without).ok());
        ASSERT_TRUE(formatPo(table, c.withReference ? &referencePo : nullptr, c.entries, sameAsMale, maleTable.get()).ok());
        // Passing the male table as the female table gives, byte for byte, the export without one,
        // since no female text differs.
        EXPECT_EQ(sameAsMale, without);
    }

    const std::unique_ptr<TalkTable> maleTable = male.loaded();
    const std::unique_ptr<TalkTable> shorter = tableOf({"one"});
    std::string po = "kept";
    // A female table whose entry count differs from the table's, here 1 against 6, is refused with
    // both counts in the reason.
    const Result refused = formatPo({*maleTable, codePage(CodePageId::Windows1252)}, nullptr, PoEntries::All, po, shorter.get());
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.reason(), "The female table has 1 entries and the table 6; they must have the same count.");
}

TEST(PoImport, TakesTranslatedMessagesAndGivesTheTableBackByteForByte)
{
    Exchange exchange;
    std::string po = exchange.po();
    // Two translations changed, as a translator would in a PO editor.
    po.replace(po.find("msgstr \"Привет\""), 21, "msgstr \"Здравствуй\"");
    po.replace(po.find("msgctxt \"2\"\nmsgid \"Gold\"\nmsgstr \"\""), 36, "msgctxt \"2\"\nmsgid \"Gold\"\nmsgstr \"Золото\"");

    TempFolder folder;
    // The session reads dialog.tlk from the folder set below, which is given with a trailing
    // slash.
    writeFile(folder / "dialog.tlk", Russian.fileBytes());
    TableSession session(FileSystem::real(), codePage(CodePageId::Windows1251));
    session.setTlkFolder(folder.path() + "/");
    ASSERT_TRUE(session.LoadData().ok());
    // The session is moved to entry 2 first, so the check below shows the import returning the
    // shown entry to 0.
    session.parseReferenceNumber("2");
    session.showCurrentEntry();
    ImportCounts changed;
    const Result imported = session.importPoContents(po, "ru.po", &changed);
    ASSERT_TRUE(imported.ok()) << imported.reason();
    // Entry 1's translation converts back to exactly its current 1251 bytes, so it is not counted
    // as a change.
    EXPECT_EQ(changed.texts, 2u);
    EXPECT_EQ(session.shownEntry(), 0u);
    // Unlike Open PAT, an import that changed texts asks for a WRITE at close.
    EXPECT_EQ(session.Modified(), 1);
    ASSERT_TRUE(session.SaveData().ok());

    TableBuilder expected = Russian;
    // The two new translations as code page 1251 bytes; every other entry keeps its bytes.
    expected.texts[0] = "\xC7\xE4\xF0\xE0\xE2\xF1\xF2\xE2\xF3\xE9";
    expected.texts[2] = "\xC7\xEE\xEB\xEE\xF2\xEE";
    // Entry 4's bytes after its NUL, which the PO file could not carry, are kept.
    EXPECT_EQ(readFile(folder / "dialog.tlk"), expected.fileBytes());
    // Only the entries whose bytes changed are marked, and changed.
    EXPECT_EQ(session.table().PatchMark(0), 1);
    // Entry 1 came back unchanged, so it is neither rewritten nor marked, and entry 3 had no
    // message at all.
    EXPECT_EQ(session.table().PatchMark(1), 0);
    EXPECT_EQ(session.table().PatchMark(3), 0);
    // The count of changed entries matches the ImportCounts above.
    EXPECT_EQ(session.changedEntryCount(), 2u);
}

TEST(PoImport, PassesOverFuzzyObsoleteAndUntranslatedMessages)
{
    Exchange exchange;
    // The snapshot is taken before the import, so the comparison proves that neither texts nor
    // marks moved.
    const std::string before = textsOf(*exchange.russian);
    // A fuzzy message, a message with an empty msgstr, and an obsolete #~ message: none of them is
    // a translation to take.
    const std::string po = poFile("#, fuzzy\nmsgctxt \"0\"\nmsgid \"Hello\"\nmsgstr \"Guess\"\n\n"
                                  "msgctxt \"1\"\nmsgid \"Good\"\nmsgstr \"\"\n\n"
                                  "#~ msgctxt \"2\"\n#~ msgid \"Gold\"\n#~ msgstr \"Old\"\n");
    PoChanges changes;
    // An empty change list means the file was read but offered nothing.
    ASSERT_TRUE(readPoChanges(*exchange.russian, nullptr, codePage(CodePageId::Windows1251), po, "x.po", changes).ok());
    EXPECT_TRUE(changes.texts.empty());
    EXPECT_EQ(textsOf(*exchange.russian), before);
}

TEST(PoImport, RefusesAFileThatCannotBeReadWholeAndChangesNothing)
{
    struct Case {
        const char* what;
        std::string po;
        const char* reason;
        // Only the female-table case turns this off, to check the refusal when a female text has
        // no table to go to.
        bool withFemaleTable = true;
    };
    // Each female case comes after a message that alone would be taken.
    const std::string good = "msgctxt \"0\"\nmsgid \"Hello\"\nmsgstr \"Hi\"\n\n";
    // Each reason is a fragment to look for in the full message. Entries run from 0 to 5, so "6"
    // is one past the end, and "+1" is refused as no plain number.
    const Case cases[] = {
        {"syntax error", poFile("msgctxt \"0\"\nmsgid \"Hello\"\nmsgstr \"Hi\"\n\nmsgctxt \"1\"\nmsgid \"Good\"\nmsgstr Hi\n"),
         "line 10"},
        {"entry beyond the table", poFile("msgctxt \"6\"\nmsgid \"x\"\nmsgstr \"y\"\n"), "msgctxt \"6\""},
        {"no entry number", poFile("msgid \"x\"\nmsgstr \"y\"\n"), "msgctxt \"\""},
        {"not a number", poFile("msgctxt \"+1\"\nmsgid \"x\"\nmsgstr \"y\"\n"), "msgctxt \"+1\""},
        {"character the code page lacks", poFile("msgctxt \"1\"\nmsgid \"x\"\nmsgstr \"日\"\n"),
         "entry 1: Code page 1251 cannot hold \"日\" (U+65E5)"},
        {"two texts for one entry", poFile("msgctxt \"1\"\nmsgid \"x\"\nmsgstr \"a\"\n\nmsgctxt \"1\"\nmsgid \"y\"\nmsgstr \"b\"\n"),
         "two messages for entry 1"},
        {"the same message twice", poFile("msgctxt \"1\"\nmsgid \"x\"\nmsgstr \"a\"\n\nmsgctxt \"1\"\nmsgid \"x\"\nmsgstr \"b\"\n"),
         "line 9"},
        {"another charset", "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\nmsgctxt \"1\"\nmsgid \"x\"\nmsgstr \"a\"\n",
         "charset ISO-8859-1"},
        {"plural forms", poFile("msgctxt \"1\"\nmsgid \"x\"\nmsgid_plural \"xs\"\nmsgstr[0] \"a\"\n"), "plural"},
        {"female text without a female table", poFile(good + "msgctxt \"1/female\"\nmsgid \"x\"\nmsgstr \"y\"\n"),
         "\"x.po\" has a female text (msgctxt \"1/female\"), but there is no female table", false},
        {"female entry beyond the table", poFile(good + "msgctxt \"6/female\"\nmsgid \"x\"\nmsgstr \"y\"\n"),
         "msgctxt \"6/female\" is no entry of the female table, which has 6 entries"},
        {"female text of no number", poFile(good + "msgctxt \"/female\"\nmsgid \"x\"\nmsgstr \"y\"\n"),
         "msgctxt \"/female\" is no entry"},
        {"female character the code page lacks", poFile(good + "msgctxt \"1/female\"\nmsgid \"x\"\nmsgstr \"日\"\n"),
         "the female text of entry 1: Code page 1251 cannot hold \"日\""},
        {"two texts for one female text",
         poFile(good + "msgctxt \"1/female\"\nmsgid \"x\"\nmsgstr \"a\"\n\nmsgctxt \"1/female\"\nmsgid \"y\"\nmsgstr \"b\"\n"),
         "two messages for the female text of entry 1 with different texts"},
    };
    for (const Case& c : cases) {
        Exchange exchange;
        // Entry 0's mark is cleared before the snapshot, so a mark that a refused import set on
        // entry 0 would show in textsOf.
        exchange.russian->setPatchMark(0, 0);
        // The female table is loaded from the same bytes as the table, so both are compared
        // against the one snapshot.
        const std::unique_ptr<TalkTable> female = Russian.loaded();
        const std::string before = textsOf(*exchange.russian);
        PoChanges changes;
        const Result imported = readPoChanges(*exchange.russian, c.withFemaleTable ? female.get() : nullptr,
                                              codePage(CodePageId::Windows1251), c.po, "x.po", changes);
        ASSERT_FALSE(imported.ok()) << c.what;
        // The reason only has to contain the fragment, and it is printed in full when it doesn't.
        EXPECT_NE(imported.reason().find(c.reason), std::string::npos) << c.what << ": " << imported.reason();
        EXPECT_EQ(textsOf(*exchange.russian), before) << c.what;
        EXPECT_EQ(textsOf(*female), before) << c.what;
    }
}

TEST(PoImport, TakesTheSameTextTwiceForOneEntry)
{
    Exchange exchange;
    // Two messages for entry 1 with different msgids but the same msgstr agree with each other,
    // unlike the different-text case refused above.
    const std::string po = poFile("msgctxt \"1\"\nmsgid \"x\"\nmsgstr \"a\"\n\nmsgctxt \"1\"\nmsgid \"y\"\nmsgstr \"a\"\n");
    PoChanges changes;
    ASSERT_TRUE(readPoChanges(*exchange.russian, nullptr, codePage(CodePageId::Windows1251), po, "x.po", changes).ok());
    ASSERT_EQ(changes.texts.size(), 1u);
    // Only the first byte is compared, which holds the one-letter text "a".
    EXPECT_EQ(std::string_view(changes.texts[0].TextBytes.data(), 1), "a");
}

TEST(PoImport, SessionReportsAMissingFileAndStaysAtEntry0)
{
    TempFolder folder;
    writeFile(folder / "dialog.tlk", Russian.fileBytes());
    TableSession session(FileSystem::real(), codePage(CodePageId::Windows1251));
    session.setTlkFolder(folder.path() + "/");
    ASSERT_TRUE(session.LoadData().ok());
    session.parseReferenceNumber("2");
    session.showCurrentEntry();
    // The file does not exist, so the import fails before any message is read.
    const Result imported = session.importPo(folder / "missing.po");
    EXPECT_FALSE(imported.ok());
    EXPECT_NE(imported.reason().find("missing.po"), std::string::npos) << imported.reason();
    // Even a failed import returns the shown entry from 2 to 0.
    EXPECT_EQ(session.shownEntry(), 0u);
}

} // namespace
