// The localisation table: read as the game reads it, then every key (and a few that are not in it)
// looked up in a few languages, plain and as a pattern with values.
#include <any>

#include "Data/LanguageMgr.h"
#include "Data/RefDataMgr.h"
#include "Data/RefLanguage.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Game();
    RefLanguage::cacheMap().clear();
    fuzz::PutContent("refdata/language.tsv", fuzz::Text(data, size));
    RefDataMgr::Instance().LoadGeneric<std::string, RefLanguage>(RefLanguage::cacheMap());

    std::vector<std::string> keys = {"", "LEVEL {0}", "{0}", "{99999999999999999999}"};
    for (auto& [key, record] : RefLanguage::cacheMap()) keys.push_back(key);
    const std::vector<std::any> values = {std::any(7), std::any(std::string("{0}")), std::any(2.5), std::any(int64_t{-1})};
    auto& languages = LanguageMgr::Instance();
    // English (the key), the first and last columns of the table, and a code with no column.
    for (int code : {10, 40, 41, 42}) {
        languages.curLang = code;
        for (auto& key : keys) {
            RefLanguage::GetValue(key);
            RefLanguage::GetValueParam(key, values);
        }
    }
    languages.curLang = LanguageMgr::kEnglish;
    RefLanguage::cacheMap().clear();
    fuzz::EndInput();
    return 0;
}
