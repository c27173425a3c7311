// The toolkit: number and time texts, curves, random helpers, geometry, timers and small animations.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <cmath>
#include <limits>
#include <map>

#include "Battle/AniEventProxy.h"
#include "Battle/ClickProxy.h"
#include "Battle/EMath.h"
#include "Battle/RotateProxy.h"
#include "Battle/ToolMgr.h"
#include "Data/RefDataMgr.h"
#include "Data/RefUnits.h"
#include "TestSupport.h"
#include "engine/NativePlugins.h"
#include "engine/Animator.h"
#include "engine/Physics.h"

namespace {

// The tolerance is absolute and applies to each component, so all three must lie within eps.
// Checks that go through a camera pass a looser eps than the default.
bool Near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

// Gives each test its own engine and loads the units table into RefUnits::cacheMap(), where the
// short-number checks expect their K, M and aa texts to come from. Tests that need neither an
// engine nor that table use plain TEST.
class ToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        BootOptions o;
        eng = GameBoot::MakeEngine(std::move(o));
        RefDataMgr::Instance().LoadGeneric<int32_t, RefUnits>(RefUnits::cacheMap());
    }
    std::unique_ptr<engine::Engine> eng;
};

TEST_F(ToolTest, ShortNumbersUseTheUnitsTable) {
    struct Case { double num; bool getFloat; const char* want; };
    // With a limit of three digits, 999 stays as it is and 1000 takes the first unit. Digits past
    // the hundredths are cut, not rounded: 1999 is 1.999K and shows 1.99K. A whole quotient drops
    // its decimals (1K), while 1500 keeps both (1.50K). The flag asks for one decimal on a number
    // without a unit, so 12.34 gives 12.3.
    for (auto c : {Case{999, false, "999"}, Case{1000, false, "1K"}, Case{1234567, false, "1.23M"},
                   Case{1999, false, "1.99K"}, Case{12.34, true, "12.3"}, Case{0, false, "0"},
                   Case{1500, false, "1.50K"}, Case{2e12, false, "2T"}, Case{1e15, false, "1aa"}})
        EXPECT_EQ(ToolMgr::ACNum(c.num, c.getFloat, 3), c.want) << c.num;
    // The last argument is how many digits may stand before a unit is used, so five digits still
    // fit here.
    EXPECT_EQ(ToolMgr::ACNum(99999, false, 5), "99999");
    struct Old { double num; const char* want; };
    // The older format differs: it keeps one decimal and rounds it (123.456K becomes 123.5K),
    // drops a zero decimal (120K), and shows the decimal of 12.5 even with the flag off.
    for (auto c : {Old{1500, "1.5K"}, Old{123456, "123.5K"}, Old{120000, "120K"}, Old{999, "999"}, Old{12.5, "12.5"}})
        EXPECT_EQ(ToolMgr::ACNum_Old(c.num, false, 3), c.want) << c.num;
}

// The hundredths come from the exact value, not from a binary quotient that falls just under them.
TEST_F(ToolTest, ShortNumbersKeepEveryHundredthAtTheBoundaries) {
    struct Case { double num; const char* want; };
    // In doubles 1130 / 1000 * 100 comes out just under 113, and cutting that would show 1.12K.
    // The neighbours check the other direction: 1139.999 must not reach 1.14K, and 999999.99 must
    // stay 999.99K instead of rounding up to 1M. 1005 is 1.005K, whose hundredths are zero, so it
    // shows 1K.
    for (auto c : {Case{999, "999"}, Case{999.4, "999"}, Case{1000, "1K"}, Case{1000.99, "1K"}, Case{1005, "1K"},
                   Case{1010, "1.01K"}, Case{1130, "1.13K"}, Case{1140, "1.14K"}, Case{1130.75, "1.13K"},
                   Case{1139.999, "1.13K"}, Case{9999, "9.99K"}, Case{10000, "10K"}, Case{10010, "10.01K"},
                   Case{123456.7, "123.45K"}, Case{999999, "999.99K"}, Case{999999.99, "999.99K"},
                   Case{1000000, "1M"}, Case{1150000, "1.15M"}, Case{4560000, "4.56M"}, Case{4569999.5, "4.56M"},
                   Case{2.9e9, "2.90B"}, Case{1e15, "1aa"}, Case{1.13e18, "1.13ab"}})
        EXPECT_EQ(ToolMgr::ACNum(c.num, false, 3), c.want) << std::fixed << c.num;
    // A limit of five digits: the same exact cut after more digits.
    EXPECT_EQ(ToolMgr::ACNum(113000, false, 5), "113K");
    // A unit is taken only while the number is still too long for the limit. 1130000 has seven
    // digits and one division leaves 1130, which fits in five, hence 1130K. 114000000 becomes
    // 114000 after one division, still six digits, so it goes on to 114M.
    EXPECT_EQ(ToolMgr::ACNum(1130000, false, 5), "1130K");
    EXPECT_EQ(ToolMgr::ACNum(114000000, false, 5), "114M");
}

