/*
 * Turns the seconds since a win became certain into positions, sizes and colours for the stars,
 * the confetti and the banner. Update asks WinCertain each frame: while it is false the clock is
 * reset and Hide switches everything off, otherwise start_ is fixed once and since_ is measured
 * from it. Piece and Banner create their objects on first use and keep them in handles, so later
 * frames only switch them and rewrite their properties. Pieces are told apart by index: the cells'
 * stars come first, then the confetti.
 */
#include "UI/WinFlourish.h"

#include <algorithm>
#include <cmath>

#include "Battle/AnimalMgr.h"
#include "Battle/AnimalView.h"
#include "Battle/LevelMgr.h"
#include "Data/LangProxy.h"
#include "UI/UIRootTwoD.h"
#include "UI/WindowMgr.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Text.h"
#include "engine/UI.h"

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kGoldenAngle = 2.39996323f;
constexpr float kGravity = 14.0f;  // world units per second per second
// Party colours, one after the other.
constexpr glm::vec4 kPalette[] = {{1.0f, 0.80f, 0.15f, 1.0f}, {0.98f, 0.38f, 0.55f, 1.0f}, {0.30f, 0.72f, 1.0f, 1.0f},
                                  {0.40f, 0.85f, 0.40f, 1.0f}, {1.0f, 0.55f, 0.15f, 1.0f}, {0.70f, 0.45f, 0.95f, 1.0f},
                                  {1.0f, 1.0f, 1.0f, 1.0f}};
constexpr size_t kColours = std::size(kPalette);
}  // namespace

// A portal with more to send or a car that is not yet Out rules the win out. Without the won flag
// at least one car must be leaving, so an empty list does not count as a win.
bool WinFlourish::WinCertain() {
    if (LevelMgr::Instance().sceneType != SceneType::Level) return false;
    auto& animals = AnimalMgr::Instance();
    if (animals.won) return true;
    bool leaving = false;
    for (const AnimalView* v : animals.animalList) {
        if (v->carType == CarType::Portal && !v->PortalFinishCheck()) return false;
        if (v->carType != CarType::Car) continue;
        if (v->animalState() != AnimalState::Out) return false;
        leaving = true;
    }
    return leaving;
}

// Grows the list up to index and fills the slot when its handle yields no object. The star flag
// picks the name and sprite at creation only.
engine::GameObject* WinFlourish::Piece(size_t index, bool star) {
    while (pieces_.size() <= index) pieces_.emplace_back();
    if (engine::GameObject* o = pieces_[index].get()) return o;
    engine::GameObject* o = engine::Engine::Get().world().CreateObject(star ? "WinStar" : "Confetti", &gameObject());
    auto* m = o->AddComponent<engine::MeshRenderer>();
    m->shape = engine::MeshShape::Billboard;
    m->sprite = star ? "Star" : "Pip";
    m->atlas = "Marks";
    pieces_[index] = o;
    return o;
}

// Returns the text of the banner's Text child, or null while there is no canvas; Update then skips
// the words and asks again next frame.
engine::Text* WinFlourish::Banner() {
    auto find = [](engine::GameObject* o, const char* name) {
        engine::GameObject* c = o ? o->Find(name) : nullptr;
        return c ? c->GetComponent<engine::Text>() : nullptr;
    };
    if (engine::GameObject* o = banner_.get()) return find(o, "Text");
    auto* root = UIRootTwoD::Current();
    if (!root || !root->normalCanvas) return nullptr;
    auto& world = engine::Engine::Get().world();
    engine::GameObject* o = world.CreateObject("WinBanner", &root->normalCanvas->gameObject());
    o->AddComponent<engine::RectTransform>()->size = {680, 110};
    o->transform().SetLocalPosition({0, 180, 0});
    // A soft shadow under the words keeps them readable over the sky and the board alike.
    for (const char* name : {"Shadow", "Text"}) {
        // Shadow is created first, so it is the earlier sibling and is drawn beneath Text.
        engine::GameObject* part = world.CreateObject(name, o);
        part->AddComponent<engine::RectTransform>()->size = {680, 110};
        auto* text = part->AddComponent<engine::Text>();
        text->fontSize = 66;
        const bool shadow = name[0] == 'S';
        text->color = shadow ? glm::vec4(0.25f, 0.12f, 0.0f, 0.55f) : glm::vec4(1.0f, 0.86f, 0.2f, 1.0f);
        if (shadow) part->transform().SetLocalPosition({4, -6, 0});
    }
    banner_ = o;
    return find(o, "Text");
}

void WinFlourish::Hide() {
    for (auto& h : pieces_)
        if (engine::GameObject* o = h.get(); o && o->activeSelf()) o->SetActive(false);
    if (engine::GameObject* o = banner_.get(); o && o->activeSelf()) o->SetActive(false);
    shown_ = 0;
}

