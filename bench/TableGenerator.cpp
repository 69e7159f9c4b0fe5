/*
 * Builds the bytes of a talk table file from a seed: a header, one fixed-size record per entry,
 * and then every entry's text back to back. Texts are sentences drawn from a vocabulary of words
 * and marks for the chosen code page. One SplitMix64 stream makes every choice in a fixed order,
 * so the same entry count, seed and code page give the same bytes. The entry that plantedEntry
 * names holds PlantedPhrase, and absentQueryFor gives each code page its own query.
 */
#include "TableGenerator.h"

#include "talktable/TalkRecords.h"
#include "text/CodePage.h"

#include <charconv>
#include <cstring>
#include <iterator>
#include <vector>

namespace tw::bench {
namespace {

// The generator's own random numbers, so that a seed gives the same table with any library.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    // Adds a fixed increment to the state and mixes the sum with shifts, xors and multiplications,
    // all wrapping at 64 bits. The state is the only thing carried between calls.
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A number from 0 to n - 1.
    std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(next() % n); }
    // A number from low to high, both included.
    std::uint32_t between(std::uint32_t low, std::uint32_t high) { return low + below(high - low + 1); }
    // below(100) gives 0 to 99, so chance(8) holds for 8 of the 100 values; chance(0) never holds
    // and chance(100) always does.
    bool chance(std::uint32_t percent) { return below(100) < percent; }

private:
    std::uint64_t state_;
};

// Windows-1252 bytes. A hex escape followed by a letter a-f is split ("\xE9" "e") so it stays one byte.
constexpr std::string_view WesternWords[] = {
    "the", "the", "the", "a", "a", "you", "you", "I", "I", "we", "they", "he", "she", "it", "is", "are",
    "was", "be", "have", "has", "will", "shall", "must", "not", "and", "and", "but", "or", "of", "of",
    "to", "to", "in", "on", "at", "for", "with", "from", "by", "this", "that", "my", "your", "our",
    "their", "here", "there", "now", "then", "never", "always", "again", "perhaps", "indeed", "truly",
    "well", "very", "gold", "sword", "shield", "temple", "city", "gate", "road", "tavern", "coin",
    "quest", "master", "lord", "lady", "king", "queen", "guard", "priest", "mage", "spell", "scroll",
    "tome", "letter", "ring", "amulet", "potion", "dragon", "wolf", "bandit", "caravan", "merchant",
    "river", "forest", "mountain", "cave", "dungeon", "tower", "keep", "harbour", "ship", "night", "day",
    "dawn", "blood", "fire", "water", "stone", "shadow", "light", "darkness", "friend", "enemy",
    "stranger", "traveller", "child", "father", "mother", "brother", "sister", "name", "word",
    "promise", "debt", "price", "reward", "help", "way", "place", "time", "go", "come", "find", "take",
    "bring", "give", "tell", "know", "think", "see", "seek", "fight", "flee", "save", "pay", "need",
    "want", "trust", "believe", "remember", "forget", "wait", "return", "listen", "speak", "old",
    "young", "dark", "bright", "cold", "ancient", "strange", "dead", "brave", "foolish", "wise", "rich",
    "poor", "dangerous", "safe", "long", "quiet", "silver", "iron", "caf\xE9", "na\xEFve", "d\xE9j\xE0",
    "fa\xE7" "ade", "r\xE9sum\xE9", "se\xF1or", "se\xF1ora", "\xFC" "ber", "Fran\xE7ois", "\xC9lodie",
    "\xC5sa", "M\xFCller", "cr\xE8me", "bient\xF4t", "ch\xE2teau", "\xE9p\xE9" "e", "fianc\xE9" "e",
    "Bj\xF6rn", "S\xF8ren", "\xC6thelric", "Ren\xE9" "e", "ni\xF1o", "gar\xE7on", "\xE0", "\xEEle",
    "f\xEAte", "\xE9tranger", "Z\xFCrich", "co\xF6perate", "Ana\xEFs", "Jos\xE9",
};

