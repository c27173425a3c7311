#include "engine/LineBreaks.h"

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
    for (size_t i = 0; i + 1 < utf8.size(); ++i)
        if (utf8[i] == ' ' || utf8[i] == '\n' || utf8[i] == '\t') out.push_back(i + 1);
    return out;
}

}  // namespace engine
