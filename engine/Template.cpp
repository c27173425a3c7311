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

namespace {

bool ValidateNode(const nlohmann::json& node, std::string& error, const std::string& where, JsonPath& at, size_t depth) {
    auto fail = [&](const std::string& message, std::initializer_list<JsonStep> steps = {}) {
        at.insert(at.end(), steps.begin(), steps.end());
        error = message;
        return false;
    };
    if (!node.is_object()) return fail(where + ": an object must be a JSON object");
    if (depth > Template::kMaxDepth)
        return fail(where + ": objects nest deeper than " + std::to_string(Template::kMaxDepth) + " levels");
    std::string here = where;
    if (auto it = node.find("name"); it != node.end()) {
        if (!it->is_string()) return fail(where + ": \"name\" must be a string", {JsonStep::Key("name")});
        here = where.empty() ? it->get<std::string>() : where + "/" + it->get<std::string>();
    }
    for (const char* key : {"position", "rotation", "scale"}) {
        glm::vec3 v{};
        if (!ReadVec3(node, key, v)) return fail(here + ": \"" + key + "\" must be an array of 3 numbers", {JsonStep::Key(key)});
    }
    if (auto it = node.find("active"); it != node.end() && !it->is_boolean())
        return fail(here + ": \"active\" must be true or false", {JsonStep::Key("active")});
    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) return fail(here + ": \"components\" must be an array", {JsonStep::Key("components")});
        for (size_t i = 0; i < it->size(); ++i) {
            auto& c = (*it)[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                return fail(here + ": every component needs a \"type\" string",
                            {JsonStep::Key("components"), JsonStep::Index(i)});
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) return fail(here + ": \"children\" must be an array", {JsonStep::Key("children")});
        for (size_t i = 0; i < it->size(); ++i) {
            at.push_back(JsonStep::Key("children"));
            at.push_back(JsonStep::Index(i));
            if (!ValidateNode((*it)[i], error, here, at, depth + 1)) return false;
            at.resize(at.size() - 2);
        }
    }
    return true;
}

}  // namespace

bool Template::Validate(const nlohmann::json& node, std::string& error, const std::string& where, JsonPath* at) {
    JsonPath path;
    bool ok = ValidateNode(node, error, where, path, 1);
    if (!ok && at) *at = std::move(path);
    return ok;
}

GameObject* Template::Build(World& world, const nlohmann::json& node, GameObject* parent, const std::string& source,
                            const Template* owner, JsonPath at) {
    auto named = node.is_object() ? node.find("name") : node.end();
    std::string name = named != node.end() && named->is_string() ? named->get<std::string>() : std::string("GameObject");
    GameObject* obj = world.CreateObject(name, parent);
    glm::vec3 v{0.0f};
    if (ReadVec3(node, "position", v)) obj->transform().SetLocalPosition(v);
    v = glm::vec3(0.0f);
    if (ReadVec3(node, "rotation", v)) obj->transform().SetLocalEulerAngles(v);
    v = glm::vec3(1.0f);
    if (ReadVec3(node, "scale", v)) obj->transform().SetLocalScale(v);
    // "file:line:column" of the component's values when the template's text is known, else the source.
    auto placeOf = [&](size_t index) {
        if (!owner || owner->text_.empty()) return source;
        JsonPath path = at;
        path.push_back(JsonStep::Key("components"));
        path.push_back(JsonStep::Index(index));
        TextPlace p = JsonValuePlace(owner->text_, path);
        return owner->file_ + ":" + std::to_string(p.line) + ":" + std::to_string(p.column);
    };
    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        for (size_t index = 0; index < it->size(); ++index) {
            const nlohmann::json& c = (*it)[index];
            std::string type = c.is_object() && c.contains("type") && c["type"].is_string() ? c["type"].get<std::string>()
                                                                                             : std::string{};
            auto comp = ComponentFactory::Instance().Make(type);
            if (!comp) {
                Log::Error(placeOf(index) + ": " + obj->Path() + ": unknown component type \"" + type + "\"");
                continue;
            }
            std::string error;
            // A value of the wrong type in content is an error of that component, never a crash.
            try {
                comp->Load(c, error);
            } catch (const nlohmann::json::exception& e) {
                error = std::string("a value has the wrong type (") + e.what() + ")";
            }
            if (!error.empty()) Log::Error(placeOf(index) + ": " + obj->Path() + ": " + type + ": " + error);
            obj->AddComponent(std::move(comp));
        }
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (size_t i = 0; i < it->size(); ++i) {
            JsonPath child = at;
            child.push_back(JsonStep::Key("children"));
            child.push_back(JsonStep::Index(i));
            Build(world, (*it)[i], obj, source, owner, std::move(child));
        }
    // Inactive last, so children are built under an object that is already in place.
    if (auto it = node.find("active"); it != node.end() && it->is_boolean() && !it->get<bool>()) obj->SetActive(false);
    return obj;
}

GameObject* Template::Instantiate(World& world, GameObject* parent, const std::string& suffix) const {
    world.DeferAwake();
    GameObject* obj = Build(world, root_, parent, path_, this);
    obj->SetName(name() + suffix);
    world.ResumeAwake(obj);
    return obj;
}

}  // namespace engine
