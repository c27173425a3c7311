/*
 * Turns a text key into the current language's text. GetValue finds the key's record, asks
 * ColumnFor which member to read and expands line breaks; GetValueParam feeds that result through
 * plural choice and then placeholder filling.
 */
#include "Data/RefLanguage.h"

#include "Data/LanguageMgr.h"
#include "Frame/NumberFormat.h"
#include "engine/PluralRules.h"

void RefLanguage::LoadByLine(const RowMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Key = GetString("Key");
    CN = GetString("CN");
    DE = GetString("DE");
    ES = GetString("ES");
    FR = GetString("FR");
    ID = GetString("ID");
    IT = GetString("IT");
    JA = GetString("JA");
    KO = GetString("KO");
    PT = GetString("PT");
    RU = GetString("RU");
    TH = GetString("TH");
    TR = GetString("TR");
    VI = GetString("VI");
    ZH_TW = GetString("ZH_TW");
}

// Gives a pointer to a member, not a text, so one answer fits every record: code 22 gives JA,
// which GetValue then applies to the record it found.
RefLanguage::Column RefLanguage::ColumnFor(int code) {
    switch (code) {
        case 40: return &RefLanguage::CN;
        case 41: return &RefLanguage::ZH_TW;
        case 15: return &RefLanguage::DE;
        case 34: return &RefLanguage::ES;
        case 14: return &RefLanguage::FR;
        case 20: return &RefLanguage::ID;
        case 21: return &RefLanguage::IT;
        case 22: return &RefLanguage::JA;
        case 23: return &RefLanguage::KO;
        case 28: return &RefLanguage::PT;
        case 30: return &RefLanguage::RU;
        case 36: return &RefLanguage::TH;
        case 37: return &RefLanguage::TR;
        case 39: return &RefLanguage::VI;
        default: return nullptr;  // English and unknown codes show the key
    }
}

std::string RefLanguage::GetValue(const std::string& key, bool) {
    if (key.empty()) return {};
    auto* rec = cacheMap().Find(key);
    // An absent key comes back unchanged, before the line-break step below.
    if (!rec) return key;
    Column column = ColumnFor(LanguageMgr::Instance().CurLang());
    const std::string& text = column ? (**rec).*column : key;
    if (text.empty()) return key;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Backslash and n become one line break, and the extra ++i skips the n. The length test
        // lets a backslash at the very end be copied as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string RefLanguage::GetValueParam(const std::string& key, const std::vector<std::any>& values) {
    std::string pattern = GetValue(key);
    if (values.empty()) return pattern;
    std::vector<std::string> args;
    args.reserve(values.size());
    for (auto& v : values) args.push_back(numfmt::AnyToText(v));
    // "{0, plural, one{...} other{...}}" takes the form of the number in the language first.
    pattern = engine::PluralRules::Choose(pattern, args, LanguageMgr::LocaleOf(LanguageMgr::Instance().CurLang()));
    // Format fills only braces that hold nothing but digits, so a plural block must be resolved
    // before this call.
    return tabletext::Format(pattern, args);
}
