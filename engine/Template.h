#pragma once
// Object templates: a JSON tree of objects with their transforms and components, instantiated by
// deep copy. Format:
//   {"kind": "template", "name": "Car", "active": true,
//    "position": [x,y,z], "rotation": [x,y,z], "scale": [x,y,z],
//    "components": [{"type": "AudioSource", "loop": true}],
//    "children": [ ...objects of the same form... ]}
// A scene is the same form with "kind": "scene"; its children become the scene's root objects.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/JsonValues.h"

namespace engine {

class GameObject;
class World;

class Template {
public:
    // file and text, when given, name the template's file and keep its text so that a component's
    // fault at building is logged at the place of its values.
    Template(std::string path, nlohmann::json root, std::string file = {}, std::string text = {})
        : path_(std::move(path)), root_(std::move(root)), file_(std::move(file)), text_(std::move(text)) {}
    const std::string& path() const { return path_; }
    const nlohmann::json& root() const { return root_; }
    std::string name() const;
    std::string kind() const;

    // Objects may nest this deep; a deeper tree is refused (building it would exhaust the stack).
    static constexpr size_t kMaxDepth = 64;
    // Checks the tree's shape; on a fault returns false with a message naming the object, and, when
    // at is given, the path of the faulty value from the root.
    static bool Validate(const nlohmann::json& node, std::string& error, const std::string& where = "",
                         JsonPath* at = nullptr);

    // Builds a copy of the tree under parent (a root when nullptr). The root is named as the template,
    // plus suffix. Behaviours wake once the whole tree exists.
    GameObject* Instantiate(World& world, GameObject* parent, const std::string& suffix = "(Clone)") const;
    // Builds one object from a node of the tree (children included), without waking it. owner, when
    // given, is the template the node belongs to and at the node's path in it.
    static GameObject* Build(World& world, const nlohmann::json& node, GameObject* parent, const std::string& source,
                             const Template* owner = nullptr, JsonPath at = {});

private:
    std::string path_;
    nlohmann::json root_;
    std::string file_, text_;
};

}  // namespace engine
