#pragma once
// The kinds of resource the store loads from content files.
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

// One sprite of an atlas: an emoji glyph, an image file or a drawn shape.
struct Sprite {
    std::string name;
    std::string emoji;
    std::string image;
    std::string shape;
    glm::vec4 color{1.0f};
    glm::vec2 size{100.0f, 100.0f};
};

struct SpriteAtlas {
    std::string name;
    std::vector<Sprite> sprites;
    const Sprite* Find(const std::string& spriteName) const;
};

// A sound decoded to interleaved 32-bit float stereo at 44.1 kHz.
struct AudioClip {
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    std::string name;
    std::vector<float> samples;
    double Length() const { return static_cast<double>(samples.size()) / (kRate * kChannels); }
};

}  // namespace engine
