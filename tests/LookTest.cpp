// Checks of the shipped look that a player relies on: buttons big enough for a finger, and the seven
// animal colours told apart even with a colour-vision deficiency.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Boot/GameBoot.h"

namespace fs = std::filesystem;

namespace {

// 48 dp on a phone 393 dp wide, on the 750-unit-wide canvas.
constexpr float kMinTapUnits = 48.0f * 750.0f / 393.0f;

// Walks a window's node tree and collects the path of each button whose shorter side is under the
// limit, so a failure can name it. Sizes are taken as written in the layout; scaling is not
// considered.
void Buttons(const nlohmann::json& node, const std::string& path, std::vector<std::string>& small) {
    std::string here = path + "/" + node.value("name", std::string("?"));
    bool button = false;
    float w = 0, h = 0;
    for (auto& c : node.value("components", nlohmann::json::array())) {
        if (c.value("type", "") == "Button") button = true;
        if (c.value("type", "") == "RectTransform" && c.contains("size")) {
            w = c["size"][0].get<float>();
            h = c["size"][1].get<float>();
        }
    }
    // Tested after the loop because the Button and RectTransform components may come in either
    // order. A button without a size keeps 0 by 0 and is reported too. The limit is 48 * 750 /
    // 393, about 91.6 units.
    if (button && std::min(w, h) < kMinTapUnits) small.push_back(here);
    for (auto& child : node.value("children", nlohmann::json::array())) Buttons(child, here, small);
}

TEST(Look, EveryWindowButtonIsAtLeastAFingerWide) {
    std::vector<std::string> small;
    int windows = 0;
    for (auto& e : fs::directory_iterator(GameBoot::ShippedContent() / "ui")) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        Buttons(nlohmann::json::parse(in), e.path().filename().string(), small);
        ++windows;
    }
    // Guards against an empty or wrong folder, where no button would be checked and the test would
    // pass.
    EXPECT_GE(windows, 16);
    EXPECT_TRUE(small.empty()) << small.size() << " buttons under " << kMinTapUnits << " units, first "
                               << (small.empty() ? "" : small.front());
}

// sRGB to linear, CIELAB distance, and the Machado et al. (2009) full-severity simulations.
double Lin(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
// Linear light back to sRGB. The simulation matrices have negative entries and can leave the range
// 0 to 1; without the clamp the result would not be a displayable colour.
double Gam(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}
struct Lab { double l, a, b; };
// Goes from sRGB through linear light and XYZ to CIELAB. The divisors scale x and z so that white
// gives about 1 on all three axes, which makes l = 116 - 16 = 100 with a and b near 0.
Lab ToLab(std::array<double, 3> rgb) {
    double r = Lin(rgb[0]), g = Lin(rgb[1]), b = Lin(rgb[2]);
    double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047, y = 0.2126 * r + 0.7152 * g + 0.0722 * b,
           z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // Near black a straight line replaces the cube root, which is infinitely steep at 0. Black
    // gives 16 / 116, so l comes out as 0.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
// The matrix is stored row by row and applied to linear light, not to the sRGB values, so the
// colour is converted before and after.
std::array<double, 3> Simulate(std::array<double, 3> rgb, const double m[9]) {
    double r = Lin(rgb[0]), g = Lin(rgb[1]), b = Lin(rgb[2]);
    return {Gam(m[0] * r + m[1] * g + m[2] * b), Gam(m[3] * r + m[4] * g + m[5] * b), Gam(m[6] * r + m[7] * g + m[8] * b)};
}

TEST(Look, TheSevenColoursStayApartUnderColourBlindness) {
    std::ifstream in(GameBoot::ShippedContent() / "refdata" / "color.tsv");
    std::vector<std::pair<std::string, std::array<double, 3>>> colours;
    std::string line;
    // The first two lines are read and dropped; colour rows are taken from the third on.
    std::getline(in, line);
    std::getline(in, line);
    while (std::getline(in, line)) {
        // The columns are separated by tabs and read in order. Those not used are still read, to
        // reach the name in the sixth.
        std::istringstream row(line);
        std::string id, colorId, hi, shadow, texture, name;
        std::getline(row, id, '\t');
        std::getline(row, colorId, '\t');
        std::getline(row, hi, '\t');
        std::getline(row, shadow, '\t');
        std::getline(row, texture, '\t');
        std::getline(row, name, '\t');
        // Only a # with six hex digits has seven characters. Other rows are skipped here, and the
        // count below notices if a colour went missing.
        if (hi.size() != 7) continue;
        // For example #FF8000 becomes 0xFF8000, and the shifts give 255, 128 and 0, that is 1.0,
        // about 0.502 and 0.0.
        unsigned v = std::stoul(hi.substr(1), nullptr, 16);
        colours.push_back({name, {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}});
    }
    ASSERT_EQ(colours.size(), 7u);
    // The identity matrix sends normal vision through the same steps as the deficiencies.
    const double normal[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const double protan[9] = {0.152286, 1.052583, -0.204868, 0.114503, 0.786281, 0.099216, -0.003882, -0.048116, 1.051998};
    const double deutan[9] = {0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413, -0.011820, 0.042940, 0.968881};
    const double tritan[9] = {1.255528, -0.076749, -0.178779, -0.078411, 0.930809, 0.147602, 0.004733, 0.691367, 0.303900};
    struct Vision { const char* name; const double* m; double minDelta; };
    // Each colour is also its own animal and food icon, so under a deficiency the colours need only
    // stay noticeably different; with normal vision they are far apart.
    for (auto v : {Vision{"normal", normal, 20}, Vision{"protanopia", protan, 8}, Vision{"deuteranopia", deutan, 8},
                   Vision{"tritanopia", tritan, 8}}) {
        // Compares each pair once: seven colours make 21 pairs for each kind of vision.
        for (size_t i = 0; i < colours.size(); ++i)
            for (size_t j = i + 1; j < colours.size(); ++j) {
                Lab a = ToLab(Simulate(colours[i].second, v.m)), b = ToLab(Simulate(colours[j].second, v.m));
                // The straight-line distance in Lab, where equal distances look roughly equally
                // different.
                double d = std::sqrt((a.l - b.l) * (a.l - b.l) + (a.a - b.a) * (a.a - b.a) + (a.b - b.b) * (a.b - b.b));
                EXPECT_GE(d, v.minDelta) << v.name << ": " << colours[i].first << " and " << colours[j].first;
            }
    }
}

}  // namespace
