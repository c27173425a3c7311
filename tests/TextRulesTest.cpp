// Text by each language's rules: the plural form of a number, where a line may break, and which face
// of the CJK collection draws a language's characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Data/LanguageMgr.h"
#include "Data/RefLanguage.h"
#include "TestSupport.h"
#include "engine/LineBreaks.h"
#include "engine/PluralRules.h"
#include "engine/TextRaster.h"

namespace {

const std::vector<int> kNumbers = {0, 1, 2, 5, 21, 22, 25, 111};

// The task texts with a count, shown in each language for each number: the noun takes the number's
// form (Russian's three, French's singular for 0 and 1, one form in Japanese).
TEST(PluralTexts, EachLanguageShowsACountInItsPluralForm) {
    GameHarness game;
    game.Boot();
    const std::string levels = "Play {0, plural, one{# level} other{# levels}} to the end";
    const std::string days = "Sign in on {0, plural, one{# day} other{# days}}";
    struct Case {
        int language;
        std::string key;
        std::vector<std::string> shown;  // for each of kNumbers
    };
    const Case cases[] = {
        {LanguageMgr::kEnglish, levels,
         {"Play 0 levels to the end", "Play 1 level to the end", "Play 2 levels to the end", "Play 5 levels to the end",
          "Play 21 levels to the end", "Play 22 levels to the end", "Play 25 levels to the end",
          "Play 111 levels to the end"}},
        {30, levels,
         {"Сыграй 0 уровней до конца", "Сыграй 1 уровень до конца", "Сыграй 2 уровня до конца", "Сыграй 5 уровней до конца",
          "Сыграй 21 уровень до конца", "Сыграй 22 уровня до конца", "Сыграй 25 уровней до конца",
          "Сыграй 111 уровней до конца"}},
        {30, days,
         {"Заходи 0 дней", "Заходи 1 день", "Заходи 2 дня", "Заходи 5 дней", "Заходи 21 день", "Заходи 22 дня",
          "Заходи 25 дней", "Заходи 111 дней"}},
        {14, levels,
         {"Termine 0 niveau", "Termine 1 niveau", "Termine 2 niveaux", "Termine 5 niveaux", "Termine 21 niveaux",
          "Termine 22 niveaux", "Termine 25 niveaux", "Termine 111 niveaux"}},
        {34, days,
         {"Entra 0 días", "Entra 1 día", "Entra 2 días", "Entra 5 días", "Entra 21 días", "Entra 22 días",
          "Entra 25 días", "Entra 111 días"}},
        {15, days,
         {"Melde dich an 0 Tagen an", "Melde dich an 1 Tag an", "Melde dich an 2 Tagen an", "Melde dich an 5 Tagen an",
          "Melde dich an 21 Tagen an", "Melde dich an 22 Tagen an", "Melde dich an 25 Tagen an",
          "Melde dich an 111 Tagen an"}},
        {22, levels,
         {"0ステージを最後まで遊ぶ", "1ステージを最後まで遊ぶ", "2ステージを最後まで遊ぶ", "5ステージを最後まで遊ぶ",
          "21ステージを最後まで遊ぶ", "22ステージを最後まで遊ぶ", "25ステージを最後まで遊ぶ", "111ステージを最後まで遊ぶ"}},
    };
    for (const Case& c : cases) {
        LanguageMgr::Instance().SetCurLang(c.language);
        for (size_t i = 0; i < kNumbers.size(); ++i)
            EXPECT_EQ(RefLanguage::GetValueParam(c.key, {kNumbers[i]}), c.shown[i])
                << "language " << c.language << ", " << kNumbers[i];
    }
}

// Every plural form in the shipped table reads whole in every language for every number: no brace,
// "plural" or "#" is left in what is shown, and each form has its "other".
TEST(PluralTexts, EveryFormInTheTableReadsForEveryNumber) {
    GameHarness game;
    game.Boot();
    int forms = 0;
    for (const auto& [code, name] : LanguageMgr::Instance().languageDic) {
        LanguageMgr::Instance().SetCurLang(code);
        for (const auto& [key, row] : RefLanguage::cacheMap()) {
            if (key.find(", plural,") == std::string::npos) continue;
            ++forms;
            for (int n : kNumbers) {
                const std::string shown = RefLanguage::GetValueParam(key, {n});
                EXPECT_EQ(shown.find_first_of("{}#"), std::string::npos) << name << ": " << key << " with " << n << ": " << shown;
                EXPECT_EQ(shown.find("plural"), std::string::npos) << name << ": " << shown;
                if (n != 1) EXPECT_NE(shown.find(std::to_string(n)), std::string::npos) << name << ": " << shown;
            }
        }
    }
    EXPECT_GT(forms, 0) << "the table has plural forms";
}

// The browser's build has no ICU and decides by a table of its own: for the game's languages it
// agrees with ICU on every number the game shows.
TEST(PluralRules, TheBrowsersTableAgreesWithIcuForTheGamesLanguages) {
    std::vector<std::string> locales;
    for (int code : {10, 40, 41, 15, 34, 14, 20, 21, 22, 23, 28, 30, 36, 37, 39})
        locales.push_back(LanguageMgr::LocaleOf(code));
    for (const auto& locale : locales)
        for (int n = 0; n <= 1200; ++n)
            ASSERT_EQ(engine::PluralRules::TableCategory(locale, n), engine::PluralRules::Category(locale, n))
                << locale << " " << n;
    EXPECT_EQ(engine::PluralRules::Category("ru", 21), "one");
    EXPECT_EQ(engine::PluralRules::Category("ru", 22), "few");
    EXPECT_EQ(engine::PluralRules::Category("ru", 111), "many");
}

TEST(PluralRules, AFormThatDoesNotParseIsLeftAsItIs) {
    for (const char* text : {"{0, plural, one{# a}", "{0, plural}", "{0, list, one{a} other{b}}", "{x, plural, other{b}}",
                             "{99999999999999999999, plural, other{b}}", "{0, plural, one{a} stray}", "}{0, plural, {"})
        EXPECT_EQ(engine::PluralRules::Choose(text, {"3"}, "en"), text);
    EXPECT_EQ(engine::PluralRules::Choose("{0, plural, =0{none} one{# item} other{# items}} left", {"0"}, "en"), "none left");
    EXPECT_EQ(engine::PluralRules::Choose("{1, plural, one{# heart} other{# hearts}} in {0}", {"5 s", "1"}, "en"), "1 heart in {0}");
    EXPECT_EQ(engine::PluralRules::Choose("{0, plural, one{# item} other{# items}}", {"many"}, "en"), "many items");
}

// The pieces a text breaks into: the text between one opportunity and the next.
std::vector<std::string> Pieces(const std::string& text, const std::string& locale) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at : engine::LineBreaks::Opportunities(text, locale)) {
        out.push_back(text.substr(from, at - from));
        from = at;
    }
    out.push_back(text.substr(from));
    return out;
}

