#pragma once
// The park's cameras: the orthographic park camera and the camera of the park's world-space UI, on
// while the park is shown. One finger (or the mouse) drags the view, two fingers pinch and the wheel
// zooms around the pointer, always inside fixed limits; the camera can fly to the next building for
// sale, and the home screen is told whether that building is off screen.
#include <functional>
#include <glm/glm.hpp>

#include "Frame/Payload.h"
#include "Frame/Send.h"
#include "Frame/Singleton.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Tween.h"

class CameraMgr : public Singleton<CameraMgr> {
public:
    static constexpr float LIMIT_POS_RIGHT = 220;
    static constexpr float LIMIT_POS_DOWN = -40;
    static constexpr float CAMERA_MIN_ORTHSIZE = 10;
    static constexpr float CAMERA_MAX_ORTHSIZE = 20;
    static constexpr float CAMERA_ORTHSIZE_SPEED = 1;
    static constexpr float CAMERA_CHANGE_TIME = 0.25f;
    static constexpr float kFlightTime = 0.5f;
    static constexpr float kFlightSize = 12;
    static constexpr float kCheckTime = 2;  // seconds after a press or release that the off-screen flag is checked
    static constexpr glm::vec2 kFrameOffset{-24, -34};  // from a building to the camera that frames it
    static constexpr float kTapSlop = 24;  // pixels a press may travel and still be a tap, not a drag

    float LIMIT_POS_LEFT = 170;
    float LIMIT_POS_UP = -80;
    float Y = 60;

    void Init() {
        InitCamera();
        InitMsg();
    }
    // Finds "ParkCamera" with its child "ParkUiCamera" and the park's UI layer "ParkUI"; all start off.
    void InitCamera();
    void InitMsg();
    void ClearMsg() { subs_.clear(); }
    void Clear() { ClearMsg(); }
    void OnUpdate();

    void OnGameStart(const Payload&) { SwitchCameras(false); }
    void OnSceneChange(const Payload&);
    void OnEnterPark(const Payload&);
    void OnRefreshParkTarget(const Payload&) { SetTargetShelve(); }
    void CameraToLastLockShelves(const Payload&);
    // Leaving the park for the home screen switches the park's cameras off as a level start does, so its
    // UI takes no taps under the home screen.
    void OnLeavePark() { SwitchCameras(false); }

    void SetTargetShelve();
    bool CanCtrl() const;
    glm::vec3 GetMousePointInPlane(float y, const glm::vec2& screen) const;
    void Drag(const glm::vec2& screen);
    void CheckLastFloor();
    void ScaleViewMobile();
    void ScaleViewPC(float axis);
    void ChangeOrthSize(bool add);
    // Zooms by whole steps (positive: closer) keeping the ground point under the pointer in place.
    void WheelZoom(const glm::vec2& screen, float steps);
    bool IsOutScreen() const { return isOutScreen_; }
    void SetIsOutScreen(bool v);
    bool Flying() const;

    engine::Camera* parkCamera() const { return parkCamera_.get(); }
    engine::Camera* parkUICamera() const { return parkUICamera_.get(); }
    engine::GameObject* WorldUiLayer() const { return uiLayer_.get(); }
    // Places every piece of the park's world-space UI over its place as the camera sees it now.
    void PlaceWorldUi();

    // Whether the screens' UI takes a press at a screen point (installed by the screens): a press there
    // does not drag the park.
    std::function<bool(const glm::vec2&)> uiAt;

    glm::vec3 targetPos{0.0f};
    glm::vec3 targetShelvesPos{0.0f};
    float curTime = 0;
    bool CanCtrlCam = false;
    glm::vec3 DragPos{0.0f};
    engine::Touch lastTouch1, lastTouch2;

private:
    friend Singleton<CameraMgr>;
    CameraMgr() = default;
    void SwitchCameras(bool on);
    void ZoomTo(float size, std::function<void(float)> each = nullptr);
    glm::vec3 Clamped(glm::vec3 p) const;
    void PlaceCamera();

    engine::Handle<engine::Camera> parkCamera_, parkUICamera_;
    engine::Handle<engine::GameObject> uiLayer_;
    bool isOutScreen_ = false;
    bool held_ = false, dragging_ = false, pinching_ = false;
    int primary_ = -1;
    glm::vec2 pressAt_{0.0f};
    engine::TweenHandle flight_, zoom_, uiZoom_;
    std::vector<Subscription> subs_;
};
