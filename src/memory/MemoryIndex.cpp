#include "memory/MemoryIndex.h"

#include "memory/Similarity.h"

#include <algorithm>
#include <array>

namespace tw {
namespace {

// How many postings a lookup reads at most, beyond the rarest word's: the commonest words say
// little about which source is nearest, and reading them would make a lookup scan.
constexpr std::size_t PostingBudget = 600000;
// How many sources that share the most words have their similarity computed.
constexpr std::size_t CandidateCount = 200;

bool isIdeographic(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool isWordCharacter(char32_t c)
{
    if (c < 0x80)
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    // No-break space, general punctuation and typographic quotes separate words.
    return c != 0xA0 && !(c >= 0x2000 && c <= 0x206F) && c != 0xAB && c != 0xBB && c != 0xBF && c != 0xA1;
}

std::uint64_t mixed(std::uint64_t hash, char32_t c)
{
    hash ^= c;
    return hash * 0x100000001b3ULL;
}

// The hashes of the distinct words of a text and of its pairs of neighbouring words: a game's lines
// share most of their words, far fewer of their word pairs.
std::vector<std::uint64_t> tokensOf(std::u32string_view text)
{
    std::vector<std::uint64_t> tokens;
    constexpr std::uint64_t Start = 0xcbf29ce484222325ULL;
    std::uint64_t word = Start;
    std::uint64_t previousWord = 0;
    bool inWord = false;
    const auto endWord = [&] {
        tokens.push_back(word);
        if (previousWord != 0)
            tokens.push_back(mixed(previousWord ^ 2, static_cast<char32_t>(word)) ^ (word >> 32));
        previousWord = word;
        inWord = false;
        word = Start;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (isIdeographic(c)) {
            if (inWord)
                endWord();
            const bool nextIdeographic = i + 1 < text.size() && isIdeographic(text[i + 1]);
            const bool previousIdeographic = i > 0 && isIdeographic(text[i - 1]);
            if (nextIdeographic)
                tokens.push_back(mixed(mixed(Start ^ 1, c), text[i + 1]));
            else if (!previousIdeographic)
                tokens.push_back(mixed(Start ^ 1, c));
        } else if (isWordCharacter(c)) {
            word = mixed(word, c < 0x80 && c >= 'A' && c <= 'Z' ? c + 32 : c);
            inWord = true;
        } else if (inWord) {
            endWord();
        }
    }
    if (inWord)
        endWord();
    std::sort(tokens.begin(), tokens.end());
    tokens.erase(std::unique(tokens.begin(), tokens.end()), tokens.end());
    return tokens;
}

// Keeps the best `count` matches, best first, of equal similarity the lower source first.
class BestMatches {
public:
    BestMatches(std::size_t count, int minimum) : count_(count), minimum_(minimum) {}

    // The similarity a source must reach to be kept now.
    int needed() const { return matches_.size() < count_ ? minimum_ : matches_.back().similarity; }
    void offer(SourceMatch match)
    {
        if (count_ == 0 || match.similarity < needed())
            return;
        const auto place = std::find_if(matches_.begin(), matches_.end(), [&](const SourceMatch& kept) {
            return match.similarity > kept.similarity ||
                   (match.similarity == kept.similarity && match.sourceId < kept.sourceId);
        });
        matches_.insert(place, match);
        if (matches_.size() > count_)
            matches_.pop_back();
    }
    std::vector<SourceMatch> take() { return std::move(matches_); }

private:
    std::size_t count_;
    int minimum_;
    std::vector<SourceMatch> matches_;
};

// How often each character occurs in a text, characters taken modulo the buckets: two texts whose
// counts differ by d in all need at least d / 2 edits and at least the larger one-sided difference,
// which rules most candidates out before their distance is computed.
class CharacterCounts {
public:
    static constexpr std::size_t Buckets = 128;
    explicit CharacterCounts(std::u32string_view text)
    {
        for (char32_t c : text)
            ++counts_[c % Buckets];
    }
    // A lower bound of the edit distance between the texts.
    std::size_t leastDistanceTo(std::u32string_view other) const
    {
        std::array<std::int32_t, Buckets> difference = counts_;
        for (char32_t c : other)
            --difference[c % Buckets];
        std::size_t more = 0, fewer = 0;
        for (std::int32_t d : difference)
            (d > 0 ? more : fewer) += static_cast<std::size_t>(d > 0 ? d : -d);
        return std::max(more, fewer);
    }

private:
    std::array<std::int32_t, Buckets> counts_ {};
};

void offerSimilarity(BestMatches& best, std::uint32_t sourceId, std::u32string_view query, const CharacterCounts& counts,
                     std::u32string_view source)
{
    const std::size_t longer = std::max(query.size(), source.size());
    if (longer == 0) {
        best.offer({sourceId, 100});
        return;
    }
    const std::size_t most = mostDistanceFor(best.needed(), longer);
    if (longer - std::min(query.size(), source.size()) > most || counts.leastDistanceTo(source) > most)
        return;
    const std::size_t distance = boundedDistance(query, source, most);
    if (distance <= most)
        best.offer({sourceId, static_cast<int>(100 * (longer - distance) / longer)});
}

} // namespace

void MemoryIndex::build(std::size_t count, const SourceText& text)
{
    lengths_.assign(count, 0);
    tokenCounts_.assign(count, 0);
    tokenIds_.clear();
    std::vector<std::uint32_t> tokenCounts;
    std::vector<std::uint32_t> sourceTokens; // each source's token ids, back to back
    std::vector<std::uint64_t> sourceStarts(count + 1, 0);
    for (std::uint32_t s = 0; s < count; ++s) {
        const std::u32string characters = codePointsOf(text(s));
        lengths_[s] = static_cast<std::uint32_t>(characters.size());
        for (std::uint64_t token : tokensOf(characters)) {
            const auto [found, added] = tokenIds_.try_emplace(token, static_cast<std::uint32_t>(tokenCounts.size()));
            if (added)
                tokenCounts.push_back(0);
            ++tokenCounts[found->second];
            sourceTokens.push_back(found->second);
        }
        sourceStarts[s + 1] = sourceTokens.size();
        tokenCounts_[s] = static_cast<std::uint16_t>(std::min<std::uint64_t>(sourceStarts[s + 1] - sourceStarts[s], UINT16_MAX));
    }
    postingStarts_.assign(tokenCounts.size() + 1, 0);
    for (std::size_t t = 0; t < tokenCounts.size(); ++t)
        postingStarts_[t + 1] = postingStarts_[t] + tokenCounts[t];
    postings_.resize(sourceTokens.size());
    std::vector<std::uint32_t> next(postingStarts_.begin(), postingStarts_.end() - 1);
    for (std::uint32_t s = 0; s < count; ++s)
        for (std::uint64_t i = sourceStarts[s]; i < sourceStarts[s + 1]; ++i)
            postings_[next[sourceTokens[i]]++] = s;
}

bool MemoryIndex::lengthCanMatch(std::size_t length, std::size_t queryLength, int minimum)
{
    const std::size_t longer = std::max(length, queryLength);
    const std::size_t difference = longer - std::min(length, queryLength);
    return difference <= mostDistanceFor(minimum, longer);
}

std::vector<std::uint32_t> MemoryIndex::candidates(std::u32string_view query, int minimum) const
{
    std::vector<std::uint32_t> postingLists;
    for (std::uint64_t token : tokensOf(query)) {
        const auto found = tokenIds_.find(token);
        if (found != tokenIds_.end())
            postingLists.push_back(found->second);
    }
    std::vector<std::uint32_t> found;
    if (postingLists.empty()) {
        // A query without words (punctuation alone) is compared with every source of a fitting length.
        for (std::uint32_t s = 0; s < lengths_.size(); ++s)
            if (lengthCanMatch(lengths_[s], query.size(), minimum))
                found.push_back(s);
        return found;
    }
    auto listSize = [this](std::uint32_t token) { return postingStarts_[token + 1] - postingStarts_[token]; };
    std::sort(postingLists.begin(), postingLists.end(),
              [&](std::uint32_t a, std::uint32_t b) { return listSize(a) < listSize(b); });
    std::vector<std::uint16_t> shared(lengths_.size(), 0);
    std::size_t read = 0;
    for (std::size_t i = 0; i < postingLists.size(); ++i) {
        const std::uint32_t token = postingLists[i];
        if (i > 0 && read + listSize(token) > PostingBudget)
            break;
        read += listSize(token);
        for (std::uint32_t p = postingStarts_[token]; p < postingStarts_[token + 1]; ++p) {
            const std::uint32_t s = postings_[p];
            if (shared[s] == 0 && lengthCanMatch(lengths_[s], query.size(), minimum))
                found.push_back(s);
            if (shared[s] < UINT16_MAX)
                ++shared[s];
        }
    }
    // The likeliest first: the most words shared for the words both have (Jaccard's index), so that
    // the bound of the best kept rules out more of the rest.
    const double queryTokens = static_cast<double>(postingLists.size());
    std::vector<std::pair<double, std::uint32_t>> ranked;
    ranked.reserve(found.size());
    for (std::uint32_t s : found)
        ranked.emplace_back(-shared[s] / (queryTokens + tokenCounts_[s] - shared[s]), s);
    if (ranked.size() > CandidateCount) {
        std::nth_element(ranked.begin(), ranked.begin() + CandidateCount, ranked.end());
        ranked.resize(CandidateCount);
    }
    std::sort(ranked.begin(), ranked.end());
    found.clear();
    for (const auto& [score, s] : ranked)
        found.push_back(s);
    return found;
}

std::vector<SourceMatch> MemoryIndex::lookup(std::string_view query, std::size_t count, int minimum,
                                             const SourceText& text) const
{
    const std::u32string characters = codePointsOf(query);
    const CharacterCounts counts(characters);
    BestMatches best(count, minimum);
    for (std::uint32_t s : candidates(characters, minimum))
        offerSimilarity(best, s, characters, counts, codePointsOf(text(s)));
    return best.take();
}

std::vector<SourceMatch> MemoryIndex::scanAll(std::string_view query, std::size_t count, int minimum,
                                              const SourceText& text) const
{
    const std::u32string characters = codePointsOf(query);
    const CharacterCounts counts(characters);
    BestMatches best(count, minimum);
    for (std::uint32_t s = 0; s < lengths_.size(); ++s)
        if (lengthCanMatch(lengths_[s], characters.size(), minimum))
            offerSimilarity(best, s, characters, counts, codePointsOf(text(s)));
    return best.take();
}

} // namespace tw
