#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tw {

// Finds the positions of a text at which one of the bytes `first` stands and, `distance` bytes on,
// one of the bytes `last`: the candidates of a substring search, tested 16 positions at a time.
// Set up once per search, so that no text pays for preparing it again.
template <std::size_t SetSize>
class BytePairScan {
public:
    static constexpr std::size_t npos = std::string_view::npos;

    BytePairScan(const std::array<unsigned char, SetSize>& first, const std::array<unsigned char, SetSize>& last,
                 std::size_t distance)
        : first_(first), last_(last), distance_(distance)
    {
#if defined(__SSE2__)
        for (std::size_t k = 0; k < SetSize; ++k) {
            firstBlocks_[k] = _mm_set1_epi8(static_cast<char>(first[k]));
            lastBlocks_[k] = _mm_set1_epi8(static_cast<char>(last[k]));
        }
#endif
    }

    // Calls `accept(position)` for each candidate position from `from` below `end`, in order, until
    // it returns true, and gives that position; npos when it accepts none. The text holds at least
    // `end` + distance bytes.
    template <typename Accept>
    std::size_t find(const char* text, std::size_t end, std::size_t from, Accept accept) const
    {
#if defined(__SSE2__)
        if (end >= Block)
            return findInBlocks(text, end, from, accept);
#endif
        for (std::size_t position = from; position < end; ++position)
            if (isCandidate(text, position) && accept(position))
                return position;
        return npos;
    }

private:
    bool isCandidate(const char* text, std::size_t position) const
    {
        bool atFirst = false;
        bool atLast = false;
        for (std::size_t k = 0; k < SetSize; ++k) {
            atFirst = atFirst || static_cast<unsigned char>(text[position]) == first_[k];
            atLast = atLast || static_cast<unsigned char>(text[position + distance_]) == last_[k];
        }
        return atFirst && atLast;
    }

#if defined(__SSE2__)
    static constexpr std::size_t Block = 16;

    static __m128i matchesAny(const char* at, const __m128i (&bytes)[SetSize])
    {
        const __m128i loaded = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        __m128i any = _mm_cmpeq_epi8(loaded, bytes[0]);
        for (std::size_t k = 1; k < SetSize; ++k)
            any = _mm_or_si128(any, _mm_cmpeq_epi8(loaded, bytes[k]));
        return any;
    }

    // One bit for each of the 16 positions from `start` that is a candidate.
    unsigned candidateMask(const char* text, std::size_t start) const
    {
        const __m128i atFirst = matchesAny(text + start, firstBlocks_);
        const __m128i atLast = matchesAny(text + start + distance_, lastBlocks_);
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(atFirst, atLast)));
    }

    // The last block overlaps the one before it rather than reading past the text, and positions
    // already tested are masked out.
    template <typename Accept>
    std::size_t findInBlocks(const char* text, std::size_t end, std::size_t from, Accept accept) const
    {
        std::size_t start = from;
        while (start < end) {
            unsigned mask = 0;
            if (start + Block <= end) {
                mask = candidateMask(text, start);
            } else {
                const std::size_t overlap = start - (end - Block);
                start = end - Block;
                mask = candidateMask(text, start) & (~0u << overlap);
            }
            for (; mask != 0; mask &= mask - 1) {
                const std::size_t position = start + static_cast<std::size_t>(__builtin_ctz(mask));
                if (accept(position))
                    return position;
            }
            start += Block;
        }
        return npos;
    }

    __m128i firstBlocks_[SetSize] {};
    __m128i lastBlocks_[SetSize] {};
#endif

    std::array<unsigned char, SetSize> first_;
    std::array<unsigned char, SetSize> last_;
    std::size_t distance_;
};

} // namespace tw