// Whatever number reaches a label, the text comes back: no endless division, no overflow.
TEST_F(ToolTest, ShortNumbersGiveATextForEveryDouble) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double num; const char* want; };
    // The sign does not count as a digit: -999 stays whole and -1130 is cut like 1130. A value
    // that cuts to nothing loses its sign, so -0.4 shows 0 and not -0.
    for (auto c : {Case{std::nan(""), "NaN"}, Case{inf, "Infinity"}, Case{-inf, "-Infinity"}, Case{-5, "-5"},
                   Case{-999, "-999"}, Case{-1130, "-1.13K"}, Case{-4560000, "-4.56M"}, Case{-0.4, "0"}})
        EXPECT_EQ(ToolMgr::ACNum(c.num, false, 3), c.want) << c.num;
    // Past the last unit the digits stand alone, as the units table names no more.
    EXPECT_EQ(ToolMgr::ACNum(std::numeric_limits<double>::max(), false, 3), "179.76");
    // The smallest positive double cuts to zero, but the flag still asks for one decimal, so the
    // text is 0.0 and not 0.
    EXPECT_EQ(ToolMgr::ACNum(std::numeric_limits<double>::denorm_min(), true, 3), "0.0");
    // Limits that make no sense as digit counts, up to both ends of int, must still let the
    // division end. Only a non-empty text is required here; exact texts for limits 0 and 1 follow.
    for (int unitCount : {-5, 0, 1, 400, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()})
        for (double v : {0.0, 0.5, 7.0, 1130.0, 1e300, inf})
            EXPECT_FALSE(ToolMgr::ACNum(v, false, unitCount).empty()) << unitCount << " " << v;
    // A limit of n digits divides until the number is below 10 to the n. For 0 that means below 1:
    // 1130 goes to 1.13 and then 0.00113, which cuts to 0 with the second unit. For 1, the number
    // 10 is not below 10, so it becomes 0.01K.
    EXPECT_EQ(ToolMgr::ACNum(1130, false, 0), "0M");
    EXPECT_EQ(ToolMgr::ACNum(10, false, 1), "0.01K");
    EXPECT_EQ(ToolMgr::ACNum_Old(inf, false, 3), "Infinity");
    EXPECT_EQ(ToolMgr::ACNum_Old(std::nan(""), false, 3), "NaN");
}

TEST_F(ToolTest, UnitsAreTheRowBeforeTheirNumber) {
    EXPECT_EQ(ToolMgr::GetUnit(0), "");
    EXPECT_EQ(ToolMgr::GetUnit(1), "K");
    EXPECT_EQ(ToolMgr::GetUnit(4), "T");
    // The highest number that has a unit is one less than the row count. Asking for the row count
    // itself gives an empty text, which is why a number too large for the table shows bare digits.
    int rows = static_cast<int>(RefUnits::cacheMap().size());
    EXPECT_EQ(ToolMgr::GetUnit(rows), "");
    EXPECT_NE(ToolMgr::GetUnit(rows - 1), "");
}

