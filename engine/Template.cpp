/*
 * Checks JSON object trees, merges an inherited template into its base's tree and builds trees as
 * objects in a World. Inherit resolves each override key to a path of JSON steps and writes its
 * value into a copy of the base's tree. The template keeps those paths, so WrittenBy and
 * PlaceOfFault can lead from a value of the merged tree back to the text that wrote it. Build
 * walks the merged tree and logs a bad component instead of stopping. It has no depth limit of its
 * own, so a tree should pass Validate first.
 */
#include "engine/Template.h"

#include <algorithm>

#include "engine/ComponentFactory.h"
#include "engine/JsonValues.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {

// Drops the shared reader's message: ValidateNode words its own, and Build just leaves the
// transform as it is.
bool ReadVec3(const nlohmann::json& node, const char* key, glm::vec3& out) {
    std::string unused;
    return engine::ReadVec3(node, key, out, unused);
}

// A component made from its values, and what is wrong with them (empty when nothing): no component
// for an unknown type, else one that read what it could.
std::pair<std::unique_ptr<Component>, std::string> LoadComponent(const nlohmann::json& c) {
    // A node that is no object, or whose type is no string, is looked up under an empty name
    // rather than throwing here, outside the try.
    std::string type = c.is_object() && c.contains("type") && c["type"].is_string() ? c["type"].get<std::string>()
                                                                                     : std::string{};
    auto comp = ComponentFactory::Instance().Make(type);
    if (!comp) return {nullptr, "unknown component type \"" + type + "\""};
    std::string error;
    // A value of the wrong type in content is an error of that component, never a crash.
    try {
        comp->Load(c, error);
    } catch (const nlohmann::json::exception& e) {
        error = std::string("a value has the wrong type (") + e.what() + ")";
    }
    // The type is put in front only when there is a message, because callers take an empty string
    // as success.
    return {std::move(comp), error.empty() ? error : type + ": " + error};
}

}  // namespace

// A "name" that is not a string is passed over like a missing one. The path "Prefab/Animal/Cat"
// then gives "Cat", and a path without a slash is used whole.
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

