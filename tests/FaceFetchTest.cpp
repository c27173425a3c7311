// A fallback face that is not there yet (the page keeps its CJK and Thai faces out of its first
// download) is asked for once, by the first text that has a character of its scripts; the text is
// drawn in the text font meanwhile, and in the face once it has come.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/TextRaster.h"

namespace {

struct Asked {
    std::string path;
    std::function<void(bool)> done;
};

// The CJK and Thai faces named at paths of a fresh folder, where nothing is yet; the shipped faces
// again when it ends.
class MissingFaces : public ::testing::Test {
protected:
    void SetUp() override {
        auto& raster = engine::TextRaster::Instance();
        cjk = (tmp / "cjk.ttc").string();
        thai = (tmp / "thai.ttf").string();
        setenv("MUNCHLANE_CJK_FONT", cjk.c_str(), 1);
        setenv("MUNCHLANE_THAI_FONT", thai.c_str(), 1);
        raster.SetFaceFetcher([this](const std::string& path, std::function<void(bool)> done) {
            asked.push_back({path, std::move(done)});
            return true;
        });
    }
    void TearDown() override {
        engine::TextRaster::Instance().SetFaceFetcher(nullptr);
        unsetenv("MUNCHLANE_CJK_FONT");
        unsetenv("MUNCHLANE_THAI_FONT");
    }
    // The face Debian installs, put where the game asked for it.
    void Arrive(size_t face, const std::string& at) {
        std::filesystem::copy_file(engine::TextRaster::FontChain()[face].path, at);
    }
    TempDir tmp;
    std::string cjk, thai;
    std::vector<Asked> asked;
};

TEST_F(MissingFaces, AFaceIsAskedForByItsFirstTextAndUsedOnceItHasCome) {
    auto& raster = engine::TextRaster::Instance();
    EXPECT_TRUE(raster.MissingGlyphs("Play Ñandú Русский").empty());
    EXPECT_TRUE(asked.empty()) << "text the text font draws asks for no face";

    const std::string japanese = "日本語";
    EXPECT_FALSE(raster.MissingGlyphs(japanese).empty()) << "drawn in the text font while the face comes";
    ASSERT_EQ(asked.size(), 1u) << "only the CJK face, not the Thai one tried after it";
    EXPECT_EQ(asked[0].path, cjk);
    engine::PixelImage meanwhile;
    EXPECT_TRUE(raster.Text(japanese, 24, meanwhile)) << "the text is drawn all the same";
    EXPECT_EQ(asked.size(), 1u) << "asked for once";

    const unsigned before = raster.FacesArrived();
    Arrive(1, cjk);
    asked[0].done(true);
    EXPECT_EQ(raster.FacesArrived(), before + 1);
    EXPECT_TRUE(raster.MissingGlyphs(japanese).empty());
    EXPECT_TRUE(raster.MissingGlyphs("한국어 繁體中文").empty());
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(MissingFaces, AFaceThatCannotComeIsNotAskedForAgain) {
    auto& raster = engine::TextRaster::Instance();
    const std::string thaiText = "ด่าน 12";
    EXPECT_FALSE(raster.MissingGlyphs(thaiText).empty());
    ASSERT_EQ(asked.size(), 1u) << "a Thai text asks for the Thai face, not the CJK one tried before it";
    EXPECT_EQ(asked[0].path, thai);
    const unsigned before = raster.FacesArrived();
    asked[0].done(false);
    EXPECT_EQ(raster.FacesArrived(), before);
    EXPECT_FALSE(raster.MissingGlyphs(thaiText).empty());
    engine::PixelImage drawn;
    EXPECT_TRUE(raster.Text(thaiText, 24, drawn)) << "still drawn, in the text font";
    EXPECT_EQ(asked.size(), 1u);
}

// Where nothing brings files in (the desktop), a face already installed is used as it is and none
// is asked for.
TEST(TextFonts, InstalledFacesAreUsedWithoutAskingForThem) {
    auto& raster = engine::TextRaster::Instance();
    int asked = 0;
    raster.SetFaceFetcher([&](const std::string&, std::function<void(bool)>) { return ++asked, true; });
    EXPECT_TRUE(raster.MissingGlyphs("日本語").empty());
    EXPECT_TRUE(raster.MissingGlyphs("ด่าน").empty());
    raster.SetFaceFetcher(nullptr);
    EXPECT_EQ(asked, 0);
}

}  // namespace