TEST(ToolTexts, TimesCountsValuesAndColours) {
    struct T { double s; bool zero; const char* want; };
    // Seconds are cut, so 599.9 is still 09:59, and minutes run past 59 instead of turning into
    // hours: 3725 is 62 * 60 + 5. The flag matters only at zero, where it picks 00:00 over dashes;
    // 9 seconds show normally without it.
    for (auto c : {T{0, false, "--:--"}, T{0, true, "00:00"}, T{65, true, "01:05"}, T{600, true, "10:00"},
                   T{599.9, true, "09:59"}, T{3725, true, "62:05"}, T{9, false, "00:09"}})
        EXPECT_EQ(ToolMgr::GetTimeDesc(c.s, c.zero), c.want) << c.s;
    EXPECT_EQ(ToolMgr::CountChange(7), "07");
    EXPECT_EQ(ToolMgr::CountChange(12), "12");
    // GetValue: base 10, +5 per group of 3 levels.
    struct V { int lv, want; };
    // Levels 1 to 3 add 10 each, levels 4 to 6 add 15 each, and level 7 adds 20. Level 4 is
    // therefore 10 + 30 + 15 = 55, and level 7 is 10 + 30 + 45 + 20 = 105.
    for (auto c : {V{0, 10}, V{1, 20}, V{2, 30}, V{3, 40}, V{4, 55}, V{7, 105}})
        EXPECT_EQ(ToolMgr::GetValue(10, 5, 3, c.lv), c.want) << c.lv;
    EXPECT_EQ(ToolMgr::HexToColor("#FF8000"), glm::vec4(1, 128 / 255.0f, 0, 1));
    // In the short form each digit is doubled, so the alpha digit 8 means 88 in hex, which is 136.
    // The six-digit form above has no alpha and comes back opaque.
    EXPECT_EQ(ToolMgr::HexToColor("#0f08"), glm::vec4(0, 1, 0, 136 / 255.0f));
    // The text has neither the # nor the alpha. Half of 255 is 127.5 and rounds up to 128, hex 80.
    EXPECT_EQ(ToolMgr::ColorToHex({1, 0.5f, 0, 1}), "FF8000");
    engine::ScopedLogCapture log;
    // Five digits match none of the accepted lengths. A failed parse returns a fully transparent
    // black and logs the text it was given.
    EXPECT_EQ(ToolMgr::HexToColor("#12345"), glm::vec4(0));
    EXPECT_EQ(ToolMgr::HexToColor("nothex"), glm::vec4(0));
    EXPECT_TRUE(log.Contains("Hex #12345 To Color Failed!"));
}

TEST(ToolCurves, BezierParabolaAndLerp) {
    glm::vec3 s(0, 0, 0), m(5, 10, 0), e(10, 0, 0);
    // Ten samples are spaced a tenth apart from t = 0, which alone would end at 0.9; the last one
    // is replaced by the end point so that a path arrives exactly.
    auto pts = ToolMgr::Bezier(s, m, e, 10);
    ASSERT_EQ(pts.size(), 10u);
    EXPECT_TRUE(Near(pts[0], s));
    EXPECT_TRUE(Near(pts[8], ToolMgr::GetPoint(s, m, e, 0.8f)));
    EXPECT_TRUE(Near(pts[9], e)) << "the last sample is the end itself, not t = 0.9";
    EXPECT_TRUE(Near(ToolMgr::GetPoint(s, m, e, 0.5f), {5, 5, 0}));
    // The height follows 4 * h * t * (1 - t): with h = 2 it is 2 at t = 0.5 and -6 at t = 1.5.
    // Only the straight part is clamped to the end.
    EXPECT_TRUE(Near(EMath::Parabola(glm::vec3(0), glm::vec3(10, 0, 0), 2.0f, 0.5f), {5, 2, 0}));
    EXPECT_TRUE(Near(EMath::Parabola(glm::vec3(0), glm::vec3(10, 0, 0), 2.0f, 1.5f), {10, -6, 0}))
        << "the line stops at the end while the arc goes on";
    EXPECT_EQ(ToolMgr::Lerp(10, 20, -1.0f), 10);
    EXPECT_EQ(ToolMgr::Lerp(10, 20, 2.0f), 20);
    EXPECT_EQ(ToolMgr::Lerp(10, 20, 0.55f), 15);
    // The change is truncated, not the result: 10 * 0.55 downwards is -5.5, cut to -5, which
    // leaves 5. Truncating the sum 4.5 would give 4.
    EXPECT_EQ(ToolMgr::Lerp(10, 0, 0.55f), 5) << "truncated toward zero";
    EXPECT_EQ(ToolMgr::Lerp(int64_t{0}, int64_t{1000000}, 0.5f), 500000);
}

