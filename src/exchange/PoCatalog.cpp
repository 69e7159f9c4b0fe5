/*
 * Converts between lists of PoMessage and PO file bytes with gettext's libgettextpo. That library
 * reads and writes only by file name, so MemoryFile holds the bytes in an anonymous memfd and
 * hands out its /proc/self/fd path. Library errors arrive through the Handler callbacks, which
 * record the first non-warning message into the string that the live ErrorCollector points
 * firstError at. An ErrorCollector must therefore exist across each library read or write. Parsing
 * skips the header and obsolete entries, and refuses charsets other than UTF-8 and messages with
 * plural forms.
 */
#include "exchange/PoCatalog.h"

#include "base/AsciiCase.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <gettext-po.h>
#include <memory>
#include <sys/mman.h>
#include <unistd.h>

namespace tw {
namespace {

// gettext's library reads and writes PO files only by name: the bytes pass through a file that
// lives in memory, so that the file system the caller chose stays the only one touched.
class MemoryFile {
public:
    // MFD_CLOEXEC keeps the descriptor out of programs started by exec. On failure descriptor_ is
    // -1, which check() reports and callers must test before any other use.
    MemoryFile() : descriptor_(::memfd_create("talkwarden-po", MFD_CLOEXEC)) {}
    ~MemoryFile()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    Result check() const
    {
        return descriptor_ >= 0 ? Result::success()
                                : Result::systemFailure(errno, std::string("Cannot make a file in memory: ") + std::strerror(errno));
    }
    // The path reopens the same memory file through /proc, which exists on Linux.
    std::string name() const { return "/proc/self/fd/" + std::to_string(descriptor_); }

    Result put(std::string_view bytes)
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            // pwrite writes at an explicit offset, so the descriptor's file position does not
            // matter. Short writes loop, and a return of zero counts as failure instead of looping
            // forever.
            const ssize_t written = ::pwrite(descriptor_, bytes.data() + done, bytes.size() - done, off_t(done));
            if (written <= 0)
                return Result::systemFailure(errno, std::string("Cannot write a file in memory: ") + std::strerror(errno));
            done += std::size_t(written);
        }
        return Result::success();
    }

    Result take(std::string& bytes) const
    {
        bytes.clear();
        char buffer[65536];
        for (off_t at = 0;;) {
            // Reading starts at offset 0 whatever position the library left behind, and stops when
            // pread returns 0 at the end of the file.
            const ssize_t got = ::pread(descriptor_, buffer, sizeof buffer, at);
            if (got < 0)
                return Result::systemFailure(errno, std::string("Cannot read a file in memory: ") + std::strerror(errno));
            if (got == 0)
                return Result::success();
            bytes.append(buffer, std::size_t(got));
            at += got;
        }
    }

private:
    int descriptor_;
};

// The library reports through plain functions without a context; the one being run collects the
// first error here (one thread at a time runs PO work, as the library itself expects).
thread_local std::string* firstError = nullptr;

std::string lineText(std::size_t line)
{
    // size_t(-1) means the library knows no line, and then the message gets no prefix.
    return line == std::size_t(-1) ? std::string() : "line " + std::to_string(line) + ": ";
}

void keepError(int severity, std::size_t line, const char* message)
{
    // Warnings are ignored, nothing is kept while no collector is live, and once an error is
    // stored later ones are dropped.
    if (severity == PO_SEVERITY_WARNING || !firstError || !firstError->empty())
        return;
    *firstError = lineText(line) + (message ? message : "error");
}

void onError(int severity, po_message_t, const char*, std::size_t line, std::size_t, int, const char* message)
{
    keepError(severity, line, message);
}

void onTwoPlaceError(int severity, po_message_t, const char*, std::size_t line, std::size_t, int, const char* message,
                     po_message_t, const char*, std::size_t firstLine, std::size_t, int, const char*)
{
    std::string text = message ? message : "error";
    if (firstLine != std::size_t(-1) && firstLine != 0)
        text += " (first at line " + std::to_string(firstLine) + ")";
    keepError(severity, line, text.c_str());
}

// The first callback handles errors at one place, the second errors that refer to two places.
const po_xerror_handler Handler {onError, onTwoPlaceError};

// Collects the library's first error while it lives.
class ErrorCollector {
public:
    // The constructor points firstError at this collector's string and the destructor clears it,
    // so a nested collector would leave the outer one detached once it ends.
    ErrorCollector() { firstError = &error_; }
    ~ErrorCollector() { firstError = nullptr; }
    ErrorCollector(const ErrorCollector&) = delete;
    ErrorCollector& operator=(const ErrorCollector&) = delete;
    const std::string& error() const { return error_; }

private:
    std::string error_;
};

struct PoFileFree {
    // The deleters free the library handles on every return path.
    void operator()(po_file_t file) const { po_file_free(file); }
};
using PoFile = std::unique_ptr<std::remove_pointer_t<po_file_t>, PoFileFree>;

struct PoIteratorFree {
    void operator()(po_message_iterator_t iterator) const { po_message_iterator_free(iterator); }
};
using PoIterator = std::unique_ptr<std::remove_pointer_t<po_message_iterator_t>, PoIteratorFree>;

