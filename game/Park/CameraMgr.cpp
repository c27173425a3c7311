/*
 * Runs the park's camera: dragging, pinch and wheel zoom, the flight to the building for sale, and
 * the check whether that building is in view. targetPos is where the camera belongs; gestures
 * change it and PlaceCamera writes it on each step, except during a flight. InitCamera finds the
 * scene objects and leaves the cameras off, messages switch them on and off, and OnUpdate works
 * only while the park camera is on. Setting curTime to 0 reopens the in-view check for kCheckTime.
 */
#include "Park/CameraMgr.h"

#include <algorithm>

#include "Battle/LevelMgr.h"
#include "Frame/MessageTable.h"
#include "Park/AnimalParkMgr.h"
#include "Park/WorldCanvas.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {
const std::vector<MessageHandler<CameraMgr>>& Handlers() {
    static const std::vector<MessageHandler<CameraMgr>> h = {
        {SendType::OnGameStart, &CameraMgr::OnGameStart},
        {SendType::EnterPark, &CameraMgr::OnEnterPark},
        {SendType::RefreshParkTarget, &CameraMgr::OnRefreshParkTarget},
        {SendType::CameraToLastLockShelves, &CameraMgr::CameraToLastLockShelves},
        {SendType::OnSceneChange, &CameraMgr::OnSceneChange},
    };
    return h;
}

engine::TweenManager& Tweens() { return engine::Engine::Get().tweens(); }
}  // namespace

void CameraMgr::InitCamera() {
    auto& world = engine::Engine::Get().world();
    engine::GameObject* cam = world.Find("ParkCamera");
    parkCamera_ = cam ? cam->GetComponent<engine::Camera>() : nullptr;
    engine::GameObject* ui = cam ? cam->Find("ParkUiCamera") : nullptr;
    parkUICamera_ = ui ? ui->GetComponent<engine::Camera>() : nullptr;
    if (!parkCamera_) engine::Log::Error("CameraMgr: the scene has no ParkCamera; the park cannot be shown");
    engine::GameObject* layer = world.Find("ParkUI");
    if (!layer) {
        engine::Log::Error("CameraMgr: the scene has no ParkUI layer; the park's bubbles and price panel take no taps");
        layer = world.CreateObject("ParkUI");
    }
    uiLayer_ = layer;
    SwitchCameras(false);
    // PlaceCamera keeps writing targetPos, so it starts as the scene's own camera position;
    // otherwise the first step would move the camera elsewhere.
    if (auto* c = parkCamera_.get()) targetPos = c->transform().position();
}

void CameraMgr::InitMsg() { subs_ = ListenAll(this, Handlers()); }

void CameraMgr::SwitchCameras(bool on) {
    if (auto* c = parkCamera_.get()) c->SetEnabled(on);
    if (auto* c = parkUICamera_.get()) c->SetEnabled(on);
    // OnUpdate reads no input while the cameras are off, so a finger lifted then goes unnoticed. A
    // held_ left true would make it skip the next press.
    if (!on) {
        held_ = dragging_ = pinching_ = false;
        CanCtrlCam = false;
    }
    PlaceWorldUi();
}

void CameraMgr::OnSceneChange(const Payload&) {
    // A level's board comes on screen: however the park was entered while the level was starting
    // (the home screen stays under the transition until the board is built), its cameras go off.
    if (LevelMgr::Instance().sceneType == SceneType::Level) SwitchCameras(false);
}

bool CameraMgr::CanCtrl() const {
    auto* c = parkCamera_.get();
    return c && c->enabled();
}

bool CameraMgr::Flying() const { return Tweens().IsActive(flight_); }

void CameraMgr::OnEnterPark(const Payload&) {
    if (LevelMgr::Instance().sceneType == SceneType::Level) return;  // a level has begun: the board's camera draws
    SwitchCameras(true);
    SetTargetShelve();
    // SetTargetShelve returns before its own reset when no building is for sale, so the check is
    // reopened here as well.
    curTime = 0;  // the home screen learns at once whether the building for sale is in view
}

void CameraMgr::SetTargetShelve() {
    AnimalParkView* park = AnimalParkMgr::Instance().parkView();
    ParkItemView* next = park ? park->GetNextItem() : nullptr;
    if (!next || !next->Tran()) return;
    glm::vec3 b = next->Tran()->position();
    // This is a position for the camera, not the building's own: the height is the fixed Y, and
    // the offset's second part shifts z.
    targetShelvesPos = {b.x + kFrameOffset.x, Y, b.z + kFrameOffset.y};
    curTime = 0;
}

// std::clamp needs its lower bound first, so LIMIT_POS_LEFT must not exceed LIMIT_POS_RIGHT, nor
// LIMIT_POS_UP exceed LIMIT_POS_DOWN: "up" is the smaller z.
glm::vec3 CameraMgr::Clamped(glm::vec3 p) const {
    p.x = std::clamp(p.x, LIMIT_POS_LEFT, LIMIT_POS_RIGHT);
    p.z = std::clamp(p.z, LIMIT_POS_UP, LIMIT_POS_DOWN);
    return p;
}

