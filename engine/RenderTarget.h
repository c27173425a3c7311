#pragma once
// Pictures drawn off screen. A camera with a target texture (Camera::targetTexture) draws the tree
// of the object it belongs to, its parent and everything under it, into a texture of its own size
// instead of the screen; a RawImage on the UI canvas shows that texture by name. The windowed
// backend keeps one framebuffer per name; the null backend draws neither, so a headless run only
// carries the components.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Tween.h"

namespace engine {

class Camera;

// A UI rectangle that shows the texture a camera draws into.
class RawImage : public Behaviour, public Fadeable {
public:
    std::string texture;  // the name a camera's targetTexture gives
    glm::vec4 color{1.0f};
    float Alpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }
    void Load(const nlohmann::json& values, std::string& error) override;
};

// The cameras that draw into a texture, in the order they woke; each leaves when it is destroyed.
class TargetCameras {
public:
    static std::vector<Camera*>& All();
    static void Add(Camera* camera);
    static void Remove(Camera* camera);
};

}  // namespace engine
