// The guides' demonstrations show what they teach: the first level's is the board it opens over,
// the portal's has a portal in front of the animals it lets out, the spring's has a spring.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Battle/AnimalMgr.h"
#include "Battle/AnimalView.h"
#include "Battle/LevelViewMgr.h"
#include "Boot/PlaySession.h"
#include "Frame/Send.h"
#include "TestSupport.h"
#include "engine/Camera.h"
#include "engine/MeshRenderer.h"

namespace {

void ForTree(engine::GameObject& o, const std::function<void(engine::GameObject&)>& fn) {
    fn(o);
    for (size_t i = 0; i < o.ChildCount(); ++i) ForTree(*o.Child(i), fn);
}

// An animal as a camera sees it: where (viewport, rows from the top) and its body's colour.
struct Seen {
    float row, x;
    glm::vec4 color;
};

std::vector<Seen> InReadingOrder(std::vector<Seen> all) {
    std::sort(all.begin(), all.end(), [](const Seen& a, const Seen& b) {
        const float ra = std::round(a.row * 50), rb = std::round(b.row * 50);  // one row: within 2 % of the height
        return ra != rb ? ra > rb : a.x < b.x;
    });
    return all;
}

std::string Describe(const std::vector<Seen>& seen) {
    std::string s;
    for (auto& a : seen) {
        char b[48];
        std::snprintf(b, sizeof b, "(%.2f %.2f %.2f) ", a.color.r, a.color.g, a.color.b);
        s += b;
    }
    return s;
}

engine::GameObject* Demonstration(GuideAnimType type) {
    Send::SendMsg(SendType::ShowGuideAnim, type);
    return LevelViewMgr::Instance().curWorldView->guideGO.get();
}

TEST(GuideLook, TheFirstLevelsDemonstrationIsTheBoardItOpensOver) {
    auto s = BootFresh(PlayOptions{});
    ASSERT_NE(s, nullptr);
    s->Settle(5);
    engine::Camera* board = engine::Camera::Main();
    ASSERT_NE(board, nullptr);
    std::vector<Seen> onBoard;
    for (AnimalView* a : AnimalMgr::Instance().animalList) {
        engine::GameObject* go = a ? a->go.get() : nullptr;
        engine::GameObject* body = go ? go->Find("Root/Body") : nullptr;
        if (!body) continue;
        glm::vec3 v = board->WorldToViewportPoint(go->transform().position());
        onBoard.push_back({v.y, v.x, body->GetComponent<engine::MeshRenderer>()->color});
    }
    ASSERT_EQ(onBoard.size(), 6u) << "level 1 has six animals";

    engine::GameObject* demo = Demonstration(GuideAnimType::AnimalClick);
    ASSERT_NE(demo, nullptr);
    auto* camera = demo->GetComponentInChildren<engine::Camera>(false);
    ASSERT_NE(camera, nullptr);
    std::vector<Seen> shown;
    // The animals standing on the demonstration's board (in its cells, not in the slots).
    for (size_t i = 0; i < demo->ChildCount(); ++i) {
        engine::GameObject* o = demo->Child(i);
        engine::GameObject* body = o->Find("Body");
        if (!body || !o->activeSelf() || o->transform().localPosition().z < 0) continue;
        glm::vec3 v = camera->WorldToViewportPoint(o->transform().position());
        shown.push_back({v.y, v.x, body->GetComponent<engine::MeshRenderer>()->color});
    }
    const auto a = InReadingOrder(onBoard), b = InReadingOrder(shown);
    ASSERT_EQ(a.size(), b.size()) << "board: " << Describe(a) << "\ndemonstration: " << Describe(b);
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_LT(glm::length(glm::vec3(a[i].color) - glm::vec3(b[i].color)), 0.01f)
            << "animal " << i << "\nboard: " << Describe(a) << "\ndemonstration: " << Describe(b);
}

// The one billboard of the demonstration that shows the given sprite.
const engine::MeshRenderer* Billboard(engine::GameObject& demo, const std::string& sprite, engine::GameObject** owner) {
    const engine::MeshRenderer* found = nullptr;
    ForTree(demo, [&](engine::GameObject& g) {
        g.ForEachComponent<engine::MeshRenderer>([&](const engine::MeshRenderer* m) {
            if (m->shape == engine::MeshShape::Billboard && m->sprite == sprite) {
                found = m;
                *owner = &g;
            }
        });
    });
    return found;
}

TEST(GuideLook, ThePortalsDemonstrationShowsItsPortalInFrontOfTheAnimalsItLetsOut) {
    PlayOptions o;
    o.skipGuides = true;
    auto s = BootFresh(o);
    ASSERT_NE(s, nullptr);
    s->Settle(5);
    engine::GameObject* demo = Demonstration(GuideAnimType::Portal);
    ASSERT_NE(demo, nullptr);
    auto* camera = demo->GetComponentInChildren<engine::Camera>(false);
    ASSERT_NE(camera, nullptr);
    engine::GameObject* gate = nullptr;
    const engine::MeshRenderer* swirl = Billboard(*demo, "Portal", &gate);
    ASSERT_NE(swirl, nullptr) << "the demonstration has a portal";
    const glm::vec3 at = gate->transform().TransformPoint(swirl->offset);
    const glm::vec3 v = camera->WorldToViewportPoint(at);
    EXPECT_TRUE(v.z > 0 && v.x > 0.05f && v.x < 0.95f && v.y > 0.05f && v.y < 0.95f) << "the portal is in the picture";
    // Over the clip, the swirl stands before the front face of every animal in the portal's cell (the
    // camera looks along +z), so the animal coming out never hides it.
    int inCell = 0;
    for (int frame = 0; frame < 5 * 60; frame += 6) {
        s->Step(6);
        for (size_t i = 0; i < demo->ChildCount(); ++i) {
            engine::GameObject* a = demo->Child(i);
            if (!a->activeSelf() || !a->Find("Body")) continue;
            const glm::vec3 p = a->transform().position();
            const glm::vec3 cell = gate->transform().position();
            if (std::abs(p.x - cell.x) > 0.5f || std::abs(p.z - cell.z) > 0.05f) continue;  // standing in the cell
            ++inCell;
            const auto* body = a->Find("Body")->GetComponent<engine::MeshRenderer>();
            const float front = p.z + (body->offset.z - body->size.z / 2) * a->transform().lossyScale().z;
            EXPECT_LT(at.z, front) << a->name() << " at frame " << frame;
        }
    }
    EXPECT_GT(inCell, 0) << "animals come out of the portal's cell";
}

TEST(GuideLook, TheSpringsDemonstrationShowsACoiledSpring) {
    PlayOptions o;
    o.skipGuides = true;
    auto s = BootFresh(o);
    ASSERT_NE(s, nullptr);
    s->Settle(5);
    engine::GameObject* demo = Demonstration(GuideAnimType::Balloon);
    ASSERT_NE(demo, nullptr);
    engine::GameObject* spring = demo->Find("Spring");
    ASSERT_NE(spring, nullptr);
    // A coil: turns stacked one above the other between a base and a pad, and the booster's drawing.
    std::vector<float> turns;
    bool drawing = false;
    spring->ForEachComponent<engine::MeshRenderer>([&](const engine::MeshRenderer* m) {
        if (m->shape == engine::MeshShape::Cylinder) turns.push_back(m->offset.y);
        drawing = drawing || (m->shape == engine::MeshShape::Billboard && m->sprite == "Spring");
    });
    std::sort(turns.begin(), turns.end());
    turns.erase(std::unique(turns.begin(), turns.end()), turns.end());
    EXPECT_GE(turns.size(), 5u) << "a base, three turns or more and a pad";
    EXPECT_TRUE(drawing);
}

}  // namespace