// A centred row: its places stand symmetric about 0 for an odd and an even count alike.
TEST(ToolGeometry, ACentredRowStandsSymmetricAboutTheMiddle) {
    struct Case {
        int count;
        float first;
    };
    // The first place is -spacing * (count - 1) / 2, so four places three apart start at -4.5. The
    // second check walks to the last place and expects the mirror of the first.
    for (auto c : {Case{1, 0.0f}, Case{2, -1.5f}, Case{3, -3.0f}, Case{4, -4.5f}, Case{7, -9.0f}}) {
        float first = EMath::CentredRowStart(c.count, 3.0f);
        EXPECT_FLOAT_EQ(first, c.first) << c.count;
        EXPECT_FLOAT_EQ(first + 3.0f * static_cast<float>(c.count - 1), -first) << c.count;
    }
}

TEST(ToolRandom, RangesStayInsideTheirEnds) {
    // A fixed seed makes the draws repeatable, so the check that each value turned up cannot fail
    // by chance from run to run.
    engine::Random::Seed(7);
    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) {
        int r = ToolMgr::Range(3, 6);
        int m = ToolMgr::RangeWithMax(3, 6);
        ASSERT_TRUE(r >= 3 && r < 6);
        ASSERT_TRUE(m >= 3 && m <= 6);
        ++seen[m];
        // Both ranges leave out their upper end, so 2 and 12 must not appear. The two-element list
        // below is different: it is a range that includes both ends.
        int two = ToolMgr::RangeWithTwo(0, 2, 10, 12);
        ASSERT_TRUE(two == 0 || two == 1 || two == 10 || two == 11);
        int rr = ToolMgr::RandomRange({5, 7});
        ASSERT_TRUE(rr >= 5 && rr <= 7);
    }
    EXPECT_EQ(seen.size(), 4u) << "the upper end of RangeWithMax is reached";
    EXPECT_EQ(ToolMgr::RandomRange({4}), 4);
    // Equal ends are allowed and leave one possible value, which is padded to two digits.
    EXPECT_EQ(ToolMgr::GenerateRandomNumber(3, 3), "03");
}

TEST(ToolRandom, WeightsShapeTheDraws) {
    engine::Random::Seed(99);
    std::vector<char> list = {'a', 'b'};
    int a = 0, b = 0;
    // Weights 1 and 3 should give about 2000 a and 6000 b, a ratio near 3. The bounds 2.6 and 3.4
    // leave room for the scatter of 8000 draws but would catch swapped or ignored weights.
    for (int i = 0; i < 8000; ++i) (ToolMgr::RandomWithWeight(list, {1, 3}) == 'a' ? a : b)++;
    double ratio = static_cast<double>(b) / a;
    EXPECT_GT(ratio, 2.6);
    EXPECT_LT(ratio, 3.4);
    int trues = 0;
    for (int i = 0; i < 4000; ++i) trues += ToolMgr::RangeBool();
    EXPECT_NEAR(trues / 4000.0, 0.5, 0.05);
    int often = 0;
    for (int i = 0; i < 2000; ++i) often += ToolMgr::RandomlyReturnTrue(0.25);
    EXPECT_NEAR(often / 2000.0, 0.25, 0.06);
    EXPECT_FALSE(ToolMgr::RandomlyReturnTrue(0.0));
}

