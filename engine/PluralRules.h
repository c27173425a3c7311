#pragma once
// Plural forms of texts with numbers, by the language's own rules (ICU's plural rules; the browser's
// build, which has no ICU, a small table of the game's languages). A text picks its form with
// "{0, plural, one{# level} few{# levels} many{# levels} other{# levels}}": the branch of the
// number's category ("=N" for an exact number first, "other" when the category has none), "#" in it
// the number as given.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PluralRules {
public:
    // The category of a number in a language: "zero", "one", "two", "few", "many" or "other".
    static std::string Category(const std::string& locale, double n);
    // The category by the small table alone (what the browser's build uses).
    static std::string TableCategory(const std::string& locale, double n);
    // The text with each "{i, plural, ...}" replaced by the branch for argument i (a number as text);
    // a branch for an argument that is no number, or a form that does not parse, is "other" / left as
    // it is.
    static std::string Choose(std::string_view text, const std::vector<std::string>& args, const std::string& locale);
};

}  // namespace engine
