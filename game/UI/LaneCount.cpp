#include "UI/LaneCount.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Battle/FoodMgr.h"
#include "Battle/FoodView.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Text.h"
#include "engine/UI.h"

engine::GameObject* LaneCount::Badge(size_t index) {
    while (badges_.size() <= index) badges_.emplace_back();
    if (engine::GameObject* o = badges_[index].get()) return o;
    auto& world = engine::Engine::Get().world();
    engine::GameObject* o = world.CreateObject("LaneCount", &gameObject());
    o->AddComponent<engine::RectTransform>()->size = {kBadgeWidth, kBadgeHeight};
    auto* bg = o->AddComponent<engine::Image>();
    bg->sprite = "Panel";
    bg->atlas = "UI";
    bg->color = {0.15f, 0.15f, 0.2f, 0.85f};
    bg->raycastTarget = false;
    engine::GameObject* label = world.CreateObject("Text", o);
    label->AddComponent<engine::RectTransform>()->size = {kBadgeWidth, kBadgeHeight};
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 28;
    badges_[index] = o;
    return o;
}

namespace {
void SetDrawn(engine::GameObject& o, bool drawn) {
    o.ForEachComponent<engine::MeshRenderer>([&](engine::MeshRenderer* m) { m->enabled = drawn; });
    for (size_t i = 0; i < o.ChildCount(); ++i) SetDrawn(*o.Child(i), drawn);
}
bool AnyDrawn(const engine::GameObject& o) {
    bool any = false;
    o.ForEachComponent<engine::MeshRenderer>([&](engine::MeshRenderer* m) { any = any || m->enabled; });
    for (size_t i = 0; i < o.ChildCount() && !any; ++i) any = AnyDrawn(*o.Child(i));
    return any;
}
}  // namespace

bool LaneCount::Drawn(const engine::GameObject& item) { return AnyDrawn(item); }

namespace {
// Adds a value's bits to a running hash (FNV-1a over 32-bit words).
template <typename T>
void Mix(uint64_t& h, const T& v) {
    uint32_t words[(sizeof(T) + 3) / 4] = {};
    std::memcpy(words, &v, sizeof(T));
    for (uint32_t w : words) h = (h ^ w) * 1099511628211ull;
}
bool ById(const engine::Handle<engine::GameObject>& a, const engine::Handle<engine::GameObject>& b) {
    return a.id() < b.id();
}
// Whether a list sorted by id holds that very object (not an earlier one made at the same place).
bool Holds(const std::vector<engine::Handle<engine::GameObject>>& sorted, const engine::Handle<engine::GameObject>& h) {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), h, ById);
    for (; it != sorted.end() && it->id() == h.id(); ++it)
        if (*it == h) return true;
    return false;
}
}  // namespace

void LaneCount::Lay(const std::vector<Shown>& shown) {
    // The room each badge of the bottom row has: the distance to its nearest neighbour, less a gap.
    std::vector<size_t>& order = order_;  // kept from frame to frame: a step allocates nothing
    order.resize(shown.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_partition(order.begin(), order.end(), [&](size_t i) { return !shown[i].atEdge; });
    const size_t rowCount = static_cast<size_t>(std::count_if(shown.begin(), shown.end(), [](const Shown& s) { return !s.atEdge; }));
    std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(rowCount),
              [&](size_t a, size_t b) { return shown[a].x < shown[b].x; });
    float room = kBadgeWidth;
    for (size_t k = 1; k < rowCount; ++k) room = std::min(room, shown[order[k]].x - shown[order[k - 1]].x - kGap);
    const bool stagger = room < kNarrowest;
    const float width = stagger ? std::min(kBadgeWidth, 2 * room + kGap) : room;
    for (size_t k = 0; k < order.size(); ++k) {
        const Shown& s = shown[order[k]];
        const int count = s.count;
        engine::GameObject* badge = Badge(k);
        const bool inRow = k < rowCount;
        const float y = inRow ? kBadgeY + (stagger && k % 2 == 1 ? kBadgeHeight + kGap : 0.0f) : s.y;
        badge->transform().SetLocalPosition({s.x, y, 0});
        const float w = inRow ? std::max(kNarrowest, width) : kBadgeWidth;
        for (engine::GameObject* part : {badge, badge->Find("Text")})
            if (auto* rect = part ? part->GetComponent<engine::RectTransform>() : nullptr; rect && rect->size.x != w)
                rect->size.x = w;
        if (auto* text = badge->Find("Text")->GetComponent<engine::Text>()) {
            std::string want = "+" + std::to_string(count);
            if (text->text != want) text->text = want;
            text->fontSize = w < kBadgeWidth ? 24 : 28;
        }
        if (!badge->activeSelf()) badge->SetActive(true);
    }
}