// The header's msgstr declares UTF-8, the charset parsePoCatalog accepts on the way back.
constexpr const char* Header = "Content-Type: text/plain; charset=UTF-8\nContent-Transfer-Encoding: 8bit\n";

po_message_t makeMessage(const PoMessage& message)
{
    po_message_t made = po_message_create();
    // hasContext is kept apart from context, so an empty msgctxt stays distinct from having none.
    if (message.hasContext)
        po_message_set_msgctxt(made, message.context.c_str());
    po_message_set_msgid(made, message.source.c_str());
    po_message_set_msgstr(made, message.translation.c_str());
    if (!message.extractedComment.empty())
        po_message_set_extracted_comments(made, message.extractedComment.c_str());
    po_message_set_fuzzy(made, message.fuzzy);
    return made;
}

// The charset that the header's Content-Type names; empty when it names none.
std::string headerCharset(po_file_t file)
{
    // Both come as copies that the caller frees.
    const std::unique_ptr<char, decltype(&std::free)> header(const_cast<char*>(po_file_domain_header(file, nullptr)),
                                                             &std::free);
    // A file with no header, or no Content-Type field, yields an empty charset, which
    // parsePoCatalog accepts.
    if (!header)
        return {};
    const std::unique_ptr<char, decltype(&std::free)> type(po_header_field(header.get(), "Content-Type"), &std::free);
    if (!type)
        return {};
    const std::string_view value(type.get());
    const std::size_t at = value.find("charset=");
    if (at == std::string_view::npos)
        return {};
    // 8 skips "charset=", and the value ends at a space, semicolon or tab, so "text/plain;
    // charset=UTF-8" gives "UTF-8".
    const std::string_view rest = value.substr(at + 8);
    return std::string(rest.substr(0, rest.find_first_of(" ;\t")));
}

bool isUtf8Name(std::string_view charset)
{
    // Both spellings are accepted, in any ASCII case.
    return equalsIgnoringAsciiCase(charset, "utf-8") || equalsIgnoringAsciiCase(charset, "utf8");
}

PoMessage takeMessage(po_message_t message)
{
    PoMessage taken;
    const char* context = po_message_msgctxt(message);
    // A missing context leaves hasContext false and context empty.
    taken.hasContext = context != nullptr;
    taken.context = context ? context : "";
    taken.source = po_message_msgid(message);
    taken.translation = po_message_msgstr(message);
    taken.extractedComment = po_message_extracted_comments(message);
    taken.fuzzy = po_message_is_fuzzy(message) != 0;
    return taken;
}

Result takeMessages(po_file_t file, const std::string& where, std::vector<PoMessage>& messages)
{
    const PoIterator iterator(po_message_iterator(file, nullptr));
    while (po_message_t message = po_next_message(iterator.get())) {
        // The header entry is the one with no context and an empty msgid; it is skipped along with
        // obsolete entries.
        const bool header = po_message_msgctxt(message) == nullptr && *po_message_msgid(message) == '\0';
        if (header || po_message_is_obsolete(message))
            continue;
        // One plural message refuses the whole file, though messages taken before it stay in
        // messages.
        if (po_message_msgid_plural(message))
            return Result::refused("\"" + where + "\" has a message with plural forms (msgid \"" +
                                   po_message_msgid(message) + "\"), which a talk table has no place for.");
        messages.push_back(takeMessage(message));
    }
    return Result::success();
}

} // namespace

Result formatPoCatalog(const std::vector<PoMessage>& messages, std::string& bytes)
{
    MemoryFile out;
    TW_TRY(out.check());
    // A new catalog gets the UTF-8 header first, followed by the messages in their given order.
    const PoFile file(po_file_create());
    {
        const PoIterator iterator(po_message_iterator(file.get(), nullptr));
        po_message_t header = po_message_create();
        po_message_set_msgid(header, "");
        po_message_set_msgstr(header, Header);
        po_message_insert(iterator.get(), header);
        for (const PoMessage& message : messages)
            po_message_insert(iterator.get(), makeMessage(message));
    }
    // The collector is created just before the write, so it records only the write's errors.
    const ErrorCollector errors;
    const bool written = po_file_write(file.get(), out.name().c_str(), &Handler) != nullptr;
    // A write that returns a result but reported an error is still refused.
    if (!written || !errors.error().empty())
        return Result::refused("Cannot write the PO file: " + errors.error());
    // The bytes are read back from the memory file that the library wrote.
    return out.take(bytes);
}

Result parsePoCatalog(std::string_view bytes, const std::string& where, std::vector<PoMessage>& messages)
{
    MemoryFile in;
    TW_TRY(in.check());
    TW_TRY(in.put(bytes));
    const ErrorCollector errors;
    const PoFile file(po_file_read(in.name().c_str(), &Handler));
    // Like the write, a read that returns a file but reported an error is refused.
    if (!file || !errors.error().empty())
        return Result::refused("\"" + where + "\" is not a PO file that can be read: " + errors.error());
    const std::string charset = headerCharset(file.get());
    // Only a named charset that is not UTF-8 refuses the file; a missing charset passes.
    if (!charset.empty() && !isUtf8Name(charset))
        return Result::refused("\"" + where + "\" is in the charset " + charset + "; only UTF-8 is read.");
    // takeMessages appends to messages and never clears it first.
    return takeMessages(file.get(), where, messages);
}

} // namespace tw
