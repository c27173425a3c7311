#include "engine/MeshRenderer.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {
bool ReadVec(const nlohmann::json& v, const char* key, int n, float* out, std::string& error) {
    auto it = v.find(key);
    if (it == v.end()) return true;
    if (!it->is_array() || static_cast<int>(it->size()) < n - (n == 4 ? 1 : 0) || it->size() > static_cast<size_t>(n)) {
        error = std::string("\"") + key + "\" must be an array of " + std::to_string(n) + " numbers";
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_number()) {
            error = std::string("\"") + key + "\" must hold numbers";
            return false;
        }
        out[i] = (*it)[i].get<float>();
    }
    return true;
}
}  // namespace

bool MeshRenderer::ParseShape(const std::string& name, MeshShape& out) {
    if (name == "box") out = MeshShape::Box;
    else if (name == "sphere") out = MeshShape::Sphere;
    else if (name == "cylinder") out = MeshShape::Cylinder;
    else if (name == "cone") out = MeshShape::Cone;
    else if (name == "billboard") out = MeshShape::Billboard;
    else return false;
    return true;
}

void MeshRenderer::Load(const nlohmann::json& v, std::string& error) {
    if (auto it = v.find("shape"); it != v.end()) {
        if (!it->is_string() || !ParseShape(it->get<std::string>(), shape))
            error = "\"shape\" must be box, sphere, cylinder, cone or billboard";
    }
    if (!ReadVec(v, "size", 3, &size.x, error)) return;
    if (!ReadVec(v, "offset", 3, &offset.x, error)) return;
    if (!ReadVec(v, "color", 4, &color.x, error)) return;
    if (auto it = v.find("sprite"); it != v.end() && it->is_string()) sprite = it->get<std::string>();
    if (auto it = v.find("atlas"); it != v.end() && it->is_string()) atlas = it->get<std::string>();
}

}  // namespace engine
