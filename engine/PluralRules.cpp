/*
 * Picks the plural form of a text for a number and puts the number into it. Choose scans the text
 * for braced groups and hands those with a comma to Branch, which reads the argument, asks
 * Category for the number's category and selects the matching branch. Category uses ICU where it
 * is built in, and otherwise the small table. A group that Branch rejects stays in the text.
 */
#include "engine/PluralRules.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

#if MUNCHLANE_HAVE_ICU
#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>
#endif

namespace engine {

std::string PluralRules::TableCategory(const std::string& locale, double n) {
    const std::string lang = locale.substr(0, locale.find_first_of("_-"));
    const bool whole = std::floor(n) == n && std::abs(n) < 1e15;
    // -1 marks a fraction, an infinity or a number too large, so the tests on i below fail for it.
    // The bound also keeps the cast in range. The sign is dropped: -1 counts as 1.
    const long long i = whole ? std::llabs(static_cast<long long>(n)) : -1;
    // Languages whose numbers have one form.
    for (const char* one : {"ja", "zh", "ko", "th", "vi", "id"})
        if (lang == one) return "other";
    if (lang == "ru" || lang == "uk") {
        if (i < 0) return "other";
        if (i % 10 == 1 && i % 100 != 11) return "one";
        // 22 is "few", but 12 to 14 are "many", as is 11, which the line above keeps out of "one".
        if (i % 10 >= 2 && i % 10 <= 4 && (i % 100 < 12 || i % 100 > 14)) return "few";
        return "many";
    }
    if (lang == "fr" || lang == "pt") {
        if (whole && (i == 0 || i == 1)) return "one";
        if (i > 0 && i % 1000000 == 0) return "many";
        return "other";
    }
    if (lang == "es" || lang == "it") {
        if (i == 1) return "one";
        if (i > 0 && i % 1000000 == 0) return "many";
        return "other";
    }
    return i == 1 ? "one" : "other";  // English, German, Turkish and the rest
}

std::string PluralRules::Category(const std::string& locale, double n) {
#if MUNCHLANE_HAVE_ICU
    // One entry per locale, made on first use. A null entry records that ICU failed for it, so
    // later calls go straight to the table.
    static std::map<std::string, std::unique_ptr<icu::PluralRules>> rules;
    auto it = rules.find(locale);
    if (it == rules.end()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::PluralRules> made(icu::PluralRules::forLocale(icu::Locale(locale.c_str()), status));
        if (U_FAILURE(status)) made.reset();
        it = rules.emplace(locale, std::move(made)).first;
    }
    if (it->second) {
        std::string out;
        it->second->select(n).toUTF8String(out);
        return out;
    }
#endif
    return TableCategory(locale, n);
}

namespace {
// The end of a braced group that starts at open (the index after its matching '}'), or npos.
size_t GroupEnd(std::string_view s, size_t open) {
    // s[open] must be the '{' itself, since the count has to rise to 1 before a '}' can bring it
    // back to 0. Counting depth lets branches hold braces of their own.
    int depth = 0;
    for (size_t i = open; i < s.size(); ++i) {
        if (s[i] == '{') ++depth;
        if (s[i] == '}' && --depth == 0) return i + 1;
    }
    return std::string_view::npos;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The branch of one "{i, plural, ...}" for the argument, or false when it does not parse.
bool Branch(std::string_view form, const std::vector<std::string>& args, const std::string& locale, std::string& out) {
    // form: "i, plural, kw{...} kw{...}" (the outer braces removed)
    const size_t comma = form.find(',');
    if (comma == std::string_view::npos) return false;
    const std::string_view index = Trimmed(form.substr(0, comma));
    // At most three digits, so atoi cannot overflow; a name in place of the index is rejected.
    if (index.empty() || index.size() > 3 || index.find_first_not_of("0123456789") != std::string_view::npos) return false;
    std::string_view rest = form.substr(comma + 1);
    const size_t comma2 = rest.find(',');
    if (comma2 == std::string_view::npos || Trimmed(rest.substr(0, comma2)) != "plural") return false;
    rest = rest.substr(comma2 + 1);
    const size_t at = static_cast<size_t>(std::atoi(std::string(index).c_str()));
    // An index past the arguments gives an empty number, which takes "other" and makes '#' vanish.
    const std::string number = at < args.size() ? args[at] : std::string();
    char* end = nullptr;
    const double n = std::strtod(number.c_str(), &end);
    // strtod must use up the whole text: "5" is a number, "5 kg" is not.
    const bool isNumber = !number.empty() && end && *end == '\0';
    const std::string category = isNumber ? PluralRules::Category(locale, n) : "other";
    std::map<std::string, std::string_view> branches;
    size_t i = 0;
    while (i < rest.size()) {
        const size_t open = rest.find('{', i);
        if (open == std::string_view::npos) break;
        const std::string key(Trimmed(rest.substr(i, open - i)));
        const size_t close = GroupEnd(rest, open);
        if (key.empty() || close == std::string_view::npos) return false;
        // close is one past the '}', so the 2 takes off both braces: in "one{# level}" open is 3
        // and close 12, which leaves the 7 characters "# level".
        branches[key] = rest.substr(open + 1, close - open - 2);
        i = close;
    }
    // Text after the last branch, such as a key without braces, makes the whole form fail.
    if (!Trimmed(rest.substr(std::min(i, rest.size()))).empty()) return false;
    std::string_view chosen;
    // Exact branches compare as text: "=1" matches "1" but not "1.0".
    if (auto exact = branches.find("=" + number); isNumber && exact != branches.end()) chosen = exact->second;
    else if (auto c = branches.find(category); c != branches.end()) chosen = c->second;
    else if (auto o = branches.find("other"); o != branches.end()) chosen = o->second;
    else return false;
    out.clear();
    for (char c : chosen) {
        if (c == '#') out += number;
        else out.push_back(c);
    }
    return true;
}
}  // namespace

std::string PluralRules::Choose(std::string_view text, const std::vector<std::string>& args, const std::string& locale) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('{', i);
        if (open == std::string_view::npos) break;
        out.append(text.substr(i, open - i));
        const size_t close = GroupEnd(text, open);
        std::string branch;
        if (close != std::string_view::npos && text.substr(open, close - open).find(',') != std::string_view::npos &&
            Branch(text.substr(open + 1, close - open - 2), args, locale, branch)) {
            out += branch;
            i = close;
        } else {
            // Only the brace is copied and the scan goes on right behind it, so "{0}" comes out
            // unchanged and a plural form inside a rejected group is still found.
            out.push_back('{');
            i = open + 1;
        }
    }
    if (i < text.size()) out.append(text.substr(i));
    return out;
}

}  // namespace engine
