#pragma once
// A hand that points at an animal: its fingertip touches the animal's body where the player sees it,
// the hand itself lies below it on the screen (over the cell in front, never over the face), and a
// glowing plate lies under the animal. Whatever the camera does (a resized window frames the board
// anew), the hand is placed again each frame from the camera's view.
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class HintHand : public engine::Behaviour {
public:
    // The point of the animal the fingertip touches (in the animal's own space: the middle of its body).
    static constexpr glm::vec3 kTip{0.0f, 0.4f, 0.0f};
    // The hand's height in world units and how far below its top edge the fingertip is.
    static constexpr float kSize = 1.3f;
    static constexpr float kTipInset = 0.06f;

    // Points at the animal of this transform (the hand's object hangs under it) and lights its plate.
    void PointAt(engine::Transform& animal);
    // Takes the glow off the animal; the hand's object goes back to its pool with its owner.
    void Release();
    void Update() override;
    void OnDestroy() override { Release(); }
    // Where the fingertip is, on the animal.
    glm::vec3 TipPoint() const;
    engine::GameObject* Glow() const { return glow_.get(); }

private:
    void Place();
    engine::Handle<engine::GameObject> animal_;
    engine::Handle<engine::GameObject> glow_;
};