// Follows the ray through a screen point to the height y. Orthographic rays all run along the
// camera's forward, perspective ones from the camera through the near plane. From origin height 10
// with dir.y -0.5, height 0 is reached at t = (0 - 10) / -0.5 = 20.
glm::vec3 CameraMgr::GetMousePointInPlane(float y, const glm::vec2& screen) const {
    auto* cam = parkCamera_.get();
    if (!cam) return glm::vec3(0.0f);
    glm::vec3 origin = cam->ScreenToWorldPoint({screen.x, screen.y, cam->nearClipPlane});
    glm::vec3 dir = cam->orthographic ? cam->transform().forward() : origin - cam->transform().position();
    // A ray almost level with the plane would divide by nearly zero, so the near-plane point
    // stands in for the crossing.
    if (std::abs(dir.y) < 1e-6f) return origin;
    float t = (y - origin.y) / dir.y;
    return origin + t * dir;
}

void CameraMgr::Drag(const glm::vec2& screen) {
    auto* cam = parkCamera_.get();
    if (!cam) return;
    glm::vec3 p = GetMousePointInPlane(Y, screen);
    glm::vec3 c = cam->transform().position();
    // Shifts the camera by what the held point has slipped: pressed at x 5, with x 3 now under the
    // finger and the camera at 10, it goes to 12, which brings x 5 back under the finger.
    targetPos = Clamped({c.x - p.x + DragPos.x, Y, c.z - p.z + DragPos.z});
    PlaceCamera();
}

void CameraMgr::PlaceCamera() {
    if (Flying()) return;  // the flight moves the camera until it lands
    if (auto* cam = parkCamera_.get()) cam->transform().SetPosition(targetPos);
}

// Input comes first, then the camera is placed, so the in-view check and the world UI work with
// this step's position.
void CameraMgr::OnUpdate() {
    if (!CanCtrl()) return;
    auto& eng = engine::Engine::Get();
    auto& input = eng.input();
    const float height = engine::Camera::ScreenSize().y;
    for (const auto& e : input.PointerEvents()) {
        glm::vec2 s(e.position.x, height - e.position.y);  // window pixels count from the top
        if (e.phase == engine::PointerPhase::Down) {
            if (held_) continue;  // another finger: the pinch reads it
            held_ = true;
            primary_ = e.id;
            dragging_ = pinching_ = false;
            // A press on UI still counts as held, but its moves are ignored until that finger is
            // lifted.
            CanCtrlCam = CanCtrl() && !(uiAt && uiAt(s));
            if (!CanCtrlCam) continue;
            curTime = 0;
            pressAt_ = s;
            DragPos = GetMousePointInPlane(Y, s);
        } else if (held_ && e.id == primary_) {
            if (e.phase == engine::PointerPhase::Move) {
                if (!CanCtrlCam) continue;
                if (input.TouchCount() >= 2) {
                    pinching_ = true;
                    continue;
                }
                if (pinching_) {  // back to one finger: it holds the ground under it from here
                    pinching_ = false;
                    DragPos = GetMousePointInPlane(Y, s);
                    dragging_ = true;
                }
                // Up to kTapSlop from the press the finger may still be tapping. Once past it,
                // dragging_ stays set, so moving back near the press point keeps dragging.
                if (!dragging_ && glm::length(s - pressAt_) > kTapSlop) dragging_ = true;
                if (dragging_) Drag(s);
            } else {
                // The first finger has ended its gesture; the check is reopened because the drag
                // may have moved the building in or out of view.
                held_ = false;
                dragging_ = pinching_ = false;
                if (CanCtrlCam) curTime = 0;
            }
        }
    }
    for (const auto& w : input.WheelEvents()) {
        if (uiAt && uiAt({w.position.x, height - w.position.y})) continue;
        WheelZoom({w.position.x, height - w.position.y}, w.steps);
    }
    PlaceCamera();
    curTime += static_cast<float>(eng.clock().DeltaTime());
    // The check runs only for kCheckTime after the last reset, so a camera left alone stops
    // sending CameraClosetChange.
    if (curTime <= kCheckTime) CheckLastFloor();
    ScaleViewMobile();
    PlaceWorldUi();
}

void CameraMgr::CheckLastFloor() {
    auto* cam = parkCamera_.get();
    if (!cam) return;
    glm::vec3 s = cam->WorldToScreenPoint(targetShelvesPos);
    glm::vec2 size = engine::Camera::ScreenSize();
    SetIsOutScreen(s.x < 0 || s.y < 0 || s.x > size.x || s.y > size.y);
}

// Sends the message even when the value is unchanged, so each check inside the time window sends
// one.
void CameraMgr::SetIsOutScreen(bool v) {
    isOutScreen_ = v;
    Send::SendMsg(SendType::CameraClosetChange);
}

