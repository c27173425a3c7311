#pragma once
// The OpenGL backend. For now it draws the scene's sky (top and horizon colours) over the whole
// frame; meshes, sprites, text and the UI canvas are drawn as they are added to this backend.
#include "engine/Renderer.h"

namespace engine {

class GlRenderer : public Renderer {
public:
    // Loads the GL functions it uses from the current context; false when any is missing.
    bool Init(bool finishEachFrame);
    std::string Name() const override { return "opengl"; }
    void Render(const World& world, int width, int height) override;
    bool ReadPixels(PixelImage& out) override;

private:
    bool ready_ = false;
    bool finish_ = false;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
