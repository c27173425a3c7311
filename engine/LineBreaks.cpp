/*
 * Lists the byte offsets at which a line of UTF-8 text may start. Opportunities asks ICU where it
 * is built in, and falls back to WithoutDictionary when it is not or when an ICU step fails. That
 * fallback decodes one character at a time and judges each neighbouring pair by the character
 * classes below.
 */
#include "engine/LineBreaks.h"

#include <cstdint>
#include <map>
#include <memory>

#if MUNCHLANE_HAVE_ICU
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>
#endif

namespace engine {

std::vector<size_t> LineBreaks::Opportunities(const std::string& utf8, const std::string& locale) {
    std::vector<size_t> out;
#if MUNCHLANE_HAVE_ICU
    // One iterator per locale, reused by later calls. A locale whose iterator could not be made is
    // stored as null, so it goes straight to the fallback without another try.
    static std::map<std::string, std::unique_ptr<icu::BreakIterator>> iterators;
    auto it = iterators.find(locale);
    if (it == iterators.end()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(icu::BreakIterator::createLineInstance(icu::Locale(locale.c_str()), status));
        if (U_FAILURE(status)) made.reset();
        it = iterators.emplace(locale, std::move(made)).first;
    }
    if (it->second) {
        UErrorCode status = U_ZERO_ERROR;
        UText* text = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
        if (U_SUCCESS(status)) {
            // Over a UTF-8 UText the iterator reports byte offsets, so they need no conversion. It
            // also reports the start and the end of the text, which the loop leaves out.
            it->second->setText(text, status);
            if (U_SUCCESS(status))
                for (int32_t p = it->second->first(); p != icu::BreakIterator::DONE; p = it->second->next())
                    if (p > 0 && static_cast<size_t>(p) < utf8.size()) out.push_back(static_cast<size_t>(p));
            // The iterator keeps no hold on the text once it has another.
            it->second->setText(icu::UnicodeString());
        }
        utext_close(text);
        if (U_SUCCESS(status)) return out;
        out.clear();
    }
#endif
    (void)locale;
    return WithoutDictionary(utf8);
}

namespace {

// The code point at byte i and its length in bytes (a malformed byte counts as one character).
uint32_t Decode(const std::string& s, size_t i, size_t& len) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length; a stray continuation byte counts as 1. For E3 80
    // 81 the length is 3, the mask leaves 3, and two shifts by six bits give 0x3001.
    len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the text is read as a single byte, which keeps the loop
    // below inside the string.
    if (i + len > s.size()) len = 1;
    if (len == 1) return b;
    uint32_t cp = b & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

bool Ideographic(uint32_t cp) {
    return (cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

bool Closes(uint32_t cp) {
    static const char32_t kClosing[] = U"、。，．・：；！？ー」』）〕］｝〉》】ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ!),.:;?]}";
    for (char32_t c : kClosing)
        if (c == cp) return true;
    return false;
}

bool Opens(uint32_t cp) {
    static const char32_t kOpening[] = U"「『（〔［｛〈《【([{";
    for (char32_t c : kOpening)
        if (c == cp) return true;
    return false;
}

}  // namespace

std::vector<size_t> LineBreaks::WithoutDictionary(const std::string& utf8) {
    std::vector<size_t> out;
    uint32_t previous = 0;
    size_t len = 0;
    for (size_t i = 0; i < utf8.size(); i += len) {
        const uint32_t cp = Decode(utf8, i, len);
        if (i > 0) {
            // Each space in a run gives an offset: "a  b" with two spaces yields 2 and 3.
            const bool afterSpace = previous == ' ' || previous == '\n' || previous == '\t';
            // One ideographic neighbour is enough, so "A日" may break at 1. "日本。" yields only 3,
            // because the full stop at 6 closes.
            const bool betweenIdeographs = (Ideographic(previous) || Ideographic(cp)) && !Closes(cp) && !Opens(previous) &&
                                           cp != ' ' && previous != ' ';
            if (afterSpace || betweenIdeographs) out.push_back(i);
        }
        previous = cp;
    }
    return out;
}

}  // namespace engine
