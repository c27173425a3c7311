#pragma once
// Drawing backends. The null backend draws nothing and counts what it was asked to draw (tests and
// the headless runner); the windowed game plugs in its own backend.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class World;

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows from the top
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual std::string Name() const = 0;
    // Draws the world as it is now into a frame of the given size in pixels.
    virtual void Render(const World& world, int width, int height) = 0;
    // The last drawn frame; false when the backend has no pixels.
    virtual bool ReadPixels(PixelImage& out) = 0;
};

class NullRenderer : public Renderer {
public:
    std::string Name() const override { return "null"; }
    void Render(const World& world, int width, int height) override;
    bool ReadPixels(PixelImage&) override { return false; }
    int64_t FramesRendered() const { return frames_; }
    size_t ObjectsLastFrame() const { return objects_; }

private:
    int64_t frames_ = 0;
    size_t objects_ = 0;
};

}  // namespace engine
