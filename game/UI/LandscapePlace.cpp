/*
 * Swaps a control between its upright place and its landscape one when the screen's shape changes.
 * Load reads the optional values; Update compares the shape with turned_ and acts only on a
 * difference. Turning saves the upright place before overwriting it, and turning back restores it.
 */
#include "UI/LandscapePlace.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/UI.h"

namespace {
// A missing key counts as success and leaves out as it was; only a key with a malformed value
// fails.
bool ReadPair(const nlohmann::json& v, const char* key, std::optional<glm::vec2>& out, std::string& error) {
    auto it = v.find(key);
    if (it == v.end()) return true;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        error = std::string("\"") + key + "\" must be an array of 2 numbers";
        return false;
    }
    out = glm::vec2((*it)[0].get<float>(), (*it)[1].get<float>());
    return true;
}
}  // namespace

void LandscapePlace::Load(const nlohmann::json& v, std::string& error) {
    if (!ReadPair(v, "position", position, error)) return;
    if (!ReadPair(v, "fit", fit, error)) return;
    if (!ReadPair(v, "size", size, error)) return;
    if (auto it = v.find("scale"); it != v.end()) {
        if (it->is_number() && it->get<float>() > 0)
            scale = it->get<float>();
        else
            error = "\"scale\" must be a number above 0";
    }
    // Update divides by this difference, so an empty or reversed range is dropped as well as
    // reported.
    if (fit && fit->y <= fit->x) {
        error = "\"fit\" must name a lowest y below the highest";
        fit.reset();
    }
}

void LandscapePlace::Update() {
    const bool landscape = engine::UiHit::Landscape(engine::Camera::ScreenSize());
    engine::Transform& t = transform();
    if (landscape == turned_) return;
    if (!landscape) {
        t.SetLocalPosition(uprightPosition_);
        t.SetLocalScale(uprightScale_);
        if (auto* rect = gameObject().GetComponent<engine::RectTransform>(); rect && size) rect->size = uprightSize_;
        turned_ = false;
        return;
    }
    uprightPosition_ = t.localPosition();
    uprightScale_ = t.localScale();
    glm::vec3 at = uprightPosition_;
    float k = scale;
    if (position) at = glm::vec3(position->x, position->y, at.z);
    if (fit) {
        // A body from -400 to 500 is 900 high, so with scale 1 k is 654 / 900, about 0.727. Its
        // middle, 50, then lies at about 36 after scaling, and y becomes -36 to bring it to the
        // room's centre.
        k = std::min(scale, (kBodyTop - kBodyBottom) / (fit->y - fit->x));
        at.y = (kBodyTop + kBodyBottom) / 2 - k * (fit->x + fit->y) / 2;
    }
    t.SetLocalPosition(at);
    t.SetLocalScale(uprightScale_ * k);
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>(); rect && size) {
        uprightSize_ = rect->size;
        rect->size = *size;
    }
    turned_ = true;
}
