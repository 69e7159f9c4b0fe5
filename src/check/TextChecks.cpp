/*
 * Checks one entry's text, mostly against its reference table's text, and appends what it finds as
 * `Finding` records tagged with the entry number. `checkEntryTexts` builds an `EntryChecker`,
 * which scans the text's tokens and tags once in its constructor so that the markup and unclosed
 * checks share one scan. The comparisons with the reference run first, in a fixed order, and only
 * when a reference exists; the unclosed and spelling checks follow. Every check reports through
 * `add`, so the findings come out in the order the checks run.
 */
#include "check/TextChecks.h"

#include "check/Markup.h"
#include "check/SpellingWords.h"
#include "text/CodePage.h"

#include <algorithm>
#include <string>

namespace tw {
namespace {

// Only these four characters count as edge spacing; a no-break space or any other Unicode space is
// left as part of the text.
bool isEdgeSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// The spaces and line breaks at one edge of a text, a CR LF pair read as one LF.
std::u16string edgeOf(std::u16string_view text, bool atStart)
{
    // Counts the run from the chosen edge. A text made only of spaces has its whole length as both
    // edges.
    std::size_t length = 0;
    while (length < text.size() && isEdgeSpace(atStart ? text[length] : text[text.size() - 1 - length]))
        ++length;
    const std::u16string_view edge = atStart ? text.substr(0, length) : text.substr(text.size() - length);
    std::u16string normal;
    // Drops a CR only when an LF follows it inside the edge, so "\r\n " becomes "\n ". A lone CR
    // is kept, so a trailing "\r" still differs from a trailing "\n".
    for (std::size_t i = 0; i < edge.size(); ++i)
        if (!(edge[i] == u'\r' && i + 1 < edge.size() && edge[i + 1] == u'\n'))
            normal.push_back(edge[i]);
    return normal;
}

// CR LF, a lone LF and a lone CR are one line break each.
std::uint32_t lineBreaksIn(std::u16string_view text)
{
    std::uint32_t breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')))
            ++breaks;
    return breaks;
}

class EntryChecker {
public:
    EntryChecker(const EntryTexts& texts, std::vector<Finding>& findings)
        : texts_(texts), findings_(findings), tokens_(scanMarkup(texts.text, TokenBrackets)),
          tags_(scanMarkup(texts.text, TagBrackets))
    {
    }

    // The tokens or tags of the text against the reference's, each as often as it appears there.
    void compareMarkup(Check check, Brackets brackets)
    {
        // Both lists are copies of views into the texts, so sorting them leaves the cached scan
        // untouched.
        std::vector<std::u16string_view> own = scanOf(brackets).pairs;
        std::vector<std::u16string_view> reference = scanMarkup(*texts_.reference, brackets).pairs;
        std::sort(own.begin(), own.end());
        std::sort(reference.begin(), reference.end());
        auto a = own.begin();
        auto b = reference.begin();
        // A merge walk over the two sorted lists. Each round takes the smallest subject still left
        // on either side and counts its run on both sides. Example: own {a,a,b} and reference
        // {a,c} give a: 2 against 1 (CountDiffers), b: 1 against 0 (Extra), c: 0 against 1
        // (Missing).
        while (a != own.end() || b != reference.end()) {
            const std::u16string_view subject = a == own.end() ? *b : b == reference.end() ? *a : std::min(*a, *b);
            // Both ranges are sorted and `subject` is no greater than either front, so
            // `upper_bound` gives the length of the run, which is 0 on the side that lacks the
            // subject.
            const auto ownCount = static_cast<std::uint32_t>(std::upper_bound(a, own.end(), subject) - a);
            const auto referenceCount = static_cast<std::uint32_t>(std::upper_bound(b, reference.end(), subject) - b);
            a += ownCount;
            b += referenceCount;
            if (ownCount == referenceCount)
                continue;
            const FindingKind kind = ownCount == 0         ? FindingKind::Missing
                                     : referenceCount == 0 ? FindingKind::Extra
                                                           : FindingKind::CountDiffers;
            add(check, kind, utf16ToUtf8(subject), ownCount, referenceCount);
        }
    }

