#pragma once
// The kinds of resource the store loads from content files.
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Raw text of a file (tables, JSON lists).
struct TextAsset {
    std::string name;  // the last path segment
    std::string text;
};

// How a surface looks: a colour (and for skies a second, horizon colour) and an optional texture.
struct Material {
    std::string name;
    glm::vec4 color{1.0f};
    glm::vec4 secondColor{1.0f};
    std::string texture;
};

// One sprite of an atlas: a drawing on an atlas page (the page's resource path and the drawing's
// name on it, the sprite's own name unless "cell" says otherwise) or a drawn shape.
struct Sprite {
    std::string name;
    std::string page;
    std::string cell;
    std::string shape;
    glm::vec4 color{1.0f};
    glm::vec2 size{100.0f, 100.0f};
    // A frame drawn in nine parts (corners kept, edges and middle stretched): the width of its border
    // in pixels of the drawing and in canvas units as shown; none when 0.
    glm::vec2 slice{0.0f, 0.0f};
};

// A page of drawings: one picture (kind "page": "image" names the PNG beside the JSON) and the
// rectangle of each drawing on it, in pixels from the top-left corner (x, y, width, height).
struct SpritePage {
    std::string name;
    std::filesystem::path image;
    std::unordered_map<std::string, glm::ivec4> cells;
};

struct SpriteAtlas {
    std::string name;
    std::vector<Sprite> sprites;
    const Sprite* Find(const std::string& spriteName) const;
};

// A sound as its file holds it (OGG Vorbis or WAV): the output decodes it when it first plays.
struct AudioClip {
    enum class Format { Wav, OggVorbis };
    std::string name;
    Format format = Format::Wav;
    std::string bytes;      // the encoded file
    double seconds = 0.0;   // its length, read from the file's header
    double Length() const { return seconds; }
};

}  // namespace engine