void CameraMgr::ScaleViewMobile() {
    const auto& touches = engine::Engine::Get().input().Touches();
    if (touches.size() < 2) return;
    const engine::Touch& t0 = touches[0];
    const engine::Touch& t1 = touches[1];
    auto edge = [](const engine::Touch& t) {
        return t.phase == engine::PointerPhase::Down || t.phase == engine::PointerPhase::Up ||
               t.phase == engine::PointerPhase::Cancel;
    };
    if (edge(t0) || edge(t1)) {
        lastTouch1 = t0;
        lastTouch2 = t1;
        return;
    }
    // Compared with the spread at the last finger down or up, not with the previous step: from 200
    // apart, 150 grows the view and 260 shrinks it, again on each step the fingers stay so.
    float start = glm::length(lastTouch1.position - lastTouch2.position);
    float now = glm::length(t0.position - t1.position);
    ChangeOrthSize(start - now > 0);
}

void CameraMgr::ScaleViewPC(float axis) {
    if (axis != 0) ChangeOrthSize(axis < 0);
}

void CameraMgr::ZoomTo(float size, std::function<void(float)> each) {
    auto* cam = parkCamera_.get();
    if (!cam) return;
    // The old zoom is ended first, or two tweens would write the same sizes. The callback runs
    // after both cameras have the new size, which WheelZoom needs to measure the ground again.
    Tweens().Kill(zoom_);
    engine::Handle<engine::Camera> park = cam;
    engine::Handle<engine::Camera> ui = parkUICamera_;
    zoom_ = Tweens().Value(cam->orthographicSize, size, CAMERA_CHANGE_TIME, [park, ui, each](float v) {
        if (auto* c = park.get()) c->orthographicSize = v;
        if (auto* c = ui.get()) c->orthographicSize = v;
        if (each) each(v);
    }, {}, &cam->gameObject());
}

void CameraMgr::ChangeOrthSize(bool add) {
    auto* cam = parkCamera_.get();
    if (!cam) return;
    // Counts from the size shown now, not from the goal of a zoom still running, so quick repeated
    // calls add up to less than full steps.
    float s = cam->orthographicSize + (add ? CAMERA_ORTHSIZE_SPEED : -CAMERA_ORTHSIZE_SPEED);
    ZoomTo(std::clamp(s, CAMERA_MIN_ORTHSIZE, CAMERA_MAX_ORTHSIZE));
}

void CameraMgr::WheelZoom(const glm::vec2& screen, float steps) {
    auto* cam = parkCamera_.get();
    if (!cam || steps == 0) return;
    // Positive steps shrink the orthographic size, which brings the park closer.
    float s = std::clamp(cam->orthographicSize - steps * CAMERA_ORTHSIZE_SPEED, CAMERA_MIN_ORTHSIZE, CAMERA_MAX_ORTHSIZE);
    glm::vec3 anchor = GetMousePointInPlane(0, screen);
    ZoomTo(s, [this, screen, anchor](float) {
        // The ground point that was under the pointer stays there while the view grows or shrinks.
        auto* c = parkCamera_.get();
        if (!c || Flying()) return;
        glm::vec3 p = GetMousePointInPlane(0, screen);
        // If the pointer was over x 4 and the new size puts x 3.5 there, the camera moves 0.5 in
        // x. At the park's limits Clamped wins and the point slides.
        targetPos = Clamped({targetPos.x + anchor.x - p.x, Y, targetPos.z + anchor.z - p.z});
        c->transform().SetPosition(targetPos);
    });
}

void CameraMgr::CameraToLastLockShelves(const Payload&) {
    auto* cam = parkCamera_.get();
    if (!cam) return;
    Tweens().Kill(flight_);
    engine::TweenOptions o;
    o.ease = engine::Ease::Linear;
    o.local = false;
    o.onComplete = [this] {
        // Without this, PlaceCamera would pull the camera back to where it stood before the flight
        // as soon as the flight ended.
        targetPos = targetShelvesPos;
        curTime = 0;  // where the flight lands decides the off-screen flag anew
    };
    flight_ = Tweens().Move(&cam->gameObject(), targetShelvesPos, kFlightTime, std::move(o));
    // Also ends a wheel zoom still running, together with its shifting of targetPos.
    ZoomTo(kFlightSize);
}

void CameraMgr::PlaceWorldUi() {
    auto* layer = uiLayer_.get();
    if (!layer) return;
    auto* cam = parkUICamera_.get();
    // Without a ParkUiCamera the world UI is placed by the park camera instead.
    if (!cam) cam = parkCamera_.get();
    // By index: this runs every step the park is shown, and a copy of the list would allocate each time.
    for (size_t i = 0; i < layer->ChildCount(); ++i)
        if (auto* child = layer->Child(i))
            if (auto* wc = child->GetComponent<WorldCanvas>()) wc->Place(cam);
}