// Japanese and simplified Chinese words, one of each in a row (nouns of the same meaning, function
// words of their own), some in full-width Latin or Greek letters as games write stats and names;
// written in UTF-8 here and turned into the table's code page.
struct EastAsianWord {
    std::string_view japanese;
    std::string_view chinese;
};
// Words are picked by uniform index, so a row listed twice, like a word repeated in WesternWords,
// comes up twice as often.
constexpr EastAsianWord EastAsianWords[] = {
    {"勇者", "勇士"}, {"王様", "国王"}, {"ドラゴン", "巨龙"}, {"宿屋", "旅店"}, {"金貨", "金币"}, {"剣", "剑"}, {"盾", "盾"},
    {"魔法", "魔法"}, {"城", "城堡"}, {"森", "森林"}, {"洞窟", "洞穴"}, {"旅人", "旅人"}, {"商人", "商人"}, {"です", "的"},
    {"ます", "的"}, {"ました", "了"}, {"の", "是"}, {"の", "是"}, {"は", "在"}, {"は", "我"}, {"が", "你"},
    {"を", "他"}, {"に", "我们"}, {"で", "不"}, {"と", "和"}, {"も", "有"}, {"から", "这"}, {"まで", "那"},
    {"ありがとう", "谢谢"}, {"こんにちは", "你好"}, {"さようなら", "再见"}, {"約束", "承诺"}, {"報酬", "报酬"}, {"危険", "危险"},
    {"秘密", "秘密"}, {"道", "道路"}, {"夜", "夜晚"}, {"朝", "早晨"}, {"火", "火"}, {"水", "水"}, {"石", "石头"},
    {"影", "影子"}, {"光", "光明"}, {"友", "朋友"}, {"敵", "敌人"}, {"父", "父亲"}, {"母", "母亲"}, {"名前", "名字"},
    {"時間", "时间"}, {"行く", "去"}, {"来る", "来"}, {"探す", "寻找"}, {"戦う", "战斗"}, {"守る", "保护"}, {"ＨＰ", "ＨＰ"},
    {"ＭＰ", "ＭＰ"}, {"Ｌｖ", "Ｌｖ"}, {"ＥＸＰ", "ＥＸＰ"}, {"Ω", "Ω"}, {"ｘ２", "ｘ２"},
};

// What texts are made of, as bytes of the table's code page.
struct Vocabulary {
    std::vector<std::string> words;
    std::vector<std::string> sentenceEnds;
    // eastAsianVocabulary leaves this empty, so Japanese and Chinese words and sentences run on
    // with no gap between them.
    std::string wordGap;
    std::string comma;
    std::string dash;
    std::string openQuote;
    std::string closeQuote;
    bool capitalised = false; // whether a sentence begins with a capital letter
};

Vocabulary westernVocabulary()
{
    return {std::vector<std::string>(std::begin(WesternWords), std::end(WesternWords)),
            {".", ".", ".", "!", "?", "\x85"},
            " ",
            ", ",
            " \x97 ",
            "\x93",
            "\x94",
            true};
}

// The words and marks, given in UTF-8, as bytes of `codePage`.
Vocabulary eastAsianVocabulary(CodePageId id, std::string_view EastAsianWord::*language, std::string_view comma,
                               std::string_view dash, std::string_view openQuote, std::string_view closeQuote)
{
    const CodePage& page = codePage(id);
    // Each UTF-8 literal is converted to UTF-16 and then, through the code page's fromDisplay, to
    // that page's bytes.
    auto bytes = [&page](std::string_view utf8) { return page.fromDisplay(utf8ToUtf16(utf8)); };
    Vocabulary v;
    for (const EastAsianWord& word : EastAsianWords)
        v.words.push_back(bytes(word.*language));
    for (std::string_view end : {"。", "。", "。", "！", "？", "…"})
        v.sentenceEnds.push_back(bytes(end));
    v.comma = bytes(comma);
    v.dash = bytes(dash);
    v.openQuote = bytes(openQuote);
    v.closeQuote = bytes(closeQuote);
    return v;
}

Vocabulary vocabularyFor(CodePageId codePage)
{
    switch (codePage) {
    case CodePageId::ShiftJis:
        return eastAsianVocabulary(codePage, &EastAsianWord::japanese, "、", "―", "「", "」");
    case CodePageId::Gbk:
        return eastAsianVocabulary(codePage, &EastAsianWord::chinese, "，", "—", "“", "”");
    default:
        return westernVocabulary();
    }
}

