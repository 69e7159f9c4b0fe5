/*
 * Reads a DLG V1.0 dialog. Its state table gives each state's text and the range of transitions
 * that state offers. Its transition table gives each transition's reply and journal texts and
 * where it leads. offeringStates first maps every transition to the state that offers it, so each
 * use noted for a reply or journal carries both its transition number and that state. A table that
 * does not fit whole is skipped, and finished() discards everything after a short read.
 */
#include "resources/ContentReaders.h"

#include <algorithm>

namespace tw {
namespace {

constexpr std::uint64_t StateSize = 16;
constexpr std::uint64_t TransitionSize = 32;
constexpr std::uint32_t HasReply = 1u << 0;
constexpr std::uint32_t EndsDialog = 1u << 3;
constexpr std::uint32_t HasJournal = 1u << 4;

struct StateRecord {
    std::uint32_t text;
    std::uint32_t firstTransition;
    std::uint32_t transitionCount;
};

// The state that offers each transition: the first whose range holds it. Each transition is
// visited once however the ranges overlap, so that a damaged dialog whose states all claim every
// transition costs no more than a sound one.
std::vector<std::int32_t> offeringStates(const std::vector<StateRecord>& states, std::uint32_t transitionCount)
{
    std::vector<std::int32_t> offeredBy(transitionCount, -1);
    // nextOpen[t]: the first transition from t on that no state offers yet (transitionCount: none).
    std::vector<std::uint32_t> nextOpen(std::size_t(transitionCount) + 1);
    for (std::uint32_t t = 0; t <= transitionCount; ++t)
        nextOpen[t] = t;
    // Follows nextOpen to the index that points at itself, then points every index on the way
    // straight at it. For nextOpen = {1, 2, 2}, findOpen(0) goes 0, 1, 2 and then sets nextOpen[0]
    // = 2.
    const auto findOpen = [&](std::uint32_t t) {
        std::uint32_t open = t;
        while (nextOpen[open] != open)
            open = nextOpen[open];
        while (nextOpen[t] != open) {
            const std::uint32_t next = nextOpen[t];
            nextOpen[t] = open;
            t = next;
        }
        return open;
    };
    for (std::size_t state = 0; state < states.size(); ++state) {
        const StateRecord& record = states[state];
        // Summed in 64 bits so firstTransition plus count cannot wrap, then capped at the table:
        // first 5, count 10 and 8 transitions give end 8.
        const std::uint64_t end = std::min<std::uint64_t>(std::uint64_t(record.firstTransition) + record.transitionCount,
                                                          transitionCount);
        // A state with no transitions, or whose range starts past the table, offers none.
        if (record.firstTransition >= end)
            continue;
        for (std::uint32_t t = findOpen(record.firstTransition); t < end; t = findOpen(t)) {
            offeredBy[t] = static_cast<std::int32_t>(state);
            // Marks t as taken. nextOpen[transitionCount] always points at itself, so findOpen
            // stops there and the loop ends.
            nextOpen[t] = t + 1;
        }
    }
    return offeredBy;
}

void readTransitions(ResourceBytes& bytes, std::uint32_t count, std::uint32_t offset,
                     const std::vector<StateRecord>& states, ResourceContents& contents)
{
    if (!bytes.holds(offset, count * TransitionSize))
        return;
    // When the state table was not read, states is empty and every transition's state stays -1.
    const std::vector<std::int32_t> offeredBy = offeringStates(states, count);
    for (std::uint32_t t = 0; t < count; ++t) {
        const std::uint64_t at = offset + t * TransitionSize;
        const std::uint32_t flags = bytes.u32(at);
        const bool ends = flags & EndsDialog;
        // Bit 0 gates the reply text and bit 4 the journal text. A transition with bit 3 set leads
        // nowhere, so its next dialog is empty and its next state is -1.
        DialogTransition transition {offeredBy[t], flags & HasReply ? bytes.u32(at + 4) : NoEntry,
                                     flags & HasJournal ? bytes.u32(at + 8) : NoEntry,
                                     ends ? std::string() : bytes.resref(at + 0x14),
                                     ends ? -1 : static_cast<std::int32_t>(bytes.u32(at + 0x1C))};
        const std::int32_t number = static_cast<std::int32_t>(t);
        if (transition.reply != NoEntry)
            contents.uses.push_back({transition.reply, UseField::ReplyText, number, transition.state});
        if (transition.journal != NoEntry)
            contents.uses.push_back({transition.journal, UseField::Journal, number, transition.state});
        contents.transitions.push_back(std::move(transition));
    }
}

} // namespace

ReadOutcome readDialogContents(ResourceBytes& bytes, ResourceContents& contents)
{
    if (!bytes.startsWith("DLG V1.0"))
        return ReadOutcome::UnknownVersion;
    const std::uint32_t stateCount = bytes.u32(0x08);
    const std::uint32_t stateOffset = bytes.u32(0x0C);
    const std::uint32_t transitionCount = bytes.u32(0x10);
    const std::uint32_t transitionOffset = bytes.u32(0x14);
    std::vector<StateRecord> states;
    if (bytes.holds(stateOffset, stateCount * StateSize)) {
        for (std::uint32_t s = 0; s < stateCount; ++s) {
            const std::uint64_t at = stateOffset + s * StateSize;
            states.push_back({bytes.u32(at), bytes.u32(at + 4), bytes.u32(at + 8)});
            // Every state's text is kept, NoEntry included, so a text's position in stateTexts is
            // its state number; addUse drops NoEntry.
            contents.stateTexts.push_back(states.back().text);
            addUse(contents, states.back().text, UseField::StateText, static_cast<std::int32_t>(s));
        }
    }
    readTransitions(bytes, transitionCount, transitionOffset, states, contents);
    return finished(bytes, contents);
}

} // namespace tw
