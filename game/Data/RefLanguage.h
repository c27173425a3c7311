#pragma once
// Translations: the English text is the key; one column per language. Table "refdata/language".
#include <any>
#include <string>
#include <vector>

#include "Data/RefBase.h"

class RefLanguage : public RefRecord<RefLanguage, std::string> {
public:
    static constexpr std::string_view TypeName = "RefLanguage";
    std::string GetFirstKeyName() const override { return "Key"; }
    void LoadByLine(const RowMap& _value, int _line) override;

    // The text of the key in the current language, with "\n" turned into line breaks; the key itself
    // when it is absent or has no text in that language.
    static std::string GetValue(const std::string& key, bool isFormat = false);
    // GetValue used as a pattern for {0}, {1}, ... when values are given.
    static std::string GetValueParam(const std::string& key, const std::vector<std::any>& values);
    using Column = std::string RefLanguage::*;
    // The column of a language code; nullptr for English and unknown codes (the key serves).
    static Column ColumnFor(int code);

    std::string Key, CN, DE, ES, FR, ID, IT, JA, KO, PT, RU, TH, TR, VI, ZH_TW;
};
