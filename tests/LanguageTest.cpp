// The shipped language table against the languages the settings offer, and the fonts that draw them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Data/LanguageMgr.h"
#include "Data/RefLanguage.h"
#include "TestSupport.h"
#include "engine/TextRaster.h"

namespace {

struct Offered {
    int code;
    std::string name;
    RefLanguage::Column column;  // nullptr for English, whose text is the key
};

// The languages the settings step through, after a boot on the shipped content.
std::vector<Offered> OfferedLanguages() {
    std::vector<Offered> out;
    for (const auto& [code, name] : LanguageMgr::Instance().languageDic)
        out.push_back({code, name, RefLanguage::ColumnFor(code)});
    return out;
}

// "{0}", "{1}", ... in a text, each as often as it appears; a plural form "{0, plural, ...}" counts as
// its value once.
std::multiset<std::string> Placeholders(const std::string& s) {
    std::multiset<std::string> out;
    for (size_t at = s.find('{'); at != std::string::npos; at = s.find('{', at + 1)) {
        const size_t end = s.find_first_not_of("0123456789", at + 1);
        if (end != std::string::npos && end > at + 1 && (s[end] == '}' || s[end] == ','))
            out.insert(s.substr(at, end - at) + "}");
    }
    return out;
}

std::string CodePointList(const std::vector<uint32_t>& cps) {
    std::string out;
    char buf[16];
    for (uint32_t cp : cps) {
        std::snprintf(buf, sizeof buf, " U+%04X", static_cast<unsigned>(cp));
        out += buf;
    }
    return out;
}

class LanguageTable : public ::testing::Test {
protected:
    void SetUp() override {
        game.Boot();
        ASSERT_FALSE(RefLanguage::cacheMap().empty());
        languages = OfferedLanguages();
        ASSERT_FALSE(languages.empty());
    }
    GameHarness game;
    std::vector<Offered> languages;
};

// A text added in English alone, or a translation that loses a value, fails here by key and language.
TEST_F(LanguageTable, EveryOfferedLanguageHasEveryTextWithItsValues) {
    for (const auto& lang : languages) {
        if (!lang.column) {
            EXPECT_EQ(lang.code, LanguageMgr::kEnglish) << lang.name << " is offered but has no column in the table";
            continue;
        }
        for (const auto& [key, row] : RefLanguage::cacheMap()) {
            const std::string& text = (*row).*lang.column;
            EXPECT_FALSE(text.empty()) << "\"" << key << "\" has no " << lang.name << " text";
            if (!text.empty()) {
                EXPECT_EQ(Placeholders(text), Placeholders(key))
                    << lang.name << " text of \"" << key << "\" is \"" << text << "\": its {n} values differ";
            }
        }
    }
}

// No offered language shows an empty box: each text, and the language's own name in the settings,
// has every character in the font it is drawn in.
TEST_F(LanguageTable, EveryOfferedLanguagesTextsHaveTheirGlyphs) {
    auto& raster = engine::TextRaster::Instance();
    for (const auto& lang : languages) {
        std::vector<std::string> texts{lang.name};
        for (const auto& [key, row] : RefLanguage::cacheMap()) {
            const std::string& text = lang.column ? (*row).*lang.column : key;
            texts.push_back(text.empty() ? key : text);
        }
        for (const auto& text : texts) {
            auto missing = raster.MissingGlyphs(text);
            EXPECT_TRUE(missing.empty()) << lang.name << ": \"" << text << "\" lacks" << CodePointList(missing);
        }
    }
}

TEST(TextFonts, WhatNoFontDrawsIsReported) {
    auto& raster = engine::TextRaster::Instance();
    struct Case {
        std::string text;
        std::vector<uint32_t> missing;
    };
    const Case cases[] = {
        {"Play", {}},
        {"Tiếng Việt Русский", {}},
        {"日本語 한국어 繁體中文", {}},
        {"ด่าน 12", {}},  // Thai with digits: one font draws it all
        {"a \xF0\x93\x80\x80 b \xF0\x93\x80\x80", {0x13000}},  // an Egyptian hieroglyph, in no font of the game
        {"a\xFF" "b", {0xFFFD}},  // a broken byte is drawn as a box
    };
    for (const auto& c : cases) EXPECT_EQ(raster.MissingGlyphs(c.text), c.missing) << c.text;
}

// A word wider than the label is never cut in the middle: the lines break between words and grow
// as wide as the widest word (the label scales the picture down to its rectangle).
TEST(TextFonts, LinesBreakBetweenWordsOnly) {
    auto& r = engine::TextRaster::Instance();
    engine::PixelImage word, one, wrapped;
    ASSERT_TRUE(r.Text("Смотреть", 24, word));
    ASSERT_TRUE(r.Text("Смотреть рекламу", 24, one));
    ASSERT_TRUE(r.Text("Смотреть рекламу", 24, wrapped, word.width / 2));
    EXPECT_GE(wrapped.width, word.width);
    EXPECT_LT(wrapped.width, one.width);
    EXPECT_LT(wrapped.height, one.height * 5 / 2) << "two lines, one for each word";
}

// Hearts carry one name in each language: every text about them (its English mentions a heart or a
// life) uses the word the rest of that language's texts use, so "Out of ..." and "Refill ..." agree.
TEST_F(LanguageTable, EveryTextAboutHeartsCallsThemByOneWord) {
    const std::map<int, std::string> word = {
        {LanguageMgr::kEnglish, "heart"}, {40, "体力"}, {41, "體力"}, {15, "leben"}, {34, "vida"},
        {14, "vie"}, {20, "hati"}, {21, "cuor"}, {22, "ライフ"}, {23, "하트"}, {28, "coraç"},
        {30, "серд"}, {36, "หัวใจ"}, {37, "can"}, {39, "tim"}};
    auto lower = [](std::string t) {  // ASCII and the capitals these words start with
        for (auto [from, to] : {std::pair<std::string, std::string>{"С", "с"}, {"Ж", "ж"}}) {
            for (size_t at = t.find(from); at != std::string::npos; at = t.find(from, at)) t.replace(at, from.size(), to);
        }
        for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return t;
    };
    size_t about = 0;
    for (const auto& [key, row] : RefLanguage::cacheMap()) {
        const std::string k = lower(key);
        if (k.find("heart") == std::string::npos && k.find("life") == std::string::npos &&
            k.find("lives") == std::string::npos)
            continue;
        ++about;
        for (const auto& lang : languages) {
            auto w = word.find(lang.code);
            ASSERT_NE(w, word.end()) << lang.name << " has no heart word in this test";
            const std::string text = lower(lang.column ? (*row).*lang.column : key);
            EXPECT_NE(text.find(w->second), std::string::npos)
                << lang.name << " text of \"" << key << "\" is \"" << text << "\", not about \"" << w->second << "\"";
        }
    }
    EXPECT_GE(about, 5u) << "the out-of-hearts window, its timer and the ways to get hearts";
}

}  // namespace
