/*
 * Finds asset files under a list of root folders, parses them into shared read-only assets and
 * caches the successes by kind and path. Text, materials, atlases, pages and sounds go through
 * Load; templates and scenes go through LoadTemplateKind, which calls Inherit for a file with a
 * base, and Inherit calls back into it to load that base. A failed load returns null and is not
 * cached, so the next call looks on disk again. The lookup buffer, the last fault and the chain of
 * bases being loaded are members shared by these calls and changed without a lock, so loads must
 * not run on several threads at once.
 */
#include "engine/Resources.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/Audio.h"
#include "engine/JsonValues.h"
#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

bool ReadFile(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    // For an empty file this sets the failbit of ss, which is not checked: the result is an empty
    // text and true.
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::string LastSegment(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A colour as ReadColor reads it, where null counts as absent.
bool ReadColorOrNull(const nlohmann::json& j, const char* key, glm::vec4& out) {
    // Null leaves `out` as it was, so the caller must have put its default there first.
    if (auto it = j.find(key); it != j.end() && it->is_null()) return true;
    std::string error;  // the caller says what was wrong in its own words
    return ReadColor(j, key, out, error);
}

// A member's text, or the empty text when it is absent or not a string.
std::string StringMember(const nlohmann::json& j, const char* key) {
    if (!j.is_object()) return {};
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

}  // namespace

// A linear search in file order: of two sprites with one name the first wins. The pointer goes
// into this atlas's own vector, so the caller must keep the atlas alive while using it.
const Sprite* SpriteAtlas::Find(const std::string& spriteName) const {
    for (auto& s : sprites)
        if (s.name == spriteName) return &s;
    return nullptr;
}

// The order of the roots is their priority in Resolve. The cache is emptied because a path may now
// lead to another file; assets already handed out live on through their shared pointers, and texts
// from AddText stay.
void Resources::SetRoots(std::vector<fs::path> roots) {
    roots_ = std::move(roots);
    cache_.clear();
}

// Judges the text of the path alone, without touching the disk. Only whole segments are compared:
// "ui/../x" is refused for its second segment, while "ui/..x" and "a//b" pass.
bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // With <= a path ending in a slash still gets its last, empty segment looked at; find then
    // returns npos and the loop ends.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view seg = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (seg == "." || seg == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string Resources::DisplayName(const fs::path& file) const {
    for (auto& root : roots_) {
        std::error_code ec;
        auto rel = fs::relative(file, root, ec);
        // A relative path starting with ".." means the file lies outside this root, so the next
        // one is tried. Under the root "data", "data/ui/a.json" is shown as "ui/a.json"; a file
        // under none of the roots is shown with its full path.
        if (!ec && !rel.empty() && rel.native().rfind("..", 0) != 0) return rel.generic_string();
    }
    return file.string();
}

// Turns a path of JSON steps into a line and column by searching the source text, so `text` must
// be the same bytes the JSON was parsed from.
void Resources::Fault(const fs::path& file, std::string_view text, const JsonPath& at, const std::string& message) {
    TextPlace place = JsonValuePlace(text, at);
    Fault(file, place, message);
}

void Resources::Fault(const fs::path& file, TextPlace place, const std::string& message) {
    Fault({DisplayName(file), place.line, place.column, message});
}

// The other overloads end here. The fault stays in lastFault_ after logging because Inherit reads
// it to learn why a base did not load.
void Resources::Fault(FileFault fault) {
    lastFault_ = std::move(fault);
    Log::Error(lastFault_.ToString());
    if (collect_) collect_->push_back(lastFault_);
}

bool Resources::ParseJson(const std::string& text, const fs::path& file, nlohmann::json& out) {
    std::string error;
    TextPlace at;
    if (ParseJsonText(text, out, error, at)) return true;
    Fault(file, at, "not JSON: " + error);
    return false;
}

// Roots are the outer loop, so an earlier root wins even with a later ending: "x.json" in the
// first root beats "x.tsv" in the second. The ending is added, not swapped, so "a.b" is looked for
// as "a.b.json". An empty result means refused or not found.
fs::path Resources::Resolve(std::string_view path, const std::vector<std::string>& endings) const {
    if (!IsSafePath(path)) return {};
    for (auto& root : roots_)
        for (auto& ending : endings) {
            fs::path file = root / (std::string(path) + ending);
            // The overload with an error code does not throw, so a place that cannot be examined
            // counts as a miss and the search goes on.
            std::error_code ec;
            if (fs::is_regular_file(file, ec)) return file;
        }
    return {};
}

namespace {
// The file endings each kind is looked for with, made once: a lookup of a loaded asset allocates nothing.
const std::vector<std::string>& TextEndings() {
    static const std::vector<std::string> endings{".tsv", ".txt", ".json", ".csv"};
    return endings;
}
const std::vector<std::string>& JsonEndings() {
    static const std::vector<std::string> endings{".json"};
    return endings;
}
const std::vector<std::string>& AudioEndings() {
    static const std::vector<std::string> endings{".ogg", ".wav"};
    return endings;
}
}  // namespace

// Cache lookup, path check, search, read and parse, in that order. A file that is not there gives
// null without a log entry, while a refused path or an unreadable file is logged.
template <typename T, typename Parse>
std::shared_ptr<const T> Resources::Load(std::string_view path, const std::vector<std::string>& endings, Parse parse) {
    // The key of a lookup is made in one buffer that keeps its room, so an asset already loaded
    // costs no allocation (the parse below may load others, so a miss makes a key of its own).
    lookupKey_.assign(typeid(T).name());
    lookupKey_ += '|';
    lookupKey_ += path;
    // The cast is sound because the key begins with the type's name: one path loaded as Material
    // and as SpriteAtlas makes two entries.
    if (auto it = cache_.find(lookupKey_); it != cache_.end()) return std::static_pointer_cast<const T>(it->second);
    const std::string key = lookupKey_;
    if (!IsSafePath(path)) {
        Log::Error("resource path refused: \"" + std::string(path) + "\"");
        return nullptr;
    }
    fs::path file = Resolve(path, endings);
    if (file.empty()) return nullptr;
    std::string bytes;
    if (!ReadFile(file, bytes)) {
        Log::Error("cannot read " + file.string());
        return nullptr;
    }
    std::shared_ptr<const T> asset;
    try {
        // The parser may move from `bytes`, as LoadText and LoadAudio do, so they must not be used
        // after this call.
        asset = parse(file, bytes);
    } catch (const nlohmann::json::exception& e) {
        Fault(file, TextPlace{0, 0}, JsonMessage(e.what()));
        return nullptr;
    }
    // A parser returns null for a file of another kind or one it cannot use; leaving that out of
    // the cache lets a corrected file load later.
    if (asset) cache_[key] = asset;
    return asset;
}

void Resources::AddText(std::string path, std::string text) {
    auto t = std::make_shared<TextAsset>();
    // The name is taken before the last line moves `path` away. A second text under the same path
    // replaces the first, while holders of the old one keep it.
    t->name = LastSegment(path);
    t->text = std::move(text);
    texts_[std::move(path)] = std::move(t);
}

std::shared_ptr<const TextAsset> Resources::LoadText(std::string_view path) {
    // Added texts come before files and skip the path check; the path must match the one given to
    // AddText exactly.
    if (auto it = texts_.find(std::string(path)); it != texts_.end()) return it->second;
    return Load<TextAsset>(path, TextEndings(), [&](const fs::path&, std::string& bytes) {
        auto t = std::make_shared<TextAsset>();
        t->name = LastSegment(path);
        t->text = std::move(bytes);
        return t;
    });
}

std::shared_ptr<const Template> Resources::LoadTemplateKind(std::string_view path, const char* kind) {
    // Templates and scenes share files' ending; the cache key carries the kind.
    std::string key = std::string("template:") + kind + "|" + std::string(path);
    if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<const Template>(it->second);
    // Cleared after the cache lookup and before anything can fail, so when null comes back an
    // empty lastFault_ means that no fault was recorded for this load, only a miss, a refused path
    // or another kind.
    lastFault_ = {};
    if (!IsSafePath(path)) {
        Log::Error("resource path refused: \"" + std::string(path) + "\"");
        return nullptr;
    }
    fs::path file = Resolve(path, {".json"});
    if (file.empty()) return nullptr;
    std::string bytes;
    if (!ReadFile(file, bytes)) {
        // Goes through Fault, not just the log as in Load, so that a template inheriting from this
        // file is told its base has a fault.
        Fault(file, TextPlace{0, 0}, "cannot be read");
        return nullptr;
    }
    nlohmann::json j;
    if (!ParseJson(bytes, file, j)) return nullptr;
    // Another kind is a quiet miss: asking for a scene where a template lies gives null without a
    // log entry.
    if (StringMember(j, "kind") != kind) return nullptr;
    std::shared_ptr<const Template> t;
    if (j.contains("base")) {
        t = Inherit(path, kind, file, bytes, j);
        if (!t) return nullptr;
    } else {
        t = std::make_shared<const Template>(std::string(path), std::move(j), DisplayName(file), bytes);
    }
    std::string error;
    JsonPath at;
    // Checks the finished tree, after the overrides are in, and before the cache entry is made, so
    // a tree that fails is never handed out from the cache.
    if (!Template::Validate(t->root(), error, file.stem().string(), &at)) {
        // An inherited tree is checked whole; its fault is placed in the override that wrote it.
        TemplatePlace place = t->PlaceOfFault(at, [](const nlohmann::json&) { return false; });
        Fault({place.file, place.at.line, place.at.column, error});
        return nullptr;
    }
    cache_[key] = t;
    return t;
}

// A template file that names a base (see Template.h): the base is loaded first (through the cache,
// so a base shared by a family is read once), then the file's overrides are put over its tree.
std::shared_ptr<const Template> Resources::Inherit(std::string_view path, const char* kind, const fs::path& file,
                                                   const std::string& bytes, const nlohmann::json& j) {
    const JsonPath atBase = {JsonStep::Key("base")};
    if (!j["base"].is_string()) {
        Fault(file, bytes, atBase, "\"base\" must be the path of a " + std::string(kind));
        return nullptr;
    }
    // The path itself is not in inheriting_ yet, hence the separate test of base == path. If "a"
    // names "b" and "b" names "a", the second call finds "a" in the list and reports "a -> b ->
    // a".
    const std::string base = j["base"].get<std::string>();
    std::string chain;
    for (auto& p : inheriting_) chain += p + " -> ";
    chain += std::string(path) + " -> " + base;
    if (base == path || std::find(inheriting_.begin(), inheriting_.end(), base) != inheriting_.end()) {
        Fault(file, bytes, atBase, "the bases run in a circle: " + chain);
        return nullptr;
    }
    // inheriting_ holds the templates waiting for their base; the 2 adds this one and the base it
    // names. With two waiting, the chain counts 4. The test comes before the load, so it also
    // stops the recursion.
    if (inheriting_.size() + 2 > Template::kMaxBaseDepth) {
        Fault(file, bytes, atBase,
              "the bases chain deeper than " + std::to_string(Template::kMaxBaseDepth) + " templates: " + chain);
        return nullptr;
    }
    // On the list only while its base loads; the pop must come before the returns below, or later
    // loads would see a circle that is not there.
    inheriting_.emplace_back(path);
    auto parent = LoadTemplateKind(base, kind);
    inheriting_.pop_back();
    if (!parent) {
        // A base that failed has logged its own fault, at its place, just before.
        const bool found = IsSafePath(base) && !Resolve(base, {".json"}).empty();
        // Must be read before the Fault call below, which overwrites lastFault_ with this file's
        // own fault. That new fault in turn tells a template waiting on this one that its base is
        // faulty.
        const bool faulty = found && !lastFault_.file.empty();
        Fault(file, bytes, atBase,
              !found   ? "there is no " + std::string(kind) + " \"" + base + "\" to inherit from"
              : faulty ? "the base \"" + base + "\" has a fault"
                       : "the base \"" + base + "\" is not a " + std::string(kind));
        return nullptr;
    }
    nlohmann::json tree;
    std::vector<TemplateOverride> overrides;
    std::string error;
    JsonPath at;
    if (!Template::Inherit(*parent, j, tree, overrides, error, at)) {
        Fault(file, bytes, at, error);
        return nullptr;
    }
    return std::make_shared<const Template>(std::string(path), std::move(tree), DisplayName(file), bytes, parent,
                                            std::move(overrides));
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
    return LoadTemplateKind(path, "template");
}

std::shared_ptr<const Template> Resources::LoadScene(std::string_view path) { return LoadTemplateKind(path, "scene"); }

std::shared_ptr<const Material> Resources::LoadMaterial(std::string_view path) {
    return Load<Material>(path, JsonEndings(), [&](const fs::path& file, std::string& bytes) -> std::shared_ptr<Material> {
        nlohmann::json j;
        // Broken JSON has been reported by ParseJson; a different kind gives null without a fault.
        if (!ParseJson(bytes, file, j) || StringMember(j, "kind") != "material") return nullptr;
        auto m = std::make_shared<Material>();
        m->name = LastSegment(path);
        if (!ReadColorOrNull(j, "color", m->color))
            Fault(file, bytes, {JsonStep::Key("color")}, "\"color\" must be an array of 3 or 4 numbers; white is used");
        // Copied before "secondColor" is read, so that a null there leaves both colours the same.
        m->secondColor = m->color;
        if (!ReadColorOrNull(j, "secondColor", m->secondColor)) {
            Fault(file, bytes, {JsonStep::Key("secondColor")},
                  "\"secondColor\" must be an array of 3 or 4 numbers; \"color\" is used");
            // Set again, so the fallback holds whatever the failed read left behind.
            m->secondColor = m->color;
        }
        if (auto it = j.find("texture"); it != j.end()) {
            if (it->is_string())
                m->texture = it->get<std::string>();
            else
                Fault(file, bytes, {JsonStep::Key("texture")}, "\"texture\" must be a string; the material has none");
        }
        return m;
    });
}

// Only broken JSON, a wrong kind or a "sprites" that is no array costs the whole atlas. A sprite
// without a name is left out, and a sprite with another bad member is reported and kept.
std::shared_ptr<const SpriteAtlas> Resources::LoadAtlas(std::string_view path) {
    return Load<SpriteAtlas>(path, JsonEndings(), [&](const fs::path& file, std::string& bytes) -> std::shared_ptr<SpriteAtlas> {
        nlohmann::json j;
        if (!ParseJson(bytes, file, j) || StringMember(j, "kind") != "atlas") return nullptr;
        auto a = std::make_shared<SpriteAtlas>();
        a->name = LastSegment(path);
        // An atlas without "sprites" loads empty; a "sprites" of null is not an array and is a
        // fault.
        auto sprites = j.value("sprites", nlohmann::json::array());
        if (!sprites.is_array()) {
            Fault(file, bytes, {JsonStep::Key("sprites")}, "\"sprites\" must be an array");
            return nullptr;
        }
        for (size_t i = 0; i < sprites.size(); ++i) {
            const nlohmann::json& s = sprites[i];
            // Builds the place of a fault: at("color") for the third sprite is sprites, 2, color,
            // and at(nullptr) is the sprite as a whole.
            auto at = [&](const char* key) {
                JsonPath p{JsonStep::Key("sprites"), JsonStep::Index(i)};
                if (key) p.push_back(JsonStep::Key(key));
                return p;
            };
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
                Fault(file, bytes, at(nullptr), "every sprite needs a \"name\" string; this one is left out");
                continue;
            }
            Sprite sp;
            sp.name = s["name"].get<std::string>();
            for (auto [key, into] : {std::pair{"page", &sp.page}, std::pair{"cell", &sp.cell}, std::pair{"shape", &sp.shape}}) {
                auto it = s.find(key);
                if (it == s.end()) continue;
                if (it->is_string())
                    *into = it->get<std::string>();
                else
                    Fault(file, bytes, at(key), "sprite \"" + sp.name + "\": \"" + key + "\" must be a string");
            }
            // A sprite named "star" that gives no usable cell takes the cell "star" of its page.
            if (sp.cell.empty()) sp.cell = sp.name;
            for (const char* key : {"emoji", "image"})
                if (s.contains(key))
                    Fault(file, bytes, at(key), "sprite \"" + sp.name + "\": pictures come from an atlas page (\"page\"); \"" +
                                                    key + "\" is not read and the sprite is drawn plain");
            if (!ReadColorOrNull(s, "color", sp.color))
                Fault(file, bytes, at("color"), "sprite \"" + sp.name + "\": \"color\" must be an array of 3 or 4 numbers");
            // Absent is fine and keeps the default; a member that is there but is not two numbers
            // is a fault.
            if (auto read = ReadNumbers(s, "size", &sp.size.x, 2, 2); read != NumbersRead::Absent && read != NumbersRead::Read)
                Fault(file, bytes, at("size"), "sprite \"" + sp.name + "\" needs \"size\" as [width, height]");
            if (auto read = ReadNumbers(s, "slice", &sp.slice.x, 2, 2);
                (read != NumbersRead::Absent && read != NumbersRead::Read) || sp.slice.x < 0 || sp.slice.y < 0) {
                Fault(file, bytes, at("slice"), "sprite \"" + sp.name + "\" needs \"slice\" as [pixels, canvas units], neither below 0");
                // Both numbers are reset together, as [-1, 8] reads well and is refused only for
                // its sign, after it has been written into the sprite.
                sp.slice = {0.0f, 0.0f};
            }
            a->sprites.push_back(std::move(sp));
        }
        return a;
    });
}

