/*
 * Reads a RawImage's texture name and colour from JSON, and keeps one process-wide list of Camera
 * pointers, which it does not own.
 */
#include "engine/RenderTarget.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/JsonValues.h"

namespace engine {

void RawImage::Load(const nlohmann::json& v, std::string& error) {
    ReadText(v, "texture", texture, error, "the name of a camera's target texture");
    ReadColor(v, "color", color, error);
}

std::vector<Camera*>& TargetCameras::All() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void TargetCameras::Add(Camera* camera) {
    auto& all = All();
    // Adding a camera twice keeps its first place, so one Remove takes it out.
    if (std::find(all.begin(), all.end(), camera) == all.end()) all.push_back(camera);
}

void TargetCameras::Remove(Camera* camera) {
    auto& all = All();
    all.erase(std::remove(all.begin(), all.end(), camera), all.end());
}

}  // namespace engine
