// The seven animal colours as the game draws them (the body of each animal template, the plate of
// its food, the lanes the food waits on) must be told apart: by everyone, under each simulated colour
// deficiency, and a plate against its lane. The rock must not read as the grey box it stands beside.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Boot/GameBoot.h"

namespace {

using Rgb = std::array<double, 3>;  // 0..1, sRGB

// A missing file fails the test through EXPECT_TRUE but doesn't stop it: the caller gets a null
// value. Text that doesn't parse gives a discarded value instead of an exception, with no failure
// reported here. Either one surfaces at the caller's first at() or value(), which throws because
// the value is no object.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(GameBoot::ShippedContent() / path);
    EXPECT_TRUE(in) << path;
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

Rgb FromHex(const std::string& hex) {
    Rgb c{};
    for (int i = 0; i < 3; ++i) c[i] = std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16) / 255.0;
    return c;
}

// Takes the first three numbers of the array and ignores what follows them. A shorter array makes
// at() throw.
Rgb FromJson(const nlohmann::json& a) {
    Rgb c{};
    for (int i = 0; i < 3; ++i) c[i] = a.at(i).get<double>();
    return c;
}

// Rounds each channel to the nearest of 256 steps, so 0.2 becomes 51 and prints as 33. The digits
// are upper case, and ReadPalette compares them as text with the table's cell, so the table must
// be written the same way.
std::string Hex(const Rgb& c) {
    // Exactly a hash, six digits and the terminator, which is enough while every channel lies in
    // 0..1.
    char s[8];
    std::snprintf(s, sizeof s, "#%02X%02X%02X", static_cast<int>(std::lround(c[0] * 255)),
                  static_cast<int>(std::lround(c[1] * 255)), static_cast<int>(std::lround(c[2] * 255)));
    return s;
}

// Undoes the sRGB curve, so 0.5 becomes about 0.214. The luminance weights, the Lab matrix and the
// deficiency matrices all hold for linear light only.
double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
Rgb Linear(const Rgb& c) { return {ToLinear(c[0]), ToLinear(c[1]), ToLinear(c[2])}; }

// WCAG relative luminance and contrast ratio.
double Luminance(const Rgb& srgb) {
    Rgb l = Linear(srgb);
    return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}
