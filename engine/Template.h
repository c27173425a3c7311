#pragma once
// Object templates: a JSON tree of objects with their transforms and components, instantiated by
// deep copy. Format:
//   {"kind": "template", "name": "Car", "active": true,
//    "position": [x,y,z], "rotation": [x,y,z], "scale": [x,y,z],
//    "components": [{"type": "AudioSource", "loop": true}],
//    "children": [ ...objects of the same form... ]}
// A scene is the same form with "kind": "scene"; its children become the scene's root objects.
//
// Inherited templates. A template may instead name a base of its kind and state only what differs:
//   {"kind": "template", "base": "Prefab/Animal/AnimalBase", "name": "Animal_Cat",
//    "overrides": {"Root/Body:MeshRenderer[2].sprite": "Cat", "Root/Outline.active": true}}
// It is the base's tree with each override's value put in place of the value its path names, and
// the root named by "name" (without one it is named after its file, like any template). Nothing
// else may stand beside "base". A path names what is in the base:
//   Root/Body          objects from the root by their names, one child a step (empty: the root);
//   :MeshRenderer[2]   then, optionally, a component by type: the third MeshRenderer of the object
//                      (the index may be left out when the object has only one of that type);
//   .sprite, [0]       then members and elements inside it, down to the value replaced.
// Overriding a value the base does not have is an error, as is an override inside another one.
// A base may itself have a base, up to kMaxBaseDepth templates deep, never in a circle; the
// resource store resolves the chain once, when it loads the template.
#include <functional>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/JsonValues.h"

namespace engine {

class GameObject;
class World;

// One override of an inherited template: its key in the file's "overrides" and the path of the
// value it replaced in the tree.
struct TemplateOverride {
    std::string key;
    JsonPath at;
};

// A place in one template file of a chain; file is empty when the file's text is not known.
struct TemplatePlace {
    std::string file;
    TextPlace at;
    std::string ToString() const { return file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column); }
};

class Template {
public:
    // file and text, when given, name the template's file and keep its text so that a component's
    // fault at building is logged at the place of its values. An inherited template also keeps its
    // base and its overrides, so that a fault is placed in the file that holds it.
    Template(std::string path, nlohmann::json root, std::string file = {}, std::string text = {},
             std::shared_ptr<const Template> base = nullptr, std::vector<TemplateOverride> overrides = {})
        : path_(std::move(path)), root_(std::move(root)), file_(std::move(file)), text_(std::move(text)),
          base_(std::move(base)), overrides_(std::move(overrides)) {}
    const std::string& path() const { return path_; }
    const nlohmann::json& root() const { return root_; }
    std::string name() const;
    std::string kind() const;
    const Template* base() const { return base_.get(); }

    // Bases chain at most this many templates deep; the tree of a base and the value of an override
    // nest at most kMaxNesting JSON levels.
    static constexpr size_t kMaxBaseDepth = 8;
    static constexpr size_t kMaxNesting = 256;
    // The tree of an inherited template (derived, a parsed file holding "base") over its base's tree.
    // On a fault returns false with a message and, in at, the path of the faulty value in derived.
    static bool Inherit(const Template& base, const nlohmann::json& derived, nlohmann::json& out,
                        std::vector<TemplateOverride>& overrides, std::string& error, JsonPath& at);
    // Where in this template's own text the value at path of the tree was written, when an override
    // wrote it or a value around it.
    std::optional<JsonPath> WrittenBy(const JsonPath& at) const;
    // Where the fault of the value at path of the tree stands, in the file of the chain that holds it:
    // the first template of the chain (from the base up) whose value is faulty, and there the
    // override that made it so.
    TemplatePlace PlaceOfFault(const JsonPath& at, const std::function<bool(const nlohmann::json&)>& faulty) const;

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
    TemplatePlace PlaceIn(const JsonPath& inText) const;

    std::string path_;
    nlohmann::json root_;
    std::string file_, text_;
    std::shared_ptr<const Template> base_;
    std::vector<TemplateOverride> overrides_;
};

}  // namespace engine
