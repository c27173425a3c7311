#pragma once
// The resource store: content loaded by category path ("Prefab/Animal/Animal_Cat" →
// <root>/Prefab/Animal/Animal_Cat.json), cached. Several roots may be layered; the first that has
// the file wins. A resource of another kind at the path counts as missing; a malformed file is
// logged with its path and counts as missing.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Assets.h"
#include "engine/JsonValues.h"
#include "engine/Template.h"

namespace engine {

class Resources {
public:
    explicit Resources(std::vector<std::filesystem::path> roots = {}) : roots_(std::move(roots)) {}

    void SetRoots(std::vector<std::filesystem::path> roots);
    const std::vector<std::filesystem::path>& Roots() const { return roots_; }

    std::shared_ptr<const TextAsset> LoadText(std::string_view path);
    // A text served at the path ahead of every root, kept in memory only (a scenario's own layouts).
    void AddText(std::string path, std::string text);
    std::shared_ptr<const Template> LoadTemplate(std::string_view path);  // kind "template"
    std::shared_ptr<const Template> LoadScene(std::string_view path);     // kind "scene"
    std::shared_ptr<const Material> LoadMaterial(std::string_view path);
    std::shared_ptr<const SpriteAtlas> LoadAtlas(std::string_view path);
    std::shared_ptr<const SpritePage> LoadSpritePage(std::string_view path);  // kind "page"
    std::shared_ptr<const AudioClip> LoadAudio(std::string_view path);

    // The file a path resolves to with one of the endings, or empty.
    std::filesystem::path Resolve(std::string_view path, const std::vector<std::string>& endings) const;
    void ClearCache() { cache_.clear(); }

    // A file's name for messages: relative to the root it is under ("Prefab/Floor/3x2_3.json").
    std::string DisplayName(const std::filesystem::path& file) const;

    // What the last LoadTemplate or LoadScene that found a file but refused it logged; file is
    // empty when it found nothing to refuse.
    struct FileFault {
        std::string file;
        size_t line = 0, column = 0;  // 0 when the fault concerns the whole file
        std::string message;
        std::string ToString() const {
            return file + (line > 0 ? ":" + std::to_string(line) + ":" + std::to_string(column) : std::string{}) + ": " +
                   message;
        }
    };
    const FileFault& LastFault() const { return lastFault_; }
    // While into is set, every fault logged is also added to it.
    void CollectFaults(std::vector<FileFault>* into) { collect_ = into; }

    // A path is a relative slash path without "." or ".." segments.
    static bool IsSafePath(std::string_view path);

private:
    template <typename T, typename Parse>
    std::shared_ptr<const T> Load(std::string_view path, const std::vector<std::string>& endings, Parse parse);
    std::shared_ptr<const Template> LoadTemplateKind(std::string_view path, const char* kind);
    std::shared_ptr<const Template> Inherit(std::string_view path, const char* kind, const std::filesystem::path& file,
                                            const std::string& bytes, const nlohmann::json& j);
    // Parses JSON; a fault is logged with its place and kept as the last fault.
    bool ParseJson(const std::string& text, const std::filesystem::path& file, nlohmann::json& out);
    void Fault(const std::filesystem::path& file, std::string_view text, const JsonPath& at, const std::string& message);
    void Fault(const std::filesystem::path& file, TextPlace place, const std::string& message);
    void Fault(FileFault fault);
    FileFault lastFault_;
    std::vector<FileFault>* collect_ = nullptr;

    std::vector<std::filesystem::path> roots_;
    std::vector<std::string> inheriting_;  // the templates whose bases are being loaded, outermost first
    std::unordered_map<std::string, std::shared_ptr<const void>> cache_;
    std::string lookupKey_;
    std::unordered_map<std::string, std::shared_ptr<const TextAsset>> texts_;  // added in memory, ahead of the roots
};

}  // namespace engine
