#include "engine/GlRenderer.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {
struct Gl {
    void(APIENTRY* ClearColor)(GLfloat, GLfloat, GLfloat, GLfloat) = nullptr;
    void(APIENTRY* Clear)(GLbitfield) = nullptr;
    void(APIENTRY* Viewport)(GLint, GLint, GLsizei, GLsizei) = nullptr;
    void(APIENTRY* Scissor)(GLint, GLint, GLsizei, GLsizei) = nullptr;
    void(APIENTRY* Enable)(GLenum) = nullptr;
    void(APIENTRY* Disable)(GLenum) = nullptr;
    void(APIENTRY* Finish)() = nullptr;
    void(APIENTRY* ReadPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*) = nullptr;
} gl;

template <typename F>
bool LoadFn(F& fn, const char* name) {
    fn = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    if (!fn) Log::Error(std::string("opengl: missing ") + name);
    return fn != nullptr;
}
}  // namespace

bool GlRenderer::Init(bool finishEachFrame) {
    finish_ = finishEachFrame;
    ready_ = LoadFn(gl.ClearColor, "glClearColor") && LoadFn(gl.Clear, "glClear") &&
             LoadFn(gl.Viewport, "glViewport") && LoadFn(gl.Scissor, "glScissor") && LoadFn(gl.Enable, "glEnable") &&
             LoadFn(gl.Disable, "glDisable") && LoadFn(gl.Finish, "glFinish") && LoadFn(gl.ReadPixels, "glReadPixels");
    return ready_;
}

void GlRenderer::Render(const World& world, int width, int height) {
    if (!ready_) return;
    width_ = width;
    height_ = height;
    gl.Viewport(0, 0, width, height);
    glm::vec4 top(0.53f, 0.78f, 0.96f, 1.0f), horizon(0.93f, 0.97f, 1.0f, 1.0f);
    if (auto& sky = world.Skybox()) {
        top = sky->color;
        horizon = sky->secondColor;
    }
    // A vertical gradient in bands: horizon at the bottom, the sky's colour at the top.
    gl.Enable(GL_SCISSOR_TEST);
    const int bands = 32;
    for (int i = 0; i < bands; ++i) {
        float t = (static_cast<float>(i) + 0.5f) / bands;
        glm::vec4 c = horizon + (top - horizon) * t;
        int y0 = height * i / bands, y1 = height * (i + 1) / bands;
        gl.Scissor(0, y0, width, y1 - y0);
        gl.ClearColor(c.r, c.g, c.b, 1.0f);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    gl.Disable(GL_SCISSOR_TEST);
    if (finish_) gl.Finish();
}

bool GlRenderer::ReadPixels(PixelImage& out) {
    if (!ready_ || width_ <= 0 || height_ <= 0) return false;
    out.width = width_;
    out.height = height_;
    out.rgba.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    std::vector<uint8_t> flipped(out.rgba.size());
    gl.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    const size_t row = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::copy_n(flipped.data() + static_cast<size_t>(height_ - 1 - y) * row, row, out.rgba.data() + static_cast<size_t>(y) * row);
    return true;
}

}  // namespace engine