// at is a running path. The children loop adds two steps before each descent and removes them
// after a success; a failure leaves them and adds its own, so at ends as the full path to the
// fault. Validate starts depth at 1, so 64 nested objects pass and the 65th is refused.
bool ValidateNode(const nlohmann::json& node, std::string& error, const std::string& where, JsonPath& at, size_t depth) {
    auto fail = [&](const std::string& message, std::initializer_list<JsonStep> steps = {}) {
        at.insert(at.end(), steps.begin(), steps.end());
        error = message;
        return false;
    };
    if (!node.is_object()) return fail(where + ": an object must be a JSON object");
    // Tested before the children are visited, so it bounds this function's own recursion too.
    if (depth > Template::kMaxDepth)
        return fail(where + ": objects nest deeper than " + std::to_string(Template::kMaxDepth) + " levels");
    // here is the parent's path plus this object's name, such as Car/Body. An unnamed object is
    // reported under its parent's path.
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
            // Only the shape is checked here. An unknown type or a bad value inside the component
            // shows up in Build, through LoadComponent.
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

namespace {

// The value at path in the tree, or nullptr.
template <typename Json>
Json* ValueAt(Json& root, const JsonPath& path, size_t steps = static_cast<size_t>(-1)) {
    Json* node = &root;
    for (size_t i = 0; i < path.size() && i < steps; ++i) {
        const JsonStep& s = path[i];
        // Each step is checked before it is taken, because operator[] would add a missing key to a
        // mutable tree and is undefined for one in a const tree.
        if (s.isIndex ? !node->is_array() || s.index >= node->size() : !node->is_object() || !node->contains(s.key))
            return nullptr;
        node = s.isIndex ? &(*node)[s.index] : &(*node)[s.key];
    }
    return node;
}

// How deep a value nests (a number is 1, an array of numbers 2), walked without recursion.
size_t Nesting(const nlohmann::json& value) {
    size_t deepest = 0;
    // For {"a": [1]} the object is taken at depth 1, the array at 2 and the number at 3, so the
    // result is 3. The pending nodes sit on the heap, as the value measured may be too deep for
    // the call stack.
    std::vector<std::pair<const nlohmann::json*, size_t>> todo{{&value, 1}};
    while (!todo.empty()) {
        // Copied out before the pop, since the entry is gone by the time its inner values are
        // added.
        auto [node, depth] = todo.back();
        todo.pop_back();
        deepest = std::max(deepest, depth);
        if (node->is_structured())
            for (auto& inner : *node) todo.emplace_back(&inner, depth + 1);
    }
    return deepest;
}

bool StartsWith(const JsonPath& path, const JsonPath& prefix) {
    // Equal paths count as prefixes of each other. Inherit relies on this to catch two keys for
    // one value, such as "Root:Text.text" and "Root:Text[0].text".
    if (prefix.size() > path.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const JsonStep &a = path[i], &b = prefix[i];
        if (a.isIndex != b.isIndex || (a.isIndex ? a.index != b.index : a.key != b.key)) return false;
    }
    return true;
}

// Reads "[n]" at key[i]; i moves past it.
bool ReadIndex(const std::string& key, size_t& i, size_t& out) {
    size_t close = key.find(']', i);
    // Refuses "[]" and more than nine digits, so the number stays below 1,000,000,000 and cannot
    // overflow. For "[12]", out becomes 1, then 12, and i moves on by 4. On failure i stays where
    // it was.
    if (close == std::string::npos || close == i + 1 || close - i > 10) return false;
    out = 0;
    for (size_t k = i + 1; k < close; ++k) {
        if (key[k] < '0' || key[k] > '9') return false;
        out = out * 10 + static_cast<size_t>(key[k] - '0');
    }
    i = close + 1;
    return true;
}

// The path in the base's tree of the value an override's key names (see Template.h), or false with
// why set.
bool FindOverridden(const nlohmann::json& root, const std::string& key, JsonPath& path, std::string& why) {
    auto no = [&](std::string message) {
        why = std::move(message);
        return false;
    };
    // node and path advance together through objects, an optional component, then members.
    // "Root/Body:MeshRenderer[2].sprite" gives children, Root's index, children, Body's index,
    // components, the index of the third MeshRenderer, sprite.
    const nlohmann::json* node = &root;
    // The first of these characters ends the object part, so a key cannot reach an object whose
    // name contains one. For ".active" i is 0, the loop is skipped and node stays the root.
    size_t i = std::min(key.find_first_of(":.["), key.size());
    std::string object;  // the objects walked so far, as written
    for (size_t start = 0; start < i;) {
        size_t slash = std::min(key.find('/', start), i);
        std::string name = key.substr(start, slash - start);
        if (name.empty()) return no("an object's name is empty");
        object += (object.empty() ? "" : "/") + name;
        auto children = node->find("children");
        size_t found = 0, count = 0;
        if (children != node->end() && children->is_array())
            for (size_t c = 0; c < children->size(); ++c) {
                auto& child = (*children)[c];
                // Every child is counted instead of stopping at the first match, because siblings
                // may share a name and the key would then be ambiguous. A child without a name
                // compares as null and never matches.
                if (child.is_object() && child.value("name", nlohmann::json()) == name) found = c, ++count;
            }
        if (count == 0) return no("the base has no object \"" + object + "\"");
        if (count > 1) return no("the base has " + std::to_string(count) + " objects \"" + object + "\"");
        path.push_back(JsonStep::Key("children"));
        path.push_back(JsonStep::Index(found));
        node = &(*children)[found];
        start = slash + 1;
    }
    const std::string where = object.empty() ? "the root" : "\"" + object + "\"";
    if (i < key.size() && key[i] == ':') {
        size_t end = std::min(key.find_first_of(".[", i + 1), key.size());
        std::string type = key.substr(i + 1, end - i - 1);
        if (type.empty()) return no("no component type after ':'");
        i = end;
        std::optional<size_t> nth;
        if (i < key.size() && key[i] == '[') {
            size_t n = 0;
            if (!ReadIndex(key, i, n)) return no("a component's index must be a whole number in [ ]");
            nth = n;
        }
        // Positions in the components array of those with this type; the key's index counts within
        // this list. With Text, MeshRenderer, MeshRenderer it holds 1 and 2, so MeshRenderer[1]
        // means components[2].
        std::vector<size_t> ofType;
        auto components = node->find("components");
        if (components != node->end() && components->is_array())
            for (size_t c = 0; c < components->size(); ++c)
                if ((*components)[c].is_object() && (*components)[c].value("type", nlohmann::json()) == type)
                    ofType.push_back(c);
        if (ofType.empty()) return no("the base has no " + type + " on " + where);
        if (!nth && ofType.size() > 1)
            return no(where + " has " + std::to_string(ofType.size()) + " " + type + " components in the base: name one as " +
                         type + "[0] to " + type + "[" + std::to_string(ofType.size() - 1) + "]");
        if (nth && *nth >= ofType.size())
            return no("the base has " + std::to_string(ofType.size()) + " " + type + " on " + where + ", so no " + type +
                         "[" + std::to_string(*nth) + "]");
        path.push_back(JsonStep::Key("components"));
        path.push_back(JsonStep::Index(ofType[nth.value_or(0)]));
        node = &(*components)[ofType[nth.value_or(0)]];
    } else if (i == key.size()) {
        // Only a key that ends after its object names is refused here. One that ends after a
        // component, such as "Root:Text", is accepted and replaces the component's whole value.
        return no("it names an object, not a value: add a member (\".active\") or a component (\":Text.text\")");
    }
    while (i < key.size()) {
        const std::string upTo = key.substr(0, i);
        if (key[i] == '.') {
            size_t end = std::min(key.find_first_of(".[", i + 1), key.size());
            std::string member = key.substr(i + 1, end - i - 1);
            if (member.empty()) return no("a member's name is empty");
            if (!node->is_object() || !node->contains(member))
                return no("the base has no value \"" + key.substr(0, end) + "\"");
            path.push_back(JsonStep::Key(member));
            node = &(*node)[member];
            i = end;
        } else if (key[i] == '[') {
            size_t n = 0;
            if (!ReadIndex(key, i, n)) return no("an index must be a whole number in [ ]");
            if (!node->is_array() || n >= node->size())
                return no("the base has no value \"" + key.substr(0, i) + "\"");
            path.push_back(JsonStep::Index(n));
            node = &(*node)[n];
        } else {
            // Reached only after a ']', as in "Text[0]text": types and member names run up to the
            // next '.' or '['.
            return no("'" + std::string(1, key[i]) + "' cannot follow \"" + upTo + "\"");
        }
    }
    return true;
}

}  // namespace

bool Template::Inherit(const Template& base, const nlohmann::json& derived, nlohmann::json& out,
                       std::vector<TemplateOverride>& overrides, std::string& error, JsonPath& at) {
    // out is not written until every check has passed, so a fault leaves it as it was; overrides
    // may be partly filled by then.
    auto fail = [&](JsonPath where, std::string message) {
        at = std::move(where);
        error = std::move(message);
        return false;
    };
    for (auto& [key, value] : derived.items())
        if (key != "kind" && key != "base" && key != "name" && key != "overrides")
            return fail({JsonStep::Key(key)}, "\"" + key + "\" cannot stand beside \"base\": a value of the base changes " +
                                                  "through \"overrides\"");
    auto name = derived.find("name");
    if (name != derived.end() && !name->is_string()) return fail({JsonStep::Key("name")}, "\"name\" must be a string");
    auto changes = derived.find("overrides");
    if (changes != derived.end() && !changes->is_object())
        return fail({JsonStep::Key("overrides")}, "\"overrides\" must be an object of paths and their values");
    // Trees are copied by recursion: a value nested past reason is refused before it is copied.
    const std::string tooDeep = "nests deeper than " + std::to_string(kMaxNesting) + " levels";
    if (Nesting(base.root()) > kMaxNesting) return fail({JsonStep::Key("base")}, "the base's tree " + tooDeep);
    overrides.clear();
    if (changes != derived.end())
        for (auto& [key, value] : changes->items()) {
            if (Nesting(value) > kMaxNesting)
                return fail({JsonStep::Key("overrides"), JsonStep::Key(key)}, "override \"" + key + "\": its value " + tooDeep);
            TemplateOverride o{key, {}};
            std::string why;
            // Keys are resolved in the untouched base, so one override cannot name something that
            // another brings in.
            if (!FindOverridden(base.root(), key, o.at, why))
                return fail({JsonStep::Key("overrides"), JsonStep::Key(key)}, "override \"" + key + "\": " + why);
            // Both directions are compared because either override may be the outer one. Writing
            // the outer value would discard the inner one or take away the place it was to go.
            for (auto& earlier : overrides)
                if (StartsWith(o.at, earlier.at) || StartsWith(earlier.at, o.at))
                    return fail({JsonStep::Key("overrides"), JsonStep::Key(key)},
                                "override \"" + key + "\" lies inside or around override \"" + earlier.key + "\"");
            overrides.push_back(std::move(o));
        }
    out = base.root();
    // ValueAt cannot give nullptr here: each path was found in the tree just copied, and no
    // override replaces a value around another's path.
    for (auto& o : overrides) *ValueAt(out, o.at) = (*changes)[o.key];
    // Without a name of its own the template must not keep the base's, so it is erased and name()
    // falls back to the path.
    if (name != derived.end())
        out["name"] = *name;
    else
        out.erase("name");
    return true;
}

std::optional<JsonPath> Template::WrittenBy(const JsonPath& at) const {
    // With an override at components, 0, color, the path components, 0, color, 1 becomes
    // overrides, the key, 1. The first match is enough, since Inherit refuses overlapping
    // overrides.
    for (auto& o : overrides_)
        if (StartsWith(at, o.at)) {
            JsonPath inText{JsonStep::Key("overrides"), JsonStep::Key(o.key)};
            inText.insert(inText.end(), at.begin() + static_cast<std::ptrdiff_t>(o.at.size()), at.end());
            return inText;
        }
    return std::nullopt;
}

TemplatePlace Template::PlaceIn(const JsonPath& inText) const {
    // An empty file tells Build's placeOf that the place is unknown, so it logs the source
    // instead.
    if (text_.empty()) return {};
    return {file_, JsonValuePlace(text_, inText)};
}

TemplatePlace Template::PlaceOfFault(const JsonPath& at, const std::function<bool(const nlohmann::json&)>& faulty) const {
    if (!base_) return PlaceIn(at);
    // An override that wrote the whole value settles it without calling faulty. Otherwise the
    // value is the base's, perhaps changed by the overrides inside it.
    if (auto written = WrittenBy(at)) return PlaceIn(*written);
    std::vector<const TemplateOverride*> inside;
    for (auto& o : overrides_)
        if (StartsWith(o.at, at)) inside.push_back(&o);
    const nlohmann::json* before = ValueAt(base_->root(), at);
    // If nothing here changed the value, or it was already faulty in the base, the search moves
    // one template down the chain.
    if (inside.empty() || !before || faulty(*before)) return base_->PlaceOfFault(at, faulty);
    // The base's value is sound: the first override that spoils it alone holds the fault.
    for (auto* o : inside) {
        // A fresh copy for each trial, so that one override's effect is not mixed with another's.
        nlohmann::json trial = *before;
        // The override's path relative to the copied value: for a component at components, 1 and
        // an override at components, 1, sprite, what remains is sprite.
        JsonPath rest(o->at.begin() + static_cast<std::ptrdiff_t>(at.size()), o->at.end());
        *ValueAt(trial, rest) = *ValueAt(root_, o->at);
        if (faulty(trial)) return PlaceIn({JsonStep::Key("overrides"), JsonStep::Key(o->key)});
    }
    // No override spoils the value alone, so the fault comes from a combination; the last one in
    // the list is named.
    return PlaceIn({JsonStep::Key("overrides"), JsonStep::Key(inside.back()->key)});
}

bool Template::Validate(const nlohmann::json& node, std::string& error, const std::string& where, JsonPath* at) {
    JsonPath path;
    bool ok = ValidateNode(node, error, where, path, 1);
    // The caller's path is set only on a fault, and keeps its old content on success.
    if (!ok && at) *at = std::move(path);
    return ok;
}

GameObject* Template::Build(World& world, const nlohmann::json& node, GameObject* parent, const std::string& source,
                            const Template* owner, JsonPath at) {
    auto named = node.is_object() ? node.find("name") : node.end();
    std::string name = named != node.end() && named->is_string() ? named->get<std::string>() : std::string("GameObject");
    GameObject* obj = world.CreateObject(name, parent);
    // Each vector is reset to its neutral value before reading, 0 for position and rotation and 1
    // for scale, so nothing carries over from the read before.
    glm::vec3 v{0.0f};
    if (ReadVec3(node, "position", v)) obj->transform().SetLocalPosition(v);
    v = glm::vec3(0.0f);
    if (ReadVec3(node, "rotation", v)) obj->transform().SetLocalEulerAngles(v);
    v = glm::vec3(1.0f);
    if (ReadVec3(node, "scale", v)) obj->transform().SetLocalScale(v);
    // "file:line:column" of the component's values (in the file of the chain that holds the fault)
    // when the template's text is known, else the source.
    auto placeOf = [&](size_t index) {
        // A node built without an owner has no template text to search.
        if (!owner) return source;
        JsonPath path = at;
        path.push_back(JsonStep::Key("components"));
        path.push_back(JsonStep::Index(index));
        // The test loads a throwaway component from each candidate value, so Load may run several
        // more times for one faulty component. This happens only when an error is logged.
        TemplatePlace p = owner->PlaceOfFault(path, [](const nlohmann::json& c) { return !LoadComponent(c).second.empty(); });
        return p.file.empty() ? source : p.ToString();
    };
    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        for (size_t index = 0; index < it->size(); ++index) {
            auto [comp, error] = LoadComponent((*it)[index]);
            // A component with a faulty value is still added with what it managed to read; only an
            // unknown type is left out. The rest of the tree is built either way.
            if (!error.empty()) Log::Error(placeOf(index) + ": " + obj->Path() + ": " + error);
            if (comp) obj->AddComponent(std::move(comp));
        }
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (size_t i = 0; i < it->size(); ++i) {
            // at must stay in step with the node being built, or placeOf would look up another
            // component's values.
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
    // Comes before the first object is made and is paired with ResumeAwake below, so no component
    // wakes while its children or siblings are still to be built.
    world.DeferAwake();
    GameObject* obj = Build(world, root_, parent, path_, this);
    // Build takes the name from the node alone, which gives "GameObject" for a template without
    // one. The final name is set before ResumeAwake so that waking components already see it.
    obj->SetName(name() + suffix);
    world.ResumeAwake(obj);
    return obj;
}

}  // namespace engine