void WinFlourish::Update() {
    const double now = engine::Engine::Get().clock().Time();
    if (!WinCertain()) {
        start_ = since_ = -1.0;
        Hide();
        return;
    }
    if (start_ < 0) start_ = now;
    since_ = now - start_;
    const float t = static_cast<float>(since_);
    auto& animals = AnimalMgr::Instance();
    engine::Transform* board = animals.animal.get();
    const int cols = animals.Columns(), rows = animals.Rows();
    // Over once the success window stands (and on a board with no grid there is nothing to pop).
    const bool over = WindowMgr::Instance().IsOpen("SuccessWindow") && since_ > kBannerTime + kBannerFade;
    // start_ is kept here, so since_ goes on growing and the flourish does not start over while
    // the win stands.
    if (!board || cols <= 0 || rows <= 0 || over) {
        Hide();
        return;
    }
    auto world = [&](float col, float row) {
        // A whole coordinate gives the cell itself; a fraction blends x and z towards the diagonal
        // neighbour, so column 2.5 lies halfway between columns 2 and 3. For a star in the last
        // row or column that neighbour is one past the grid, with a weight of zero.
        const glm::vec3 a = animals.CellLocalPos(static_cast<int>(std::floor(col)), static_cast<int>(std::floor(row)));
        const glm::vec3 b = animals.CellLocalPos(static_cast<int>(std::floor(col)) + 1, static_cast<int>(std::floor(row)) + 1);
        const glm::vec3 local = a + (b - a) * glm::vec3(col - std::floor(col), 0.0f, row - std::floor(row));
        return board->TransformPoint(local);
    };
    size_t used = 0;
    shown_ = 0;
    // The wave of stars, one a cell, from the front corner.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            engine::GameObject* o = Piece(used++, true);
            // Diagonals counted from column 0 of the last row start 0.05 s apart. With 6 rows,
            // column 2 of row 3 waits 0.2 s; at 0.425 s its u is 0.5, where the sine peaks and the
            // star has its full size of 1.1.
            const double u = (since_ - kWaveStep * (c + (rows - 1 - r))) / kPopTime;
            const bool on = u > 0 && u < 1;
            if (o->activeSelf() != on) o->SetActive(on);
            if (!on) continue;
            ++shown_;
            const float grow = std::sin(kPi * static_cast<float>(u));
            auto* m = o->GetComponent<engine::MeshRenderer>();
            m->size = glm::vec3(1.1f * grow);
            m->color = kPalette[static_cast<size_t>(c + r) % kColours];
            o->transform().SetPosition(world(static_cast<float>(c), static_cast<float>(r)) +
                                       glm::vec3(0, 0.6f + 0.8f * static_cast<float>(u), 0));
        }
    // The confetti, thrown up from the middle of the board in a spread that turns by the golden angle.
    const glm::vec3 middle = world((cols - 1) * 0.5f, (rows - 1) * 0.5f) + glm::vec3(0, 1.0f, 0);
    const float tc = t - static_cast<float>(kConfettiFrom);
    for (int i = 0; i < kConfetti; ++i) {
        engine::GameObject* o = Piece(used++, i % 3 == 0);
        const bool on = tc > 0 && tc < static_cast<float>(kConfettiTime);
        if (o->activeSelf() != on) o->SetActive(on);
        if (!on) continue;
        ++shown_;
        const float a = kGoldenAngle * static_cast<float>(i);
        // The remainders vary the sideways speed from 2.5 to 6.9 and the upward speed from 8 to
        // 10.4. Piece 7 gets 4.7 and 10.4, so it peaks after 10.4 / 14, about 0.74 s, and then
        // falls.
        const float out = 2.5f + 1.1f * static_cast<float>(i % 5);
        const float up = 8.0f + 0.8f * static_cast<float>(i % 4);
        const glm::vec3 v(std::cos(a) * out, up, std::sin(a) * out);
        auto* m = o->GetComponent<engine::MeshRenderer>();
        glm::vec4 colour = kPalette[static_cast<size_t>(i) % kColours];
        const float left = static_cast<float>(kConfettiTime) - tc;
        // Opaque until the last 0.3 s; with 0.15 s left alpha is 0.5.
        colour.a = std::clamp(left / 0.3f, 0.0f, 1.0f);
        m->color = colour;
        m->size = glm::vec3(i % 3 == 0 ? 0.55f : 0.38f);
        o->transform().SetPosition(middle + v * tc + glm::vec3(0, -0.5f * kGravity * tc * tc, 0));
    }
    // The words, sprung up and held, then faded.
    if (engine::Text* text = Banner()) {
        engine::GameObject& o = *banner_.get();
        engine::GameObject* shadowPart = o.Find("Shadow");
        engine::Text* shadow = shadowPart ? shadowPart->GetComponent<engine::Text>() : nullptr;
        const bool on = since_ < kBannerTime + kBannerFade;
        if (o.activeSelf() != on) o.SetActive(on);
        if (on) {
            ++shown_;
            // start_ was set to now on the first frame, so the difference is exactly zero and the
            // words are set then rather than every frame.
            if (since_ == 0.0) {  // in today's language
                LangProxy::ShowFormat(text, "Level Complete!", {});
                if (shadow) shadow->text = text->text;
            }
            // At 0.125 s the sine is 1 and grow has reached 1, so the banner stands at 1.25 times
            // its size; from 0.25 s on it rests at 1.
            const float spring = t < 0.25f ? 1.0f + 0.25f * std::sin(kPi * t / 0.25f) : 1.0f;
            const float grow = std::min(1.0f, t / 0.12f);
            o.transform().SetLocalScale(glm::vec3(grow * spring));
            const float fade =
                since_ < kBannerTime ? 1.0f : static_cast<float>(1.0 - (since_ - kBannerTime) / kBannerFade);
            text->color.a = fade;
            if (shadow) shadow->color.a = 0.55f * fade;
        }
    }
}
