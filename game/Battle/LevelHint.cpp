/*
 * Looks for a winning tap on a copy of the resting board and hangs a pointing hand on the animal
 * to be tapped. Show runs Find on the current position, turns the cell into a view and passes it
 * to Mark, which listens for events that make the hint stale. Those handlers end in Clear, which
 * undoes everything Mark set up.
 */
#include "Battle/LevelHint.h"

#include <string>

#include "Battle/AnimalMgr.h"
#include "Battle/AnimalView.h"
#include "Battle/BoardModel.h"
#include "Battle/HintHand.h"
#include "Battle/PuzzleSolver.h"
#include "Frame/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

LevelHint::Result LevelHint::Find(const PuzzleModel& position, size_t maxPositions) {
    // One solver serves all the taps, so what it learns after one can answer for the next.
    PuzzleSolver solver(maxPositions);
    bool unknown = false;
    for (int cell : PuzzleSolver::OrderedMoves(position)) {
        PuzzleModel child = position;
        child.Tap(cell);
        auto wins = solver.Wins(child);
        if (wins && *wins) return {Kind::Move, cell};
        // An empty answer means the solver gave up; a later tap may still win, so the loop goes
        // on.
        if (!wins) unknown = true;
    }
    return {unknown ? Kind::TooDeep : Kind::NoWin, -1};
}

LevelHint::Result LevelHint::Show() {
    // The handle yields null once the animal is gone, so a stale mark does not block a new hint.
    if (marked_.get()) return {Kind::Shown, -1};
    auto position = boardmodel::Now();
    if (!position) return {Kind::Busy, -1};
    Result r = Find(*position);
    if (r.kind == Kind::NoWin) engine::Log::Info("LevelHint: no tap wins the level from here");
    if (r.kind == Kind::TooDeep) engine::Log::Info("LevelHint: the search gave up before it found a winning tap");
    if (r.kind != Kind::Move) return r;

    // With 7 columns, cell 17 is column 3, row 2.
    const int col = r.cell % position->Columns(), row = r.cell / position->Columns();
    AnimalView* view = AnimalMgr::Instance().At(col, row);
    engine::Transform* tr = view ? view->Trans.get() : nullptr;
    if (!tr) return {Kind::Busy, -1};
    engine::Log::Info("LevelHint: the animal of (" + std::to_string(col) + ", " + std::to_string(row) +
                      ") still wins the level");
    Mark(*view);
    return r;
}

void LevelHint::Mark(AnimalView& view) {
    Clear();
    engine::Transform* tr = view.Trans.get();
    if (!tr) return;
    // Set even if the pool gives no icon: the hint then counts as shown without a marker.
    marked_ = &view;
    if (engine::GameObject* icon = ObjectPool::Instance().Get("Car", "HintIcon", tr, false)) {
        icon->transform().SetParent(tr, false);
        icon->transform().SetLocalPosition(glm::vec3(0.0f));
        icon->transform().SetLocalScale(glm::vec3(1.0f));
        icon->transform().SetLocalEulerAngles(glm::vec3(0.0f));
        auto* hand = icon->GetComponent<HintHand>();
        // A pooled icon may already carry the component from an earlier hint, so it is added just
        // once.
        if (!hand) hand = icon->AddComponent<HintHand>();
        icon->SetActive(true);
        hand->PointAt(*tr);
        marker_ = icon;
    }
    clickSub_ = Send::Listen(SendType::ClickAnimal, this, &LevelHint::OnClickAnimal);
    propSub_ = Send::Listen(SendType::OnPropStart, this, &LevelHint::OnBoardChange);
    magnetSub_ = Send::Listen(SendType::SetMagnetMan, this, &LevelHint::OnBoardChange);
    magnetMoveSub_ = Send::Listen(SendType::SetMagnetMove, this, &LevelHint::OnBoardChange);
    recoverSub_ = Send::Listen(SendType::SetRecover, this, &LevelHint::OnBoardChange);
}

void LevelHint::Clear() {
    if (auto* icon = marker_.get()) {
        // The glow hangs under the animal, not the icon, so recycling the icon alone would leave
        // it lit.
        if (auto* hand = icon->GetComponent<HintHand>()) hand->Release();
        ObjectPool::Instance().Recycle(icon, true);
    }
    marker_.reset();
    marked_.reset();
    clickSub_.Reset();
    propSub_.Reset();
    magnetSub_.Reset();
    magnetMoveSub_.Reset();
    recoverSub_.Reset();
}

int LevelHint::MarkedColumn() const {
    AnimalView* v = marked_.get();
    return v ? v->index : -1;
}

int LevelHint::MarkedRow() const {
    AnimalView* v = marked_.get();
    return v ? v->indexZ : -1;
}

void LevelHint::OnClickAnimal(const Payload& objs) {
    // The animal manager heard the tap first: when the tapped animal has gone, the board is another
    // one. A tap on an animal that cannot go changes nothing and the hint stays.
    auto* const* tr = ArgPtr<engine::Transform*>(objs, 0, "LevelHint.OnClickAnimal");
    if (!tr) return;
    // Any car that leaves ends the hint, not just the marked one, since the winning tap was worked
    // out for the board before it left.
    for (auto* v : AnimalMgr::Instance().animalList)
        if (v->Trans == *tr && v->carType == CarType::Car && !v->IsRestOrCanMove()) {
            Clear();
            return;
        }
}
