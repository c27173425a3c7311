#include "UI/BoardFraming.h"

#include <algorithm>
#include <limits>

#include "Battle/AnimalMgr.h"
#include "Battle/AnimalView.h"
#include "Battle/FoodMgr.h"
#include "Battle/FoodView.h"
#include "Battle/LevelMgr.h"
#include "Battle/LevelViewMgr.h"
#include "Battle/WorldInfo.h"
#include "UI/WindowMgr.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/UI.h"

namespace {
// What the framing takes in: every animal's cell, the slots, and the first two items of each lane.
void BoardPoints(std::vector<glm::vec3>& points) {
    points.clear();
    auto& animals = AnimalMgr::Instance();
    for (int c = 0; c < animals.Columns(); ++c)
        for (int r = 0; r < animals.Rows(); ++r)
            if (AnimalView* a = animals.At(c, r); a && a->Trans) {
                glm::vec3 p = a->Trans->position();
                // The animal's box and its face above it.
                for (glm::vec3 d : {glm::vec3(-0.75f, 0, -0.85f), glm::vec3(0.75f, 0, 0.85f), glm::vec3(0, 1.8f, 0)})
                    points.push_back(p + d);
            }
    if (WorldInfo* world = LevelMgr::Instance().GetCurWorldInfo())
        for (auto& b : world->blockList) {
            glm::vec3 p = LevelViewMgr::Instance().GetBlockPos(b.get());
            points.push_back(p + glm::vec3(-0.8f, 0, -0.8f));
            points.push_back(p + glm::vec3(0.8f, 1.5f, 0.8f));
        }
    for (auto& [lane, items] : FoodMgr::Instance().foodDic)
        for (size_t i = 0; i < items.size() && i < 2; ++i)
            if (items[i] && items[i]->Trans) points.push_back(items[i]->Trans->position());
}
}  // namespace

void BoardFraming::Start() {
    rest_ = transform().position();
    restAngles_ = transform().localEulerAngles();
}

bool BoardFraming::Fits(const std::vector<glm::vec3>& points, glm::vec4& box) {
    auto* camera = gameObject().GetComponent<engine::Camera>();
    bool corner = false;
    box = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
           std::numeric_limits<float>::lowest()};
    for (const auto& p : points) {
        glm::vec3 s = camera->WorldToScreenPoint(p);
        if (s.z <= camera->nearClipPlane) return false;
        glm::vec2 c = engine::UiHit::ScreenToCanvas({s.x, s.y});
        box = {std::min(box.x, c.x), std::min(box.y, c.y), std::max(box.z, c.x), std::max(box.w, c.y)};
        if (landscape_ && c.x > kLandscapeCornerLeft && (c.y > kLandscapeTopCorner || c.y < kLandscapeBottomCorner))
            corner = true;
    }
    if (corner) return false;
    return box.x >= left_ && box.z <= right_ && box.y >= bottom_ && box.w <= top_;
}

glm::vec3 BoardFraming::Frame(const std::vector<glm::vec3>& points) {
    glm::vec3 centre(0.0f);
    for (const auto& p : points) centre += p;
    centre /= static_cast<float>(points.size());
    engine::Transform& t = transform();
    const glm::vec3 forward = t.forward(), right = t.right(), up = t.up();
    const glm::vec2 area((left_ + right_) / 2, (bottom_ + top_) / 2);
    auto place = [&](float distance) {
        // Back off along the view, then slide in the camera's plane until the points sit mid-area.
        glm::vec3 at = centre - forward * distance;
        glm::vec4 box;
        for (int i = 0; i < 4; ++i) {
            t.SetPosition(at);
            Fits(points, box);
            glm::vec2 mid((box.x + box.z) / 2, (box.y + box.w) / 2);
            auto* camera = gameObject().GetComponent<engine::Camera>();
            float unitsPerCanvas = 2.0f * distance * std::tan(glm::radians(camera->fieldOfView) / 2) /
                                   engine::UiHit::CanvasSize(engine::Camera::ScreenSize()).y;
            at += (right * (mid.x - area.x) + up * (mid.y - area.y)) * unitsPerCanvas;
        }
        t.SetPosition(at);
        return Fits(points, box);
    };
    // Never much nearer than the scene's own camera: a small board grows, but not into giant animals.
    // A landscape window gives the board more room across than the column does, so it may come
    // nearer there.
    const float nearest = left_ < kLeft ? kLandscapeNearest : 0.8f;
    float lo = nearest * glm::dot(centre - rest_, forward), hi = 120.0f;
    if (lo < 4.0f || lo >= hi) lo = 4.0f;
    for (int i = 0; i < 24; ++i) {
        float mid = (lo + hi) / 2;
        (place(mid) ? hi : lo) = mid;
    }
    place(hi);  // at the nearest allowed distance when even that fits
    return t.position();
}

void BoardFraming::Update() {
    auto& animals = AnimalMgr::Instance();
    bool board = LevelMgr::Instance().sceneType == SceneType::Level && animals.Rows() > 0;
    auto rest = [&] {
        if (framed_) {
            transform().SetPosition(rest_);
            transform().SetLocalEulerAngles(restAngles_);
        }
        framed_ = false;
        key_ = -1;
    };
    if (!board) return rest();
    // Framed again when the board, its size or the window changes (not while it plays): the key is
    // looked at before the board's points are gathered, so a step of play reads no positions here.
    glm::vec2 screen = engine::Camera::ScreenSize();
    bool guide = WindowMgr::Instance().IsOpen("GuideWindow");
    const bool landscape = screen.x > screen.y;
    landscape_ = landscape;
    long key = (guide ? 1 : 0) + LevelMgr::Instance().Level() * 1000003L + animals.Rows() * 1009L + animals.Columns() * 17L +
               static_cast<long>(screen.x) * 7919L + static_cast<long>(screen.y);
    if (framed_ && key == key_) return;
    // The points go into a kept list: framing allocates nothing for them after the first board.
    std::vector<glm::vec3>& points = points_;
    BoardPoints(points);
    if (points.empty()) return rest();
    key_ = key;
    framed_ = true;
    if (landscape) {
        const glm::vec2 shown = engine::UiHit::CanvasSize(screen);
        left_ = kLandscapeLeft;
        right_ = shown.x / 2 - kLandscapeRightMargin;
        bottom_ = -shown.y / 2 + kLandscapeMargin;
        top_ = shown.y / 2 - kLandscapeMargin;  // a guide's panel stands at the bottom, over the board's front
    } else {
        left_ = kLeft;
        right_ = kRight;
        bottom_ = kBottom;
        top_ = guide ? kTopUnderGuide : kTop;
    }
    transform().SetLocalEulerAngles(restAngles_ + glm::vec3(0, landscape ? kLandscapeTurn : 0.0f, 0));
    Frame(points);
}