void LaneCount::Update() {
    engine::Camera* camera = engine::Camera::Main();
    const glm::vec2 screen = engine::Camera::ScreenSize();
    const glm::mat4 viewProjection = camera ? camera->ProjectionMatrix() * camera->ViewMatrix() : glm::mat4(1.0f);
    // What the counts are made of: the view, the window, and each lane's place and items. They change
    // only while food moves, so a step of play with the lanes at rest costs one pass over the items.
    uint64_t key = 14695981039346656037ull;
    Mix(key, camera != nullptr);
    Mix(key, screen);
    Mix(key, viewProjection);
    // A lane's items share a parent: its place in the world is worked out once, not per item.
    engine::Transform* lastParent = nullptr;
    glm::mat4 parentToWorld(1.0f);
    for (auto& [lane, items] : FoodMgr::Instance().foodDic) {
        Mix(key, items.size());
        for (FoodView* item : items) {
            if (!item || !item->Trans) continue;
            engine::Transform* p = item->Trans->parent();
            if (p && p != lastParent) {
                lastParent = p;
                parentToWorld = p->LocalToWorld();
                Mix(key, parentToWorld);
            }
            Mix(key, item);
            Mix(key, item->Trans->localPosition());
        }
    }
    if (key == key_) return;
    key_ = key;

    hidden_.clear();
    undrawnNext_.clear();
    const float bottom = -engine::UiHit::CanvasSize(screen).y / 2;
    const float right = engine::UiHit::CanvasSize(screen).x / 2;
    std::vector<Shown>& shown = shown_;
    shown.clear();
    if (camera) {
        lastParent = nullptr;
        auto worldOf = [&](engine::Transform& t) {
            engine::Transform* p = t.parent();
            if (!p) return t.localPosition();
            if (p != lastParent) {
                lastParent = p;
                parentToWorld = p->LocalToWorld();
            }
            return glm::vec3(parentToWorld * glm::vec4(t.localPosition(), 1.0f));
        };
        for (auto& [lane, items] : FoodMgr::Instance().foodDic) {
            int count = 0;
            float x = 0, y = kBadgeY;
            bool atEdge = false;
            for (FoodView* item : items) {
                if (!item || !item->Trans) continue;
                glm::vec2 c = engine::UiHit::ScreenToCanvas(
                    engine::Camera::ScreenPointOf(viewProjection, worldOf(*item->Trans)));
                // Under the bar, off the bottom of the window, or (lanes running across a landscape
                // window) off its right edge, less the badge's room.
                const bool offRight = c.x > right - kBadgeRoom;
                if (c.y < kHiddenBelow || c.y < bottom || offRight) {
                    if (count == 0) {
                        x = offRight && c.y >= kHiddenBelow ? right - kBadgeRoom / 2 : c.x;
                        atEdge = offRight && c.y >= kHiddenBelow;
                        y = atEdge ? c.y : kBadgeY;
                    }
                    ++count;
                    if (engine::GameObject* g = item->go.get()) undrawnNext_.emplace_back(g);
                }
            }
            hidden_.push_back(count);
            if (count > 0) shown.push_back({x, y, count, atEdge});
        }
    }
    Lay(shown);
    // Only the items that went under the bar or came out of it change: the first are no longer drawn,
    // the second (moved up, flying to an animal, back in the pool) are drawn again.
    std::sort(undrawnNext_.begin(), undrawnNext_.end(), ById);
    for (auto& h : undrawnNext_)
        if (!Holds(undrawn_, h))
            if (engine::GameObject* g = h.get()) SetDrawn(*g, false);
    for (auto& h : undrawn_)
        if (engine::GameObject* g = h.get(); g && !Holds(undrawnNext_, h)) SetDrawn(*g, true);
    undrawn_.swap(undrawnNext_);
    for (size_t i = shown.size(); i < badges_.size(); ++i)
        if (engine::GameObject* o = badges_[i].get(); o && o->activeSelf()) o->SetActive(false);
}
