/*
 * Chooses the game's language and passes the choice on. Init lists the offered languages and takes
 * the stored code; without one it maps the environment's locale to a platform number and falls
 * back to English if that language is not offered. Both ways end in SetCurLang, which updates the
 * text layout and the save before it tells the listeners.
 */
#include "Data/LanguageMgr.h"

#include <cctype>
#include <cstdlib>
#include <utility>

#include "Frame/LocalSave.h"
#include "Frame/Send.h"
#include "engine/TextRaster.h"

namespace {
// Language code prefixes and the platform's numbers for them.
constexpr std::pair<std::string_view, int> kCodes[] = {
    {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"zh", 6},  {"cs", 7},  {"da", 8},
    {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14}, {"de", 15}, {"el", 16}, {"he", 17},
    {"hu", 18}, {"is", 19}, {"id", 20}, {"it", 21}, {"ja", 22}, {"ko", 23}, {"lv", 24}, {"lt", 25}, {"nb", 26},
    {"no", 26}, {"nn", 26}, {"pl", 27}, {"pt", 28}, {"ro", 29}, {"ru", 30}, {"sh", 31}, {"hr", 31}, {"sr", 31},
    {"sk", 32}, {"sl", 33}, {"es", 34}, {"sv", 35}, {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39},
};
}  // namespace

int LanguageMgr::CodeOfLocale(std::string_view locale) {
    // "de_DE.UTF-8", "zh_TW", "zh-Hans", "pt_BR@euro"...
    std::string lower;
    for (char c : locale) {
        if (c == '.' || c == '@') break;
        // Both separators become '_', so "zh-Hans" is compared as "zh_hans". The cast matters
        // because tolower is undefined for negative char values.
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c == '-' ? '_' : c))));
    }
    if (lower.size() < 2 || lower == "c" || lower == "posix") return 42;
    std::string lang = lower.substr(0, lower.find('_'));
    if (lang == "zh") {
        // Skips "zh_": "zh_TW.UTF-8" leaves "tw" and gives 41. The rfind at position 0 is a prefix
        // test, so "hant_hk" counts too.
        std::string rest = lower.size() > 3 ? lower.substr(3) : "";
        if (rest == "tw" || rest == "hk" || rest == "mo" || rest == "hant" || rest.rfind("hant", 0) == 0) return 41;
        if (rest == "cn" || rest == "sg" || rest == "hans" || rest.rfind("hans", 0) == 0) return 40;
        return 6;
    }
    for (auto& [prefix, code] : kCodes)
        if (lang == prefix) return code;
    return 42;
}

int LanguageMgr::DeviceLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
        const char* v = std::getenv(var);
        // The first variable that is not empty decides, even when its locale is unknown: LC_ALL=C
        // gives 42 and LANG is not looked at.
        if (v && *v) {
            // LANGUAGE may list several, separated by ':'; the first counts.
            std::string_view s(v);
            return CodeOfLocale(s.substr(0, s.find(':')));
        }
    }
    return 42;
}

void LanguageMgr::Init() {
    languageDic.clear();
    for (auto& [code, name] : std::initializer_list<std::pair<int, const char*>>{
             {10, "English"}, {40, "简体中文"}, {41, "繁體中文"}, {15, "Deutsch"}, {34, "Español"},
             {14, "Français"}, {20, "Bahasa Indonesia"}, {21, "Italiano"}, {22, "日本語"}, {23, "한국어"},
             {28, "Português"}, {30, "Русский"}, {36, "ไทย"}, {37, "Türkçe"}, {39, "Tiếng Việt"}})
        languageDic.Set(code, name);
    if (LocalSave::HasKey(CUR_LANGUAGE_KEY)) {
        SetCurLang(LocalSave::GetInt(CUR_LANGUAGE_KEY, kEnglish));
        return;
    }
    int device = DeviceLanguage();
    // Plain Chinese, 6, is not in the offered list, so it becomes 40, which is.
    if (device == 6) device = 40;
    SetCurLang(languageDic.Contains(device) ? device : kEnglish);
}

std::string LanguageMgr::LocaleOf(int code) {
    // The Chinese codes come first because kCodes has no entries for 40 and 41.
    if (code == 40 || code == 6) return "zh_CN";
    if (code == 41) return "zh_TW";
    // The first entry with the number wins, so 26 gives "nb" and 31 gives "sh".
    for (auto& [prefix, c] : kCodes)
        if (c == code) return std::string(prefix);
    return "en";
}

void LanguageMgr::SetCurLang(int code) {
    curLang = code;
    // Text is laid out by the language's rules: its line breaks and its face of the CJK fonts.
    engine::TextRaster::Instance().SetLocale(LocaleOf(code));
    LocalSave::SetInt(CUR_LANGUAGE_KEY, code);
    // Sent last, so listeners that fetch texts find the new code and locale in place.
    Send::SendMsg(SendType::LangChange);
}
