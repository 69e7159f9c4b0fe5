/*
 * Recognises the two compressed archive forms by their signatures and inflates either one into a
 * single plain buffer with zlib. The block form holds a stated total followed by blocks, each with
 * its inflated size, its stored size and a zlib stream, which are inflated one after another onto
 * the end of the buffer. The whole form holds a name, then one size pair and one stream. Every
 * stream goes through `inflateStream`, which refuses a stated size that no stream of that length
 * could give.
 */
#include "resources/ArchiveInflation.h"

#include "resources/ResourceBytes.h"

#include <zlib.h>

namespace tw {
namespace {

constexpr std::string_view BlockCompressed = "BIFCV1.0";
constexpr std::string_view WholeCompressed = "BIF V1.0";
// zlib cannot expand a stream by more than about 1032 to 1; a size beyond that is a damaged
// header, and is refused before any memory is taken for it.
constexpr std::uint64_t MostExpansion = 1032;

Result inflateStream(std::string_view stream, std::uint32_t inflatedSize, std::string& plain)
{
    // For example, a 100-byte stream may state at most 103,264 bytes; anything more is refused
    // before the buffer grows.
    if (inflatedSize > stream.size() * MostExpansion + 64)
        return Result::refused("a compressed archive states a size its data cannot have");
    const std::size_t start = plain.size();
    plain.resize(start + inflatedSize);
    uLongf produced = inflatedSize;
    const int status = ::uncompress(reinterpret_cast<Bytef*>(plain.data() + start), &produced,
                                    reinterpret_cast<const Bytef*>(stream.data()), static_cast<uLong>(stream.size()));
    if (status == Z_MEM_ERROR)
        return Result::outOfMemory("There is not enough memory to inflate a compressed archive.");
    // A stream that inflates to fewer bytes than stated is refused too, rather than kept short.
    if (status != Z_OK || produced != inflatedSize)
        return Result::refused("a compressed archive holds a bad zlib stream");
    return Result::success();
}

Result inflateBlocks(ResourceBytes& bytes, std::string& plain)
{
    const std::uint32_t total = bytes.u32(0x08);
    std::uint64_t at = 0x0C;
    while (plain.size() < total) {
        const std::uint32_t blockSize = bytes.u32(at);
        const std::uint32_t storedSize = bytes.u32(at + 4);
        const std::string_view stream = bytes.slice(at + 8, storedSize);
        if (bytes.cutShort())
            return Result::refused("a compressed archive is cut short");
        // The blocks must add up to the total exactly: a block that would pass it is refused, and
        // the loop ends once the total is reached.
        if (blockSize > total - plain.size())
            return Result::refused("a compressed archive's blocks give more than its stated size");
        TW_TRY(inflateStream(stream, blockSize, plain));
        at += 8 + std::uint64_t(storedSize);
    }
    return Result::success();
}

Result inflateWhole(ResourceBytes& bytes, std::string& plain)
{
    // The field at 0x08 is the length of the name that follows the header, so the sizes lie just
    // after the name.
    const std::uint64_t afterName = 0x0C + std::uint64_t(bytes.u32(0x08));
    const std::uint32_t inflatedSize = bytes.u32(afterName);
    const std::uint32_t storedSize = bytes.u32(afterName + 4);
    const std::string_view stream = bytes.slice(afterName + 8, storedSize);
    if (bytes.cutShort())
        return Result::refused("a compressed archive is cut short");
    return inflateStream(stream, inflatedSize, plain);
}

} // namespace

bool isCompressedArchive(std::string_view firstBytes)
{
    return firstBytes.starts_with(BlockCompressed) || firstBytes.starts_with(WholeCompressed);
}

Result inflateArchive(std::string_view fileBytes, std::string& plain)
{
    plain.clear();
    ResourceBytes bytes(fileBytes);
    if (bytes.startsWith(BlockCompressed))
        return inflateBlocks(bytes, plain);
    if (bytes.startsWith(WholeCompressed))
        return inflateWhole(bytes, plain);
    return Result::refused("not a compressed archive");
}

} // namespace tw
