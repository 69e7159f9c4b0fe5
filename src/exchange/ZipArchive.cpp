/*
 * Reads zip members from bytes already in memory by handing minizip a table of stream callbacks
 * over a MemoryStream instead of a file. open builds the Archive that owns both the stream and
 * minizip's handle. read locates a member by name and checks its stated size against a limit. It
 * then inflates the member whole and checks it against that size and, on close, against its
 * checksum. The write callback moves no bytes.
 */
#include "exchange/ZipArchive.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace tw {
namespace {

// A member larger than this is not read: a workbook of a table never comes near it, and an
// archive that claims more would only exhaust memory.
constexpr std::uint64_t LargestMember = std::uint64_t(1) << 31;

// The bytes that minizip reads through the functions below.
struct MemoryStream {
    // The archive's bytes, which the caller keeps alive, and the offset that minizip reads next.
    // seekStream and readStream keep the offset within the bytes.
    std::string_view bytes;
    std::uint64_t position = 0;
};

// The opaque pointer in the function table is the MemoryStream, so returning it makes the stream
// that every later callback receives. The name and mode are ignored.
voidpf ZCALLBACK openStream(voidpf opaque, const void*, int)
{
    return opaque;
}

uLong ZCALLBACK readStream(voidpf, voidpf stream, void* buffer, uLong size)
{
    auto* memory = static_cast<MemoryStream*>(stream);
    // The bytes left after position, clamped so that a position at the end gives a count of 0.
    const std::uint64_t left = memory->bytes.size() - std::min<std::uint64_t>(memory->position, memory->bytes.size());
    const uLong count = uLong(std::min<std::uint64_t>(size, left));
    std::memcpy(buffer, memory->bytes.data() + memory->position, count);
    memory->position += count;
    return count;
}

uLong ZCALLBACK writeStream(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK tellStream(voidpf, voidpf stream)
{
    return static_cast<MemoryStream*>(stream)->position;
}

long ZCALLBACK seekStream(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* memory = static_cast<MemoryStream*>(stream);
    // Example with 100 bytes: SEEK_END with offset 0 gives 100 and offset 1 is refused. From
    // position 40, SEEK_CUR allows offsets up to 60. ZPOS64_T is unsigned, so offsets only point
    // forward.
    const std::uint64_t base = origin == ZLIB_FILEFUNC_SEEK_CUR   ? memory->position
                               : origin == ZLIB_FILEFUNC_SEEK_END ? memory->bytes.size()
                                                                  : 0;
    if (offset > memory->bytes.size() - std::min<std::uint64_t>(base, memory->bytes.size()))
        return -1;
    memory->position = base + offset;
    return 0;
}

int ZCALLBACK closeStream(voidpf, voidpf)
{
    return 0;
}

int ZCALLBACK streamError(voidpf, voidpf)
{
    return 0;
}

} // namespace

// Kept on the heap by ZipArchive so that the stream's address, given to minizip, stays fixed. The
// destructor closes minizip's handle while the stream it reads still exists.
struct ZipArchive::Archive {
    MemoryStream stream;
    unzFile file = nullptr;
    ~Archive()
    {
        if (file)
            unzClose(file);
    }
};

ZipArchive::ZipArchive() = default;
ZipArchive::~ZipArchive() = default;

Result ZipArchive::open(std::string_view bytes, const std::string& where)
{
    where_ = where;
    // A second open replaces the Archive, which closes the earlier minizip handle. read relies on
    // open having succeeded first.
    archive_ = std::make_unique<Archive>();
    archive_->stream.bytes = bytes;
    zlib_filefunc64_def functions {openStream, readStream, writeStream, tellStream, seekStream,
                                   closeStream, streamError, &archive_->stream};
    archive_->file = unzOpen2_64("memory", &functions);
    if (!archive_->file)
        return Result::refused("\"" + where + "\" is no XLSX workbook: it is not a zip archive.");
    return Result::success();
}

Result ZipArchive::read(const std::string& name, std::string& contents, bool& found)
{
    unzFile file = archive_->file;
    // 2: the case of the name is ignored, as the parts of a workbook ask.
    found = unzLocateFile(file, name.c_str(), 2) == UNZ_OK;
    if (!found)
        return Result::success();
    const Result broken = Result::refused("\"" + where_ + "\": the part " + name + " of the workbook does not read.");
    unz_file_info64 information {};
    if (unzGetCurrentFileInfo64(file, &information, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return broken;
    // Checked before the resize, so a stated size above 2 GiB is refused without trying to
    // allocate it.
    if (information.uncompressed_size > LargestMember)
        return Result::refused("\"" + where_ + "\": the part " + name + " of the workbook is too large to read.");
    if (unzOpenCurrentFile(file) != UNZ_OK)
        return broken;
    std::string read;
    // A size under the limit can still exceed free memory. The member is closed before that is
    // reported.
    try {
        read.resize(std::size_t(information.uncompressed_size));
    } catch (const std::bad_alloc&) {
        unzCloseCurrentFile(file);
        return Result::outOfMemory("There is not enough memory to read \"" + where_ + "\".");
    }
    std::size_t done = 0;
    // Reads up to 1 MiB at a time until the buffer is full, then asks for one more byte into
    // extra. Example: a member stated as 10 bytes but holding 12 puts its eleventh byte in extra,
    // so it is broken. A read of 0 ends the loop.
    for (;;) {
        char extra = 0;
        // One byte beyond the size the archive states finds a member longer than it says.
        const unsigned count = unsigned(std::min<std::size_t>(read.size() - done, 1u << 20));
        const int got = count > 0 ? unzReadCurrentFile(file, read.data() + done, count)
                                  : unzReadCurrentFile(file, &extra, 1);
        if (got < 0 || (count == 0 && got > 0)) {
            unzCloseCurrentFile(file);
            return broken;
        }
        if (got == 0)
            break;
        done += std::size_t(got);
    }
    // The checksum is compared when the member is closed.
    if (unzCloseCurrentFile(file) != UNZ_OK || done != read.size())
        return broken;
    contents = std::move(read);
    return Result::success();
}

} // namespace tw