void appendCapitalised(std::string& out, std::string_view word)
{
    const std::size_t first = out.size();
    out += word;
    // Only the word's first byte is raised. Lower-case ASCII and bytes 0xE0 to 0xFE other than
    // 0xF7 lose 0x20, so 't' (0x74) becomes 'T' (0x54); any other first byte is kept.
    const auto c = static_cast<unsigned char>(out[first]);
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        out[first] = static_cast<char>(c - 0x20);
}

void appendSentence(std::string& out, SplitMix64& random, const Vocabulary& v)
{
    // The draws come in a fixed order: the quote, the word count, then for each word its index
    // and, after the first word, its separator, and last the sentence end. Changing this order
    // changes every later entry.
    const bool quoted = random.chance(8);
    if (quoted)
        out += v.openQuote;
    const std::uint32_t words = random.between(3, 14);
    for (std::uint32_t w = 0; w < words; ++w) {
        std::string_view word = v.words[random.below(static_cast<std::uint32_t>(v.words.size()))];
        if (w == 0) {
            if (v.capitalised)
                appendCapitalised(out, word);
            else
                out += word;
            continue;
        }
        // Of the gaps after the first word, 4 in 100 get punctuation, and 30 in 100 of those get a
        // dash. That makes about 1.2% of gaps dashes and 2.8% commas.
        out += random.chance(4) ? (random.chance(30) ? v.dash : v.comma) : v.wordGap;
        out += word;
    }
    out += v.sentenceEnds[random.below(static_cast<std::uint32_t>(v.sentenceEnds.size()))];
    if (quoted)
        out += v.closeQuote;
}

std::uint32_t shortSentenceCount(SplitMix64& random)
{
    const std::uint32_t r = random.below(100);
    // Gives 1, 2, 3 or 4 sentences for 35, 30, 20 and 15 of the 100 values of r.
    return r < 35 ? 1 : r < 65 ? 2 : r < 85 ? 3 : 4;
}

// One to four sentences, now and then on lines of their own.
void appendShortText(std::string& out, SplitMix64& random, std::string_view lineBreak, const Vocabulary& v)
{
    const std::uint32_t sentences = shortSentenceCount(random);
    for (std::uint32_t s = 0; s < sentences; ++s) {
        if (s > 0)
            out += random.chance(10) ? lineBreak : std::string_view(v.wordGap);
        appendSentence(out, random, v);
    }
}

// A few paragraphs, a blank line between them: a letter, a book's page, a long speech.
void appendLongText(std::string& out, SplitMix64& random, std::string_view lineBreak, const Vocabulary& v)
{
    // The chance is drawn before between's own draw, because arguments are evaluated first. One
    // long text in five allows 2 to 14 paragraphs; the rest allow 2 to 5.
    const std::uint32_t paragraphs = random.between(2, random.chance(20) ? 14 : 5);
    for (std::uint32_t p = 0; p < paragraphs; ++p) {
        if (p > 0) {
            out += lineBreak;
            out += lineBreak;
        }
        const std::uint32_t sentences = random.between(2, 6);
        for (std::uint32_t s = 0; s < sentences; ++s) {
            if (s > 0)
                out += v.wordGap;
            appendSentence(out, random, v);
        }
    }
}

void appendPlantedText(std::string& out, SplitMix64& random, const Vocabulary& v)
{
    appendSentence(out, random, v);
    // The text around PlantedPhrase is plain ASCII whatever the vocabulary, so the planted entry
    // is never empty and its record gets the text flag.
    out += " Beyond the gate the ";
    out += PlantedPhrase;
    out += " still burns. ";
    appendSentence(out, random, v);
}

void appendText(std::string& out, SplitMix64& random, const Vocabulary& v)
{
    // One text in twenty is empty and uses no further draws for its text.
    if (random.chance(5))
        return;
    // A text that is not empty uses "\r\n" for all its line breaks one time in five, and is long 8
    // times in 100.
    const std::string_view lineBreak = random.chance(20) ? "\r\n" : "\n";
    if (random.chance(8))
        appendLongText(out, random, lineBreak, v);
    else
        appendShortText(out, random, lineBreak, v);
}