std::shared_ptr<const AudioClip> Resources::LoadAudio(std::string_view path) {
    return Load<AudioClip>(path, AudioEndings(), [&](const fs::path& file, std::string& bytes) -> std::shared_ptr<AudioClip> {
        auto clip = std::make_shared<AudioClip>();
        std::string error;
        // The header must be read before the bytes are moved into the clip below. The clip keeps
        // the file's bytes as they are. A failure here is only logged, so it does not reach
        // lastFault_ or the collected faults.
        if (!ReadAudioHeader(bytes, *clip, error)) {
            Log::Error(file.string() + ": not a readable sound: " + error);
            return nullptr;
        }
        clip->name = LastSegment(path);
        clip->bytes = std::move(bytes);
        return clip;
    });
}

}  // namespace engine

namespace engine {

std::shared_ptr<const SpritePage> Resources::LoadSpritePage(std::string_view path) {
    return Load<SpritePage>(path, {".json"}, [&](const fs::path& file, std::string& bytes) -> std::shared_ptr<SpritePage> {
        nlohmann::json j;
        if (!ParseJson(bytes, file, j) || StringMember(j, "kind") != "page") return nullptr;
        const std::string image = StringMember(j, "image");
        // The same path check as for assets keeps ".." and absolute names out, so the joined path
        // below stays under the page's folder by its text.
        if (image.empty() || !IsSafePath(image)) {
            Fault(file, bytes, {JsonStep::Key("image")}, "a page needs \"image\", the name of its picture beside it");
            return nullptr;
        }
        auto page = std::make_shared<SpritePage>();
        page->name = LastSegment(path);
        // Relative to the folder of the file that was found, not to a root: "ui/icons.json" with
        // "icons.png" gives "ui/icons.png" in the same root. Whether the picture exists is not
        // checked here.
        page->image = file.parent_path() / image;
        auto cells = j.value("cells", nlohmann::json::object());
        if (!cells.is_object()) {
            Fault(file, bytes, {JsonStep::Key("cells")}, "\"cells\" must be an object of name: [x, y, width, height]");
            return nullptr;
        }
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            float r[4] = {};
            // Needs exactly four numbers, a corner not below 0 and a size above 0. A bad cell is
            // reported and left out, and the rest of the page still loads.
            if (ReadNumbers(it.value(), r, 4, 4) != NumbersRead::Read || r[2] <= 0 || r[3] <= 0 || r[0] < 0 || r[1] < 0) {
                Fault(file, bytes, {JsonStep::Key("cells"), JsonStep::Key(it.key())},
                      "cell \"" + it.key() + "\" must be [x, y, width, height] with a width and height above 0");
                continue;
            }
            // The conversion to whole pixels drops the fraction: an x of 10.9 becomes 10.
            page->cells[it.key()] = glm::ivec4(r[0], r[1], r[2], r[3]);
        }
        return page;
    });
}

}  // namespace engine
