#pragma once
// The game's language: chosen from the device's language at the first start, then stored.
#include <string>
#include <string_view>

#include "Frame/PrefKeys.h"
#include "Frame/Singleton.h"
#include "engine/OrderedMap.h"

class LanguageMgr : public Singleton<LanguageMgr> {
public:
    static constexpr std::string_view CUR_LANGUAGE_KEY = prefkey::Language;
    static constexpr int kEnglish = 10;

    void Init();
    void InitMsg() {}
    void Clear() {}
    void ClearMsg() {}

    int CurLang() const { return curLang; }
    // Stores the code and tells every translated text to refresh.
    void SetCurLang(int code);
    void SwitchLanguage(int code) { SetCurLang(code); }

    // The device's language code from the locale settings of the environment (LC_ALL, LC_MESSAGES,
    // LANG, LANGUAGE), numbered as the platform numbers languages; 42 when unknown.
    static int DeviceLanguage();
    static int CodeOfLocale(std::string_view locale);
    // The locale of a language code for the text rules ("ru", "zh_TW"); "en" for English and unknown codes.
    static std::string LocaleOf(int code);

    int curLang = kEnglish;
    engine::OrderedMap<int, std::string> languageDic;

private:
    friend Singleton<LanguageMgr>;
    LanguageMgr() = default;
};