constexpr char ResRefCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Up to 8 characters, padded with NUL, on about a third of the entries that have a text.
void fillSound(TalkEntry& entry, SplitMix64& random, std::uint32_t n)
{
    char name[8] = {'V'};
    // `name` holds 'V' followed by zeros, and to_chars writes n % 100000 in decimal after it, so
    // the prefix takes 2 to 6 bytes. For n = 123456 the prefix is "V23456" and `length` is drawn
    // from 6 to 8. Bytes past `length` stay zero from entryFor's value-initialised entry.
    const char* numbered = std::to_chars(name + 1, name + 8, n % 100000).ptr;
    const std::uint32_t length = random.between(static_cast<std::uint32_t>(numbered - name), 8);
    for (std::uint32_t k = static_cast<std::uint32_t>(numbered - name); k < length; ++k)
        name[k] = ResRefCharacters[random.below(sizeof ResRefCharacters - 1)];
    std::memcpy(entry.SoundResRef, name, length);
}

TalkEntry entryFor(std::uint32_t n, std::uint32_t offset, std::uint32_t length, SplitMix64& random)
{
    TalkEntry entry {};
    // Empty texts never get a sound, and the short-circuit skips their draw, so the number of
    // draws per entry depends on its length.
    const bool sound = length > 0 && random.chance(35);
    if (sound)
        fillSound(entry, random, n);
    // Bit 1 marks a text and bit 2 a sound; bit 4 is set at random on 10 in 100 entries.
    entry.Flags[0] = std::uint8_t((length > 0 ? 1 : 0) | (sound ? 2 : 0) | (random.chance(10) ? 4 : 0));
    entry.setTextOffset(offset);
    entry.setTextLength(length);
    return entry;
}

TalkHeader headerFor(std::uint32_t entries)
{
    TalkHeader header {};
    std::memcpy(header.Signature, "TLK ", 4);
    std::memcpy(header.Version, "V1  ", 4);
    writeLittleEndian32(header.EntryCount, entries);
    writeLittleEndian32(header.StringsOffset, HeaderSize + EntrySize * entries);
    return header;
}

} // namespace

std::uint32_t plantedEntry(std::uint32_t entries)
{
    // Tables of more than 40 entries plant 37 entries before the end (100 gives 63); smaller
    // tables plant in the middle (10 gives 5).
    return entries > 40 ? entries - 37 : entries / 2;
}

std::string absentQueryFor(CodePageId codePage)
{
    // Other code pages get AbsentQuery unchanged; Shift JIS and GBK each get a phrase of their
    // own, converted from UTF-16.
    switch (codePage) {
    case CodePageId::ShiftJis:
        return tw::codePage(codePage).fromDisplay(u"銀の飛竜");
    case CodePageId::Gbk:
        return tw::codePage(codePage).fromDisplay(u"银色飞龙");
    default:
        return std::string(AbsentQuery);
    }
}

std::string generateTable(std::uint32_t entries, std::uint64_t seed, CodePageId codePage)
{
    const Vocabulary vocabulary = vocabularyFor(codePage);
    SplitMix64 random(seed);
    std::vector<TalkEntry> table;
    table.reserve(entries);
    std::string texts;
    for (std::uint32_t n = 0; n < entries; ++n) {
        // Offsets count from the start of the strings, not from the start of the file, and each
        // text is appended straight after the one before it.
        const std::size_t offset = texts.size();
        if (n == plantedEntry(entries))
            appendPlantedText(texts, random, vocabulary);
        else
            appendText(texts, random, vocabulary);
        const auto length = static_cast<std::uint32_t>(texts.size() - offset);
        table.push_back(entryFor(n, static_cast<std::uint32_t>(offset), length, random));
    }
    const TalkHeader header = headerFor(entries);
    // The header and the records are copied as their raw object bytes, so TalkHeader and TalkEntry
    // must be exactly HeaderSize and EntrySize bytes, laid out in file order.
    std::string file(reinterpret_cast<const char*>(&header), HeaderSize);
    file.append(reinterpret_cast<const char*>(table.data()), table.size() * EntrySize);
    file += texts;
    return file;
}

} // namespace tw::bench