// Thai has no spaces between words: a line breaks between the words ICU's dictionary finds, never
// between a consonant and the vowels and tone marks on it.
TEST(LineBreaks, ThaiBreaksBetweenWordsAndNeverInsideACluster) {
    EXPECT_EQ(Pieces("ยินดีต้อนรับสู่เกม", "th"), (std::vector<std::string>{"ยินดี", "ต้อนรับ", "สู่", "เกม"}));
    EXPECT_EQ(Pieces("ตั้งค่าเสียงและเพลง", "th"), (std::vector<std::string>{"ตั้ง", "ค่า", "เสียง", "และ", "เพลง"}));
}

// Japanese breaks between most characters, but never before a closing mark or a full stop, nor after
// an opening bracket.
TEST(LineBreaks, JapaneseBreaksBetweenCharactersButNotBeforeClosingMarks) {
    const auto pieces = Pieces("レベルをクリアしました。「ステージ」", "ja");
    EXPECT_EQ(pieces, (std::vector<std::string>{"レ", "ベ", "ル", "を", "ク", "リ", "ア", "し", "ま", "し", "た。",
                                                "「ス", "テ", "ー", "ジ」"}));
}

// The page, which has no ICU, breaks Chinese and Japanese by a rule of its own: between characters,
// never before a closing mark, a small kana or the long-vowel mark, nor after an opening bracket;
// Latin and Korean text after its spaces.
TEST(LineBreaks, WithoutADictionaryChineseAndJapaneseStillBreakBetweenCharacters) {
    auto pieces = [](const std::string& text) {
        std::vector<std::string> out;
        size_t from = 0;
        for (size_t at : engine::LineBreaks::WithoutDictionary(text)) {
            out.push_back(text.substr(from, at - from));
            from = at;
        }
        out.push_back(text.substr(from));
        return out;
    };
    EXPECT_EQ(pieces("レベルをクリアしました。「ステージ」"),
              (std::vector<std::string>{"レ", "ベ", "ル", "を", "ク", "リ", "ア", "し", "ま", "し", "た。", "「ス", "テー", "ジ」"}));
    EXPECT_EQ(pieces("关卡完成！再来一次"), (std::vector<std::string>{"关", "卡", "完", "成！", "再", "来", "一", "次"}));
    EXPECT_EQ(pieces("Watch an ad"), (std::vector<std::string>{"Watch ", "an ", "ad"}));
    EXPECT_EQ(pieces("레벨 완료"), (std::vector<std::string>{"레벨 ", "완료"}));
    EXPECT_EQ(pieces("Level 3: 完成"), (std::vector<std::string>{"Level ", "3: ", "完", "成"}));
}