    void compareLineBreaks()
    {
        const std::uint32_t own = lineBreaksIn(texts_.text);
        const std::uint32_t reference = lineBreaksIn(*texts_.reference);
        if (own != reference)
            add(Check::LineBreaks, FindingKind::LineBreaks, {}, own, reference);
    }

    void compareEdges()
    {
        if (edgeOf(texts_.text, true) != edgeOf(*texts_.reference, true))
            add(Check::EdgeSpaces, FindingKind::LeadingSpaces);
        if (edgeOf(texts_.text, false) != edgeOf(*texts_.reference, false))
            add(Check::EdgeSpaces, FindingKind::TrailingSpaces);
    }

    void compareDoubleSpaces()
    {
        constexpr std::u16string_view twoSpaces = u"  ";
        // Reported only when the reference has no double space anywhere; the number of double
        // spaces on each side is not compared.
        if (texts_.text.find(twoSpaces) != std::u16string_view::npos &&
            texts_.reference->find(twoSpaces) == std::u16string_view::npos)
            add(Check::DoubleSpace, FindingKind::DoubleSpace);
    }

    void compareEmptiness()
    {
        // An empty text whose reference is also empty is no finding.
        if (texts_.text.empty() && !texts_.reference->empty())
            add(Check::Empty, FindingKind::Empty);
    }

    void findUnclosed()
    {
        // At most one finding per bracket kind. Its subject is the opening bracket character and
        // its count is how many were left unclosed.
        for (const Brackets brackets : {TokenBrackets, TagBrackets}) {
            const std::size_t unclosed = scanOf(brackets).unclosed;
            if (unclosed > 0)
                add(Check::Unclosed, FindingKind::Unclosed, utf16ToUtf8(std::u16string_view(&brackets.open, 1)),
                    static_cast<std::uint32_t>(unclosed));
        }
    }

    // Each unknown word once, in the order of the text.
    void findUnknownWords(Spelling& spelling)
    {
        std::vector<std::u16string_view> unknown;
        for (const WordSpan& span : spellingWords(texts_.text)) {
            const std::u16string_view word = texts_.text.substr(span.position, span.length);
            // A word already listed is not looked up again, and the list keeps the order in which
            // words first appear.
            if (std::find(unknown.begin(), unknown.end(), word) == unknown.end() && !spelling.knows(word))
                unknown.push_back(word);
        }
        for (std::u16string_view word : unknown)
            add(Check::Spelling, FindingKind::UnknownWord, utf16ToUtf8(word));
    }

private:
    // The text's tokens or tags, read once for every check that needs them.
    const MarkupScan& scanOf(Brackets brackets) const
    {
        // The choice rests only on the opening character: any brackets whose opening differs from
        // TokenBrackets' get the tag scan.
        return brackets.open == TokenBrackets.open ? tokens_ : tags_;
    }

    void add(Check check, FindingKind kind, std::string subject = {}, std::uint32_t count = 0,
             std::uint32_t referenceCount = 0)
    {
        findings_.push_back({texts_.entry, check, kind, std::move(subject), count, referenceCount});
    }

    // Held by reference: a checker must not outlive the entry texts or the findings vector it
    // appends to.
    const EntryTexts& texts_;
    std::vector<Finding>& findings_;
    const MarkupScan tokens_;
    const MarkupScan tags_;
};

} // namespace

void checkEntryTexts(const EntryTexts& texts, CheckSet checks, Spelling* spelling, std::vector<Finding>& findings)
{
    EntryChecker checker(texts, findings);
    // The comparisons dereference the reference text, so this guard is what keeps them from
    // running without one.
    if (texts.reference) {
        if (checks.has(Check::Tokens))
            checker.compareMarkup(Check::Tokens, TokenBrackets);
        if (checks.has(Check::Tags))
            checker.compareMarkup(Check::Tags, TagBrackets);
        if (checks.has(Check::LineBreaks))
            checker.compareLineBreaks();
        if (checks.has(Check::EdgeSpaces))
            checker.compareEdges();
        if (checks.has(Check::DoubleSpace))
            checker.compareDoubleSpaces();
        if (checks.has(Check::Empty))
            checker.compareEmptiness();
    }
    if (checks.has(Check::Unclosed))
        checker.findUnclosed();
    if (spelling && checks.has(Check::Spelling))
        checker.findUnknownWords(*spelling);
}

} // namespace tw
