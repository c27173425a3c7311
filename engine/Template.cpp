#include "engine/Template.h"

#include "engine/ComponentFactory.h"
#include "engine/JsonValues.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {

bool ReadVec3(const nlohmann::json& node, const char* key, glm::vec3& out) {
    std::string unused;
    return engine::ReadVec3(node, key, out, unused);
}

}  // namespace

std::string Template::name() const {
    auto it = root_.find("name");
    if (it != root_.end() && it->is_string()) return it->get<std::string>();
    size_t slash = path_.rfind('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

std::string Template::kind() const {
    auto it = root_.find("kind");
    return (it != root_.end() && it->is_string()) ? it->get<std::string>() : std::string{};
}

bool Template::Validate(const nlohmann::json& node, std::string& error, const std::string& where) {
    if (!node.is_object()) {
        error = where + ": an object must be a JSON object";
        return false;
    }
    std::string here = where;
    if (auto it = node.find("name"); it != node.end()) {
        if (!it->is_string()) {
            error = where + ": \"name\" must be a string";
            return false;
        }
        here = where.empty() ? it->get<std::string>() : where + "/" + it->get<std::string>();
    }
    for (const char* key : {"position", "rotation", "scale"}) {
        glm::vec3 v{};
        if (!ReadVec3(node, key, v)) {
            error = here + ": \"" + key + "\" must be an array of 3 numbers";
            return false;
        }
    }
    if (auto it = node.find("active"); it != node.end() && !it->is_boolean()) {
        error = here + ": \"active\" must be true or false";
        return false;
    }
    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) {
            error = here + ": \"components\" must be an array";
            return false;
        }
        for (auto& c : *it)
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                error = here + ": every component needs a \"type\" string";
                return false;
            }
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            error = here + ": \"children\" must be an array";
            return false;
        }
        for (auto& c : *it)
            if (!Validate(c, error, here)) return false;
    }
    return true;
}

GameObject* Template::Build(World& world, const nlohmann::json& node, GameObject* parent, const std::string& source) {
    std::string name = node.value("name", std::string("GameObject"));
    GameObject* obj = world.CreateObject(name, parent);
    glm::vec3 v{0.0f};
    if (ReadVec3(node, "position", v)) obj->transform().SetLocalPosition(v);
    v = glm::vec3(0.0f);
    if (ReadVec3(node, "rotation", v)) obj->transform().SetLocalEulerAngles(v);
    v = glm::vec3(1.0f);
    if (ReadVec3(node, "scale", v)) obj->transform().SetLocalScale(v);
    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        for (auto& c : *it) {
            std::string type = c.value("type", std::string{});
            auto comp = ComponentFactory::Instance().Make(type);
            if (!comp) {
                Log::Error(source + ": " + obj->Path() + ": unknown component type \"" + type + "\"");
                continue;
            }
            std::string error;
            // A value of the wrong type in content is an error of that component, never a crash.
            try {
                comp->Load(c, error);
            } catch (const nlohmann::json::exception& e) {
                error = std::string("a value has the wrong type (") + e.what() + ")";
            }
            if (!error.empty()) Log::Error(source + ": " + obj->Path() + ": " + type + ": " + error);
            obj->AddComponent(std::move(comp));
        }
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (auto& c : *it) Build(world, c, obj, source);
    // Inactive last, so children are built under an object that is already in place.
    if (auto it = node.find("active"); it != node.end() && it->is_boolean() && !it->get<bool>()) obj->SetActive(false);
    return obj;
}

GameObject* Template::Instantiate(World& world, GameObject* parent, const std::string& suffix) const {
    world.DeferAwake();
    GameObject* obj = Build(world, root_, parent, path_);
    obj->SetName(name() + suffix);
    world.ResumeAwake(obj);
    return obj;
}

}  // namespace engine