// A label narrower than its Japanese text breaks into lines where the language allows, instead of
// one line scaled down (which a rule of breaking at spaces gave); every line starts at an opportunity.
TEST(LineBreaks, AJapaneseLabelBreaksIntoLinesWhereTheLanguageAllows) {
    auto& raster = engine::TextRaster::Instance();
    raster.SetLocale("ja");
    const std::string text = "ハートがもうすぐ回復します。レベルをクリアしました。";
    engine::TextRaster::Layout one, wrapped;
    ASSERT_TRUE(raster.LayOut(text, 24, one));
    ASSERT_TRUE(raster.LayOut(text, 24, wrapped, one.width / 3));
    std::set<int> lineTops;
    for (const auto& g : wrapped.glyphs) lineTops.insert(g.y);
    EXPECT_GE(lineTops.size(), 3u) << "three lines or more";
    EXPECT_LE(wrapped.width, one.width / 3 + 1) << "no piece wider than the label";
    // The first character of each line: a line never begins with a full stop.
    int lastTop = -1;
    for (const auto& g : wrapped.glyphs) {
        if (g.y != lastTop) EXPECT_NE(g.code, 0x3002u) << "a line starts with 。";
        lastTop = g.y;
    }
    raster.SetLocale("en");
}

// A Japanese text a little wider than its label breaks into two lines of about the same length, not
// one full line and a lone character.
TEST(LineBreaks, AJapaneseTextThatJustOverflowsBreaksIntoEvenLines) {
    auto& raster = engine::TextRaster::Instance();
    raster.SetLocale("ja");
    const std::string text = "どうぶつをタップしていれかえよう";  // sixteen characters
    engine::TextRaster::Layout one, wrapped;
    ASSERT_TRUE(raster.LayOut(text, 24, one));
    ASSERT_TRUE(raster.LayOut(text, 24, wrapped, one.width * 15 / 16));
    std::map<int, int> perLine;
    for (const auto& g : wrapped.glyphs) ++perLine[g.y];
    ASSERT_EQ(perLine.size(), 2u);
    EXPECT_EQ(perLine.begin()->second, 8) << "the first line";
    EXPECT_EQ(perLine.rbegin()->second, 8) << "the second line";
    raster.SetLocale("en");
}

// Chinese, Japanese and Korean characters come from the collection's face made for the language:
// the same characters look different in each (Korean in the KR face, Traditional Chinese in TC).
TEST(CjkFaces, EachLanguageDrawsItsCharactersInItsOwnFace) {
    struct Case {
        int language;
        const char* text;
        int index;
        const char* family;
    };
    const Case cases[] = {
        {22, "設定", 0, "Noto Sans CJK JP"},
        {23, "설정 한국어", 1, "Noto Sans CJK KR"},
        {40, "设置 简体中文", 2, "Noto Sans CJK SC"},
        {41, "設定 繁體中文", 3, "Noto Sans CJK TC"},
        {LanguageMgr::kEnglish, "日本語 한국어", 0, "Noto Sans CJK JP"},
    };
    GameHarness game;
    game.Boot();
    auto& raster = engine::TextRaster::Instance();
    for (const Case& c : cases) {
        const std::string locale = LanguageMgr::LocaleOf(c.language);
        EXPECT_EQ(engine::TextRaster::CjkFaceIndex(locale), c.index) << locale;
        LanguageMgr::Instance().SetCurLang(c.language);
        EXPECT_EQ(raster.Locale(), locale) << "choosing the language sets the text's";
        const std::string family = raster.FaceName(c.text, 24);
        if (family.empty()) GTEST_SKIP() << "no CJK font here";
        EXPECT_EQ(family, c.family) << locale;
    }
}

}  // namespace
