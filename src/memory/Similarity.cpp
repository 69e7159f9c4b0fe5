#include "memory/Similarity.h"

#include "text/Utf.h"

#include <algorithm>
#include <limits>

namespace tw {

std::u32string codePointsOf(std::string_view utf8)
{
    std::u32string characters;
    characters.reserve(utf8.size());
    for (std::size_t position = 0; position < utf8.size();) {
        const Utf8Sequence sequence = decodeUtf8Sequence(utf8, position);
        if (sequence.length == 0) {
            characters.push_back(static_cast<unsigned char>(utf8[position]));
            ++position;
        } else {
            characters.push_back(sequence.codePoint);
            position += sequence.length;
        }
    }
    return characters;
}

std::size_t mostDistanceFor(int minimum, std::size_t longerLength)
{
    // floor(100 (L − d) / L) ≥ s  ⇔  100 (L − d) ≥ s L  ⇔  d ≤ (100 − s) L / 100.
    const int clamped = std::clamp(minimum, 0, 100);
    return static_cast<std::size_t>(100 - clamped) * longerLength / 100;
}

namespace {

// The distance within a band of `most` diagonals, or most + 1.
std::size_t bandDistance(std::u32string_view one, std::u32string_view other, std::size_t most)
{
    if (one.size() < other.size())
        std::swap(one, other);
    // `one` is the longer now; each row is a character of `other`.
    const std::size_t n = one.size();
    const std::size_t m = other.size();
    if (n - m > most)
        return most + 1;
    if (m == 0)
        return n;
    const std::size_t beyond = most + 1;
    // Kept between calls: a lookup computes hundreds of distances.
    thread_local std::vector<std::size_t> previous, current;
    previous.resize(n + 1);
    current.resize(n + 1);
    for (std::size_t j = 0; j <= n; ++j)
        previous[j] = std::min(j, beyond);
    for (std::size_t i = 1; i <= m; ++i) {
        const std::size_t from = i > most ? i - most : 1;
        const std::size_t to = std::min(n, i + most);
        current[from - 1] = from - 1 == 0 ? std::min(i, beyond) : beyond;
        std::size_t rowBest = current[from - 1];
        for (std::size_t j = from; j <= to; ++j) {
            const std::size_t substitution = previous[j - 1] + (other[i - 1] == one[j - 1] ? 0 : 1);
            const std::size_t deletion = previous[j] + 1;
            const std::size_t insertion = current[j - 1] + 1;
            current[j] = std::min({substitution, deletion, insertion, beyond});
            rowBest = std::min(rowBest, current[j]);
        }
        if (to < n)
            current[to + 1] = beyond;
        if (rowBest > most)
            return beyond;
        std::swap(previous, current);
    }
    return std::min(previous[n], beyond);
}

} // namespace

std::size_t boundedDistance(std::u32string_view one, std::u32string_view other, std::size_t most)
{
    // The band grows from a narrow one, doubling: a near text costs its length times its own
    // distance, not times the bound, which for long texts is far wider.
    const std::size_t lengthGap = one.size() > other.size() ? one.size() - other.size() : other.size() - one.size();
    std::size_t band = std::min(most, std::max<std::size_t>(lengthGap, 16));
    while (true) {
        const std::size_t distance = bandDistance(one, other, band);
        if (distance <= band || band >= most)
            return distance <= most ? distance : most + 1;
        band = std::min(most, band * 2);
    }
}

int similarity(std::u32string_view one, std::u32string_view other)
{
    const std::size_t longer = std::max(one.size(), other.size());
    if (longer == 0)
        return 100;
    const std::size_t distance = boundedDistance(one, other, longer);
    return static_cast<int>(100 * (longer - distance) / longer);
}

int similarityOfUtf8(std::string_view one, std::string_view other)
{
    return similarity(codePointsOf(one), codePointsOf(other));
}

std::vector<DifferingRun> differingRuns(std::u32string_view source, std::u32string_view text)
{
    const std::size_t n = source.size();
    const std::size_t m = text.size();
    // Every alignment of the fewest edits lies within the band of the distance's diagonals, so only
    // that band is kept: a near match of a long text costs its length times the distance.
    const std::size_t band = boundedDistance(source, text, std::max(n, m));
    const std::size_t width = 2 * band + 1;
    constexpr std::uint32_t Outside = UINT32_MAX / 2;
    std::vector<std::uint32_t> cost((n + 1) * width, Outside);
    auto inBand = [&](std::size_t i, std::size_t j) { return j + band >= i && j <= i + band; };
    auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t {
        return inBand(i, j) ? cost[i * width + (j + band - i)] : Outside;
    };
    auto set = [&](std::size_t i, std::size_t j, std::uint32_t value) { cost[i * width + (j + band - i)] = value; };
    for (std::size_t i = 0; i <= n; ++i) {
        const std::size_t from = i > band ? i - band : 0;
        const std::size_t to = std::min(m, i + band);
        for (std::size_t j = from; j <= to; ++j) {
            if (i == 0 || j == 0) {
                set(i, j, static_cast<std::uint32_t>(i + j));
                continue;
            }
            set(i, j, std::min({at(i - 1, j - 1) + (source[i - 1] == text[j - 1] ? 0u : 1u), at(i - 1, j) + 1,
                                at(i, j - 1) + 1}));
        }
    }
    std::vector<bool> differs(n, false);
    for (std::size_t i = n, j = m; i > 0 || j > 0;) {
        // A character the source has over the text first: it keeps a run of them together.
        if (i > 0 && at(i, j) == at(i - 1, j) + 1) {
            differs[--i] = true;
        } else if (i > 0 && j > 0 && source[i - 1] == text[j - 1] && at(i, j) == at(i - 1, j - 1)) {
            --i, --j;
        } else if (i > 0 && j > 0 && at(i, j) == at(i - 1, j - 1) + 1) {
            differs[--i] = true;
            --j;
        } else {
            --j; // a character of the text that the source lacks: nothing of the source to mark
        }
    }
    std::vector<DifferingRun> runs;
    for (std::size_t i = 0; i < n; ++i) {
        if (!differs[i])
            continue;
        if (!runs.empty() && runs.back().begin + runs.back().length == i)
            ++runs.back().length;
        else
            runs.push_back({i, 1});
    }
    return runs;
}

} // namespace tw