TEST(ToolRandom, EmptyAndMismatchedListsAreLogged) {
    engine::ScopedLogCapture log;
    EXPECT_EQ(ToolMgr::RandomRange({}), 0);
    std::vector<int> empty;
    EXPECT_EQ(ToolMgr::RandomAndRemove(empty), 0);
    EXPECT_EQ(ToolMgr::RandomWithWeight<int>({}, {}), 0);
    // Each of the three calls on an empty list logs once and returns a default value, so a caller
    // gets 0 and no exception.
    EXPECT_EQ(log.Count("getrandom list is null"), 3u);
    // When the counts differ the weights are not used: the first item is returned and the mismatch
    // is logged.
    EXPECT_EQ(ToolMgr::RandomWithWeight<int>({8, 9}, {1}), 8);
    EXPECT_TRUE(log.Contains("list and weight count is unique"));
    std::vector<int> bag = {1, 2, 3};
    int got = ToolMgr::RandomAndRemove(bag);
    EXPECT_EQ(bag.size(), 2u);
    // The values in the bag are distinct, so finding none equal to the result proves that the item
    // removed is the one returned.
    EXPECT_EQ(std::count(bag.begin(), bag.end(), got), 0);
    EXPECT_TRUE(ToolMgr::HaveCommonElements<int>({1, 2, 3}, {9, 3}));
    EXPECT_FALSE(ToolMgr::HaveCommonElements<int>({1, 2, 3}, {9}));
}

