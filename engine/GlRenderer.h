#pragma once
// The OpenGL 3.3 backend: the sky, the lit low-poly shapes and camera-facing sprites of the 3D view,
// texts that float over scene objects, and the UI canvas above it all in sibling order with group
// alpha. Texts are laid out once per string and drawn glyph by glyph from one glyph atlas (each glyph
// rasterised once, when first shown), so neighbouring labels are one draw; an atlas page (the game's
// drawings, made into one picture at build time) is one texture, uploaded at its first use.
#include <memory>

#include "engine/Renderer.h"

namespace engine {

class GlRenderer : public Renderer {
public:
    GlRenderer();
    ~GlRenderer() override;
    // The shading language of the context: desktop GL 3.3, or OpenGL ES 3.0 (WebGL 2).
    enum class ShaderLanguage { Glsl330, Es300 };
    // The lines every shader source is compiled after: the version, and for ES the precisions.
    static std::string ShaderHeader(ShaderLanguage language);
    // The language of the context this platform makes: WebGL 2 in the browser, GL 3.3 core elsewhere.
#if defined(__EMSCRIPTEN__)
    static constexpr ShaderLanguage kPlatformLanguage = ShaderLanguage::Es300;
#else
    static constexpr ShaderLanguage kPlatformLanguage = ShaderLanguage::Glsl330;
#endif
    // Loads the GL functions and builds the shaders and shapes; false when the context lacks any.
    bool Init(bool finishEachFrame, ShaderLanguage language = kPlatformLanguage);
    std::string Name() const override { return "opengl"; }
    void Render(const World& world, int width, int height) override;
    bool ReadPixels(PixelImage& out) override;
    // Only clears the frame (to measure the cost of a frame that draws nothing).
    void RenderEmpty(int width, int height);
    // Triangles of the 3D view in the last frame.
    int TrianglesLastFrame() const;
    // Draw calls of the last frame (the render targets' included).
    int DrawsLastFrame() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
