/*
 * Joins a building's scene object to its counter, its bubble and its animals. The constructor
 * gathers the children, each of them optional; SetData then creates the model and connects the
 * bubble, and before that the counter calls do nothing. Update drives both the visits and the
 * animals, and a click on the bubble comes back through clickAction. The animals and the proxy
 * hold callbacks with this view's address, so it must not be moved.
 */
#include "Park/ParkItemView.h"

#include "Battle/ToolMgr.h"
#include "Park/CameraMgr.h"
#include "Park/WorldCanvas.h"
#include "engine/Engine.h"
#include "Park/ParkRandom.h"

ParkItemView::ParkItemView(engine::GameObject* o) : go_(o) {
    if (!o) return;
    if (auto* fill = o->Find("FillCircleUI")) {
        auto* proxy = fill->GetComponent<ProgressProxy>();
        if (proxy) {
            // Bind finds its children by paths that start at "Canvas" under this object, so it
            // must run before MoveTo hands the canvas to the UI layer.
            proxy->Bind();
            progressProxy = proxy;
        }
        // The bubble is drawn with the park's UI, named after its building.
        if (auto* canvas = fill->Find("Canvas"))
            if (auto* wc = canvas->GetComponent<WorldCanvas>()) wc->MoveTo(CameraMgr::Instance().WorldUiLayer(), o->name());
    }
    if (auto* area = o->Find("WalkArea")) walkArea = area->GetComponent<ParkWalkArea>();
    if (auto* root = o->Find("animalRoot")) {
        animalRoot = root;
        for (auto* t : ToolMgr::FindAllFirstChild(root)) {
            auto animal = std::make_unique<ParkAnimalView>(&t->gameObject(), walkArea);
            animal->WalkAction = [this](ParkAnimalView& a) { AnimalWalk(a); };
            parkAnimals.push_back(std::move(animal));
        }
    }
    if (auto* points = o->Find("WalkPoint"))
        for (auto* t : ToolMgr::FindAllFirstChild(points)) walkPoints.push_back(std::make_unique<WalkPoint>(&t->gameObject()));
}

void ParkItemView::SetData(int index) {
    index_ = index;
    info_ = std::make_unique<ParkItemInfo>(index);
    if (auto* p = progressProxy.get()) {
        p->SetIncome(info_->GetIncome());
        // The saved progress is set at once, without the fill animation.
        p->Progress(true, info_->GetProgress());
        p->clickAction = [this] { OnClickAction(); };
    }
}

// The callback points into this view, while the proxy belongs to the scene and may live longer;
// clear it before the view goes away.
void ParkItemView::ClearData() {
    if (auto* p = progressProxy.get()) p->clickAction = nullptr;
}

bool ParkItemView::Active() const {
    auto* o = go_.get();
    return o && o->activeSelf();
}

void ParkItemView::RefreshView(bool isShow) {
    if (auto* o = go_.get(); o && o->activeSelf() != isShow) o->SetActive(isShow);
}

void ParkItemView::UnlockItem() {
    auto* o = go_.get();
    if (!o) return;
    o->SetActive(true);
    auto& tweens = engine::Engine::Get().tweens();
    // The callback runs 0.15 s later, when the building may be gone, so it holds a handle and
    // checks it instead of keeping the raw pointer.
    engine::Handle<engine::GameObject> ref(o);
    engine::TweenOptions grow;
    grow.onComplete = [ref] {
        if (auto* b = ref.get()) engine::Engine::Get().tweens().Scale(b, {1, 1, 1}, 0.15);
    };
    tweens.Scale(o, {1.2f, 1, 1.2f}, 0.15, std::move(grow));
}

void ParkItemView::AddProgress() {
    if (!info_) return;
    info_->AddCount();
    if (auto* p = progressProxy.get()) p->Progress(false, info_->GetProgress());
}

void ParkItemView::OnClickAction() {
    if (!info_) return;
    info_->ClearCount();
    // A count of 0 hides the bubble at once, before the fill has run back, so the same reward
    // can't be collected again during the animation.
    if (auto* p = progressProxy.get()) p->Progress(false, info_->GetProgress());
}

void ParkItemView::AnimalWalk(ParkAnimalView& animal) { animal.Walk(GetWalkPoint(), BusyFor(&animal)); }

// The asking animal still holds its last point, so it is never sent to where it already rests.
// With three points and two claimed, free has one entry and Range(0, 1) gives index 0.
WalkPoint* ParkItemView::GetWalkPoint() {
    std::vector<WalkPoint*> free;
    for (auto& p : walkPoints)
        if (!p->isUse()) free.push_back(p.get());
    if (free.empty()) return nullptr;
    return free[static_cast<size_t>(ParkRandom::Range(0, static_cast<int>(free.size())))];
}

// The next call overwrites the returned list, so use it before asking for another animal's.
const std::vector<glm::ivec2>& ParkItemView::BusyFor(const ParkAnimalView* self) {
    // One list kept for the building, so a frame of walking allocates nothing.
    busy_.clear();
    for (auto& a : parkAnimals)
        if (a.get() != self) busy_.push_back(a->meshAgent.Cell());
    return busy_;
}

void ParkItemView::Update(float dt) {
    // A hidden building neither gains visits nor moves its animals.
    if (!Active()) return;
    curTime += dt;
    if (curTime >= intervalTime) {
        // Resetting to 0 drops any excess: a single frame of 7 s still adds one visit, not two.
        curTime = 0;
        AddProgress();
    }
    static const std::vector<glm::ivec2> kNobody;
    // Resting animals need no list here; if one sets off, AnimalWalk builds it. Cells are read
    // afresh for each walker, so it sees the moves made earlier in this loop.
    for (auto& a : parkAnimals) a->Update(dt, a->meshAgent.isStopped() ? kNobody : BusyFor(a.get()));
}
