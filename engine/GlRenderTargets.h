#pragma once
// The windowed backend's side of the render targets (RenderTarget.h): one framebuffer with a colour
// texture and a depth buffer per target name, sized as its camera asks, drawn before the screen's
// frame. Knows nothing of how a scene is drawn: the backend hands it the drawing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Camera;
class GameObject;

class GlRenderTargets {
public:
    struct Target {
        unsigned int texture = 0;
        int width = 0, height = 0;
    };
    GlRenderTargets();
    ~GlRenderTargets();
    // Loads the framebuffer functions; false (logged) when the context lacks any.
    bool Init();
    // Every camera of TargetCameras that is enabled and active, in turn: binds its target, clears it
    // to the camera's background and calls draw with the camera and the tree it draws; then the
    // screen's framebuffer and a viewport of the screen's size are bound again.
    void DrawAll(int screenWidth, int screenHeight, const std::function<void(Camera&, const GameObject&)>& draw);
    // The texture last drawn under that name, or nullptr.
    const Target* Find(const std::string& name) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