// Taking the lighter colour on top makes the order of the arguments irrelevant. The result runs
// from 1 for equal luminance to 1.05 / 0.05 = 21 for white on black.
double Contrast(const Rgb& a, const Rgb& b) {
    double x = Luminance(a), y = Luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// CIE Lab (D65) of a linear RGB colour.
Rgb Lab(const Rgb& l) {
    // Each row is divided by its own sum, the white point, so white gives x = y = z = 1 and
    // therefore a = b = 0.
    const double x = (0.4124564 * l[0] + 0.3575761 * l[1] + 0.1804375 * l[2]) / 0.95047;
    const double y = 0.2126729 * l[0] + 0.7151522 * l[1] + 0.0721750 * l[2];
    const double z = (0.0193339 * l[0] + 0.1191920 * l[1] + 0.9503041 * l[2]) / 1.08883;
    // The straight piece replaces the cube root near zero, where the root's slope grows without
    // bound. At t = 0 it gives 16/116, which makes the lightness of black exactly 0.
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Deg(double r) { return r * 180.0 / M_PI; }
double Rad(double d) { return d * M_PI / 180.0; }

// CIEDE2000 (Sharma, Wu and Dalal's formulation).
double DeltaE2000(const Rgb& p, const Rgb& q) {
    const double c1 = std::hypot(p[1], p[2]), c2 = std::hypot(q[1], q[2]), cb = (c1 + c2) / 2;
    // Stretches the a axis for dull pairs: g is 0.5 when both are grey and nears 0 as chroma
    // grows. It comes from the mean chroma, so a colour's adjusted a depends on its partner. The
    // 25^7 term keeps the division valid at zero chroma.
    const double g = 0.5 * (1 - std::sqrt(std::pow(cb, 7) / (std::pow(cb, 7) + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p[1], a2 = (1 + g) * q[1];
    const double c1p = std::hypot(a1, p[2]), c2p = std::hypot(a2, q[2]);
    // atan2 gives -180..180; adding 360 and taking the remainder brings it to 0..360, so -90
    // becomes 270. A grey has no hue and gets 0.
    auto hue = [](double b, double a) { return a == 0 && b == 0 ? 0.0 : std::fmod(Deg(std::atan2(b, a)) + 360.0, 360.0); };
    const double h1 = hue(p[2], a1), h2 = hue(q[2], a2);
    const double dl = q[0] - p[0], dc = c2p - c1p;
    double dh = 0;
    if (c1p * c2p != 0) {
        // Goes the short way round the circle: from 350 to 10 the raw difference is -340, which
        // becomes 20. With a grey in the pair the difference stays 0.
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Rad(dh / 2));
    const double lb = (p[0] + q[0]) / 2, cbp = (c1p + c2p) / 2;
    // If one colour is grey its hue is 0, so the plain sum is already the other's hue and must not
    // be halved.
    double hb = h1 + h2;
    if (c1p * c2p != 0) {
        // The mean must also lie on the short arc: 350 and 10 are more than 180 apart and sum to
        // 360, so the last branch gives 0, not 180.
        if (std::abs(h1 - h2) <= 180)
            hb = (h1 + h2) / 2;
        else
            hb = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Rad(hb - 30)) + 0.24 * std::cos(Rad(2 * hb)) + 0.32 * std::cos(Rad(3 * hb + 6)) -
                     0.20 * std::cos(Rad(4 * hb - 63));
    const double dtheta = 30 * std::exp(-std::pow((hb - 275) / 25, 2));
    const double rc = 2 * std::sqrt(std::pow(cbp, 7) / (std::pow(cbp, 7) + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lb - 50, 2) / std::sqrt(20 + std::pow(lb - 50, 2));
    const double sc = 1 + 0.045 * cbp, sh = 1 + 0.015 * cbp * t;
    const double rt = -std::sin(Rad(2 * dtheta)) * rc;
    // The last term can be negative, so dc and dH must keep their signs, both taken as q minus p.
    // Swapping the colours flips both and leaves their product, hence the distance, unchanged.
    return std::sqrt(std::pow(dl / sl, 2) + std::pow(dc / sc, 2) + std::pow(dH / sh, 2) + rt * (dc / sc) * (dH / sh));
}

// Machado, Oliveira and Fernandes (2009), severity 1.0, applied to linear RGB.
using Matrix = std::array<std::array<double, 3>, 3>;
// Each row sums to 1 within rounding, so greys stay as they are and only coloured light shifts.
const std::map<std::string, Matrix> kDeficiencies = {
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

// Returns Lab, ready for DeltaE2000. A null matrix means normal vision.
Rgb Seen(const Rgb& srgb, const Matrix* m) {
    Rgb l = Linear(srgb);
    if (!m) return Lab(l);
    Rgb s{};
    // The matrices have negative entries and some above 1, so results can leave the range: pure
    // red under tritanopia gives 1.256 and -0.078, clamped to 1 and 0.
    for (int i = 0; i < 3; ++i)
        s[i] = std::clamp((*m)[i][0] * l[0] + (*m)[i][1] * l[1] + (*m)[i][2] * l[2], 0.0, 1.0);
    return Lab(s);
}

struct Closest {
    // Larger than any real distance, so the first pair replaces it. With fewer than two colours it
    // stays and would pass any minimum, which is why the test asserts the count first.
    double distance = 1e9;
    std::string pair;
};

// Compares each unordered pair once, 21 pairs for seven colours. On a tie the earlier pair is
// kept.
Closest ClosestPair(const std::vector<std::pair<std::string, Rgb>>& colours, const Matrix* m) {
    Closest c;
    for (size_t i = 0; i < colours.size(); ++i)
        for (size_t j = i + 1; j < colours.size(); ++j) {
            double d = DeltaE2000(Seen(colours[i].second, m), Seen(colours[j].second, m));
            if (d < c.distance) c = {d, colours[i].first + "/" + colours[j].first};
        }
    return c;
}

// The colour a template overrides under the key.
Rgb Override(const nlohmann::json& t, const std::string& key) { return FromJson(t.at("overrides").at(key)); }

struct Palette {
    std::vector<std::pair<std::string, Rgb>> animals;  // name, body colour as drawn
    std::vector<std::pair<std::string, Rgb>> plates;   // the food of each, its plate as drawn
    std::vector<Rgb> lanes;                            // every lane colour of the floor templates
};

// The food each colour's animal eats, by the food template that the layout's food code makes.
const std::map<std::string, std::string> kFoodOf = {{"Cat", "fish"},     {"Dog", "bone"},  {"Hamster", "seed"},
                                                    {"Monkey", "banana"}, {"Panda", "bamboo"}, {"Pig", "sack"},
                                                    {"Rabbit", "carrot"}};

// Mismatches are reported with EXPECT and reading goes on, so one run shows all of them. The tests
// check the counts themselves.
Palette ReadPalette() {
    Palette p;
    std::ifstream table(GameBoot::ShippedContent() / "refdata/color.tsv");
    std::string line;
    std::getline(table, line);  // the table's title
    std::getline(table, line);  // its columns
    while (std::getline(table, line)) {
        std::vector<std::string> cell;
        std::stringstream s(line);
        for (std::string c; std::getline(s, c, '\t');) cell.push_back(c);
        // Cells 2, 4 and 5 are read below, so a shorter line, such as a blank one, is skipped
        // without a failure.
        if (cell.size() < 6) continue;
        const std::string name = cell[5];
        const nlohmann::json animal = ReadJson("Prefab/Animal/" + cell[4] + ".json");
        // The whole path, dots and slashes included, is a single key in the overrides object.
        const Rgb body = Override(animal, "Root/Body:MeshRenderer[0].color");
        EXPECT_EQ(Hex(body), cell[2]) << name << ": the animal's body is drawn in the table's colour";
        p.animals.push_back({name, body});
        EXPECT_TRUE(kFoodOf.count(name)) << name;
        // EXPECT_TRUE doesn't leave the loop, so this keeps at() from throwing. The animal is
        // already stored by now, so plates can end up shorter than animals.
        if (!kFoodOf.count(name)) continue;
        const Rgb plate = Override(ReadJson("Prefab/Food/" + kFoodOf.at(name) + ".json"), "Model:MeshRenderer[0].color");
        EXPECT_EQ(Hex(plate), cell[2]) << name << ": its food's plate is drawn in the same colour";
        p.plates.push_back({name, plate});
    }
    // The lanes: the long boxes of the floor templates (14 units deep).
    for (const char* floor : {"Prefab/Floor/FloorBase3.json", "Prefab/Floor/FloorBase4.json", "Prefab/Floor/4x3_2.json"}) {
        const nlohmann::json f = ReadJson(floor);
        // A std::function, because the lambda has to call itself by name to go down through the
        // children.
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
            for (const auto& c : o.value("components", nlohmann::json::array()))
                if (c.value("type", "") == "MeshRenderer" && c.value("shape", "") == "box" && c.contains("size") &&
                    c["size"][2].get<double>() >= 10)
                    p.lanes.push_back(FromJson(c.at("color")));
            for (const auto& ch : o.value("children", nlohmann::json::array())) walk(ch);
        };
        walk(f);
    }
    return p;
}

TEST(Palette, TheSevenColoursAreToldApartByEveryoneAndUnderEachColourDeficiency) {
    const Palette p = ReadPalette();
    ASSERT_EQ(p.animals.size(), 7u);
    // Checking the closest pair is enough: if it clears the minimum, every other pair does.
    const Closest normal = ClosestPair(p.animals, nullptr);
    std::cout << "normal vision: closest " << normal.pair << " " << normal.distance << "\n";
    EXPECT_GE(normal.distance, 25.0) << normal.pair;
    for (const auto& [name, m] : kDeficiencies) {
        const Closest c = ClosestPair(p.animals, &m);
        std::cout << name << ": closest " << c.pair << " " << c.distance << "\n";
        EXPECT_GE(c.distance, 12.0) << name << ": " << c.pair;
    }
}

// Each plate is held against the lanes of all the floors. For a lane of luminance 0.05, a ratio of
// 3 needs a plate of at least 3 * 0.10 - 0.05 = 0.25.
TEST(Palette, EveryFoodPlateStandsOutFromItsLane) {
    const Palette p = ReadPalette();
    ASSERT_EQ(p.plates.size(), 7u);
    ASSERT_FALSE(p.lanes.empty());
    for (const Rgb& lane : p.lanes)
        for (const auto& [name, plate] : p.plates) {
            const double ratio = Contrast(plate, lane);
            EXPECT_GE(ratio, 3.0) << name << "'s plate " << Hex(plate) << " on the lane " << Hex(lane);
        }
}

TEST(Palette, TheRockIsNoGreyBox) {
    // Both models are read by position, first child and first component, so reordering either
    // template changes what is compared.
    const nlohmann::json rock = ReadJson("Prefab/Car/Obstacle.json").at("children").at(0).at("components").at(0);
    const nlohmann::json box = ReadJson("Prefab/Car/GreyBox.json").at("children").at(0).at("components").at(0);
    EXPECT_NE(rock.value("shape", ""), box.value("shape", "")) << "a rock is shaped otherwise than the box";
    const double d = DeltaE2000(Seen(FromJson(rock.at("color")), nullptr), Seen(FromJson(box.at("color")), nullptr));
    std::cout << "rock/grey box: " << d << "\n";
    EXPECT_GE(d, 15.0) << "the rock's stone is of another hue than the box's grey";
    for (const auto& [name, m] : kDeficiencies) {
        const double dd = DeltaE2000(Seen(FromJson(rock.at("color")), &m), Seen(FromJson(box.at("color")), &m));
        EXPECT_GE(dd, 8.0) << name;
    }
}

// The distance itself, on the reference pairs of Sharma, Wu and Dalal's table.
TEST(Palette, TheColourDistanceIsCiede2000) {
    struct Pair {
        Rgb a, b;
        double expected;
    };
    // These values are already Lab and go straight to DeltaE2000, without Seen. The first two
    // pairs are strong blues with hues near 270, where the rotation term counts. The tolerance
    // matches the four decimals of the expected values.
    for (const Pair& c : {Pair{{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
                          Pair{{50.0, -1.3802, -84.2814}, {50.0, 0.0, -82.7485}, 1.0},
                          Pair{{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
                          Pair{{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
                          Pair{{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373}})
        EXPECT_NEAR(DeltaE2000(c.a, c.b), c.expected, 1e-4);
}

}  // namespace