TEST(ToolGeometry, AnglesRotationsAndShapes) {
    EXPECT_FLOAT_EQ(ToolMgr::SignedAngleBetween({1, 0, 0}, {1, 0, 0}, {0, 1, 0}), 360.0f) << "equal vectors give 360";
    // The angle runs from just above 0 to 360, so the order of the vectors matters: a quarter turn
    // one way is 90 and the same turn the other way is 270.
    EXPECT_NEAR(ToolMgr::SignedAngleBetween({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), 270.0f, 1e-3f);
    EXPECT_NEAR(ToolMgr::SignedAngleBetween({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90.0f, 1e-3f);
    // The flag picks the plane of rotation: true turns in x and z, false in x and y. The offset
    // (1, 0) from the centre becomes (0, 1), and the coordinate outside the plane, 5 or 7 here,
    // does not carry over to the result.
    EXPECT_TRUE(Near(ToolMgr::GetRotPos({2, 5, 0}, {1, 0, 0}, 90, true), {1, 0, 1}));
    EXPECT_TRUE(Near(ToolMgr::GetRotPos({2, 0, 7}, {1, 0, 0}, 90, false), {1, 1, 0}));
    auto circle = ToolMgr::GetCirclePoint({0, 0}, 2, 4);
    ASSERT_EQ(circle.size(), 4u);
    EXPECT_NEAR(circle[0].y, 2.0f, 1e-5f) << "the first point is straight up";
    EXPECT_NEAR(circle[1].x, 2.0f, 1e-5f) << "then clockwise";
    glm::vec3 a(0, 0, 0), b(4, 0, 0), c(4, 0, 4), d(0, 0, 4);
    // The vec3 form tests the quad on the ground, by x and z; the vec2 form below works in x and
    // y.
    EXPECT_TRUE(ToolMgr::IsPointInsideQuad(glm::vec3(1, 0, 3), a, b, c, d));
    EXPECT_FALSE(ToolMgr::IsPointInsideQuad(glm::vec3(5, 0, 1), a, b, c, d));
    EXPECT_TRUE(ToolMgr::IsPointInsideQuad(glm::vec2(1, 1), {0, 0}, {4, 0}, {4, 4}, {0, 4}));
    EXPECT_TRUE(ToolMgr::IsPointInsideQuad(glm::vec2(4, 2), {0, 0}, {4, 0}, {4, 4}, {0, 4})) << "on an edge counts";
    EXPECT_FALSE(ToolMgr::IsPointInsideQuad(glm::vec2(-1, 2), {0, 0}, {4, 0}, {4, 4}, {0, 4}));
    EXPECT_TRUE(Near(ToolMgr::GetClosestPointOnLineSegment({2, 3, 0}, {0, 0, 0}, {4, 0, 0}), {2, 0, 0}));
    EXPECT_TRUE(Near(ToolMgr::GetClosestPointOnLineSegment({9, 3, 0}, {0, 0, 0}, {4, 0, 0}), {4, 0, 0}));
    // A segment of no length has no direction to project on, so its own point must come back
    // instead of a division by zero.
    EXPECT_TRUE(Near(ToolMgr::GetClosestPointOnLineSegment({9, 3, 0}, {1, 1, 1}, {1, 1, 1}), {1, 1, 1}));
    EXPECT_TRUE(Near(ToolMgr::FindClosestPoint({2, 0, 5}, a, b, c, d), {2, 0, 4}));
    // The point where the line reaches height 0: falling 10 at 2 per step takes five steps, and x
    // moves 1 in each, giving 5.
    EXPECT_TRUE(Near(ToolMgr::TruncatedLines({0, 10, 0}, {1, -2, 0}, 0), {5, 0, 0}));
    EXPECT_FLOAT_EQ(ToolMgr::CrossProduct({1, 0}, {0, 1}), 1.0f);
}

TEST_F(ToolTest, ScreenCameraAndRectHelpers) {
    // UI positions are measured from the middle of the screen, so half of this size is subtracted:
    // (375, 667) becomes (0, 0). The size belongs to the Camera class and not to one camera, so it
    // must be set before the checks below.
    engine::Camera::ScreenSize() = {750, 1334};
    EXPECT_EQ(ToolMgr::ScreenToUI({375, 667}), glm::vec2(0, 0));
    EXPECT_EQ(ToolMgr::ScreenToUI({0, 0}), glm::vec2(-375, -667));
    auto* camObj = eng->world().CreateObject("Camera");
    // Ten up, ten back and pitched down by 45 degrees, the camera looks straight at the origin.
    // The origin therefore lands in the middle of the screen, and the ray through (375, 667) is
    // the camera's forward direction.
    camObj->transform().SetLocalPosition({0, 10, -10});
    camObj->transform().SetLocalEulerAngles({45, 0, 0});
    auto* cam = camObj->AddComponent<engine::Camera>();
    glm::vec3 target(0, 0, 0);
    EXPECT_TRUE(ToolMgr::IsCameraVisible(cam, target));
    // This point lies behind the camera, where a projection that ignored depth could still put it
    // on the screen.
    EXPECT_FALSE(ToolMgr::IsCameraVisible(cam, {0, 0, -30}));
    EXPECT_TRUE(Near(ToolMgr::WorldPosToUI(target, cam), {0, 0, 0}, 1e-2f));
    auto* box = eng->world().CreateObject("Box");
    box->AddComponent<engine::BoxCollider>()->layer = "Board";
    auto hit = ToolMgr::RayToPoint({375, 667}, 100, "Board", cam);
    ASSERT_TRUE(hit);
    // The ray comes down at 45 degrees and meets the box where its top and near faces join. That
    // is about 13.4 from the camera, so a length of 100 reaches it and a length of 5 does not.
    EXPECT_TRUE(Near(*hit, {0, 0.5f, -0.5f}, 1e-3f)) << "the near face of the unit box";
    EXPECT_FALSE(ToolMgr::RayToPoint({375, 667}, 100, "Other", cam));
    EXPECT_FALSE(ToolMgr::RayToPoint({375, 667}, 5, "Board", cam)) << "beyond the ray's length";
    glm::vec3 dir = glm::normalize(ToolMgr::GetCameraDir(cam, {375, 667}));
    EXPECT_TRUE(Near(dir, cam->transform().forward(), 1e-3f));
    auto* r1 = eng->world().CreateObject("R1")->AddComponent<engine::RectTransform>();
    auto* r2 = eng->world().CreateObject("R2")->AddComponent<engine::RectTransform>();
    r2->transform().SetLocalPosition({99, 0, 0});
    EXPECT_TRUE(ToolMgr::IsRectTransformOverlap(r1, r2));
    r2->transform().SetLocalPosition({100, 0, 0});
    EXPECT_FALSE(ToolMgr::IsRectTransformOverlap(r1, r2)) << "touching edges do not overlap";
    EXPECT_FALSE(ToolMgr::ScenePosOnUI({375, 667}));
    // A bare RectTransform does not count as UI under a point; the same object does once it has an
    // Image to draw.
    r1->gameObject().AddComponent<engine::Image>();
    EXPECT_TRUE(ToolMgr::ScenePosOnUI({375, 667}));
    EXPECT_FALSE(ToolMgr::IsPointUI({10, 10}));
}

TEST_F(ToolTest, ChildListsIncludeInactiveOnesButNotTheObject) {
    auto* root = eng->world().CreateObject("Root");
    auto* a = eng->world().CreateObject("A", root);
    eng->world().CreateObject("A1", a)->SetActive(false);
    eng->world().CreateObject("B", root);
    // A, its inactive child A1 and B make three. The second call stops at the direct children, A
    // and B.
    EXPECT_EQ(ToolMgr::FindAllChild(root).size(), 3u);
    EXPECT_EQ(ToolMgr::FindAllFirstChild(root).size(), 2u);
}

TEST_F(ToolTest, PulseAndPopRunOnTheFrameLoop) {
    auto* o = eng->world().CreateObject("Heart");
    bool done = false;
    ToolMgr::LocalActiveAnim(&o->transform(), glm::vec3(1), 0.1f, [&] { done = true; }, 1.2f);
    // Records the smallest and largest scale over the given frames, because the swing is over by
    // the time the final scale is read.
    auto sweep = [&](int frames) {
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < frames; ++i) {
            eng->Step();
            lo = std::min(lo, o->transform().localScale().x);
            hi = std::max(hi, o->transform().localScale().x);
        }
        return std::pair{lo, hi};
    };
    // The pulse grows to 1.2, shrinks to 1 / 1.2, about 0.833, and settles back at 1. Forty
    // frames, two thirds of a second, are enough for all of it and for the callback.
    auto [lo, hi] = sweep(40);
    EXPECT_NEAR(hi, 1.2f, 1e-3f);
    EXPECT_NEAR(lo, 1.0f / 1.2f, 1e-3f);
    EXPECT_NEAR(o->transform().localScale().x, 1.0f, 1e-3f);
    EXPECT_TRUE(done);

    o->transform().SetLocalScale(glm::vec3(2));
    // The swing is relative to the scale the object has: 2 rises to 2.4 and returns to 2. The 9
    // passed in shows in neither value.
    ToolMgr::Spring(&o->transform(), glm::vec3(9));
    auto [lo2, hi2] = sweep(30);
    EXPECT_NEAR(hi2, 2.4f, 1e-3f);
    EXPECT_NEAR(lo2, 2.0f, 1e-3f);
    EXPECT_NEAR(o->transform().localScale().x, 2.0f, 1e-3f);
}

TEST_F(ToolTest, TimedLabelsAndFills) {
    auto* label = eng->world().CreateObject("Label")->AddComponent<engine::Text>();
    auto* count = eng->world().CreateObject("Count")->AddComponent<engine::Text>();
    auto* img = eng->world().CreateObject("Fill")->AddComponent<engine::Image>();
    bool a = false, b = false, c = false;
    ToolMgr::Timer_Text(120, 60, 1.0f, label, [&] { a = true; });
    ToolMgr::Timer_Count(0, 1000, 1.0f, count, [&] { b = true; });
    ToolMgr::Timer_Image(0, 1, 1.0f, img, [&] { c = true; });
    // Thirty frames are half a second, so each one-second timer is at its midpoint: 90 seconds,
    // 500 and a fill of 0.5.
    eng->RunFrames(30);
    EXPECT_EQ(label->text, "01:30");
    EXPECT_EQ(count->text, "500%");
    EXPECT_NEAR(img->fillAmount, 0.5f, 1e-3f);
    // One frame more than the remaining half second, so that rounding in the summed frame times
    // cannot leave a timer just short of its end. The counter's text uses the short number format,
    // hence 1K and not 1000 before the percent sign.
    eng->RunFrames(31);
    EXPECT_EQ(label->text, "01:00");
    EXPECT_EQ(count->text, "1K%");
    EXPECT_TRUE(a && b && c);
}

TEST_F(ToolTest, ProxiesSpinForwardTapsAndEvents) {
    auto* spinner = eng->world().CreateObject("Spin");
    spinner->AddComponent<RotateProxy>()->speed = {0, 90, 0};
    // Speed is in degrees per second, and sixty frames make one second.
    eng->RunFrames(60);
    EXPECT_NEAR(spinner->transform().localEulerAngles().y, 90.0f, 1e-2f);

    auto* animal = eng->world().CreateObject("Animal");
    int taps = 0;
    auto* click = animal->AddComponent<ClickProxy>();
    click->clickAction = [&] { ++taps; };
    click->OnTap();
    bool blocked = true;
    // The check is shared by all ClickProxy objects and captures a local by reference, so it must
    // be cleared before this test returns. Of the three taps, the one before it is set and the one
    // after the window unblocks count; the middle one does not.
    ClickProxy::IsBlockedByWindow = [&] { return blocked; };
    click->OnTap();
    blocked = false;
    click->OnTap();
    ClickProxy::IsBlockedByWindow = nullptr;
    EXPECT_EQ(taps, 2);

    auto* events = animal->AddComponent<AniEventProxy>();
    int eaten = 0;
    events->EatOverAction = [&] { ++eaten; };
    EXPECT_TRUE(events->Invoke("EatOver"));
    events->DarkDown();  // no action set: nothing happens
    engine::ScopedLogCapture log;
    // An unknown event name is reported by the return value and in the log; it throws nothing and
    // leaves the other actions alone.
    EXPECT_FALSE(events->Invoke("Dance"));
    EXPECT_EQ(eaten, 1);
    EXPECT_TRUE(log.Contains("no event named Dance"));
}

TEST_F(ToolTest, ShowRateAsksTheRatingStandIn) {
    engine::ScopedLogCapture log;
    // The request counter is not tied to this test's engine, so the check compares with the value
    // read beforehand instead of expecting 1.
    int before = engine::NativePlugins::RateRequests();
    ToolMgr::ShowRate();
    EXPECT_EQ(engine::NativePlugins::RateRequests(), before + 1);
    EXPECT_TRUE(log.Contains("Show Rate"));
}

}  // namespace

namespace {

TEST(Animation, ClipsSwitchByTriggerAndTheirEventsReachTheObject) {
    BootOptions o;
    auto eng = GameBoot::MakeEngine(std::move(o));
    auto* root = eng->world().CreateObject("Root");
    auto* anim = root->AddComponent<engine::Animator>();
    anim->AddClip({"Idle", 1.0, true, {}, {}});
    // The event sits exactly at the clip's length, so it must fire before the animator moves on to
    // the default clip; otherwise it would be lost.
    anim->AddClip({"Eat", 0.5, false, {{0.5, "EatOver"}}, {}});
    anim->SetTriggerClip("Eat", "Eat");
    anim->SetDefaultClip("Idle");
    auto* events = root->AddComponent<AniEventProxy>();
    int eaten = 0;
    events->EatOverAction = [&] { ++eaten; };
    // A second object of the same name must not hear this one's events.
    auto* other = eng->world().CreateObject("Root")->AddComponent<AniEventProxy>();
    int otherEaten = 0;
    other->EatOverAction = [&] { ++otherEaten; };
    eng->Step();
    EXPECT_EQ(anim->CurrentClip(), "Idle");
    anim->SetTrigger("Eat");
    // 0.45 seconds stop short of the event at 0.5, and the next 0.1 carries the clip past it. The
    // count of 1 then also shows that the event fires once and not again on later frames.
    eng->RunSeconds(0.45);
    EXPECT_EQ(eaten, 0);
    eng->RunSeconds(0.1);
    EXPECT_EQ(eaten, 1) << "the event at the end of the clip";
    EXPECT_EQ(anim->CurrentClip(), "Idle") << "back to the default clip";
    EXPECT_EQ(otherEaten, 0);
    engine::ScopedLogCapture log;
    anim->SetTrigger("Dance");
    EXPECT_TRUE(log.Contains("no trigger Dance"));

    auto* fx = root->AddComponent<engine::ParticleEffect>();
    // Shorter than the 0.4 seconds run below, so the effect has to stop by itself, and the play
    // count must still be 1 afterwards.
    fx->duration = 0.3;
    fx->Play();
    EXPECT_TRUE(fx->isPlaying());
    eng->RunSeconds(0.4);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->playCount, 1);
}

}  // namespace
