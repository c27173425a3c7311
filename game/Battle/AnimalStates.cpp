#include "Battle/AnimalStates.h"

#include <algorithm>
#include <cmath>

#include "Battle/AnimalView.h"
#include "Battle/EMath.h"
#include "Battle/LevelViewMgr.h"
#include "Battle/ToolMgr.h"
#include "Frame/ObjectPool.h"
#include "Frame/Send.h"
#include "engine/Engine.h"

namespace {

// Gives a state class its AnimalState value; Family is AnimalStateBase or a family such as AnimalWalk.
template <AnimalState Value, typename Family = AnimalStateBase>
class StateOf : public Family {
public:
    AnimalState Id() const final { return Value; }
};

// Stands in its cell without a way out.
class ParkState : public StateOf<AnimalState::Park> {
public:
    void Enter(AnimalView& v, const AnimalStateBase&) override { v.curPathPriority = PathPriority::None; }
};

// Stands in its cell with a path out. A grey animal shows itself the first time it gets here.
class CanMoveState : public StateOf<AnimalState::CanMove> {
public:
    void Enter(AnimalView& v, const AnimalStateBase&) override {
        engine::GameObject* grey = v.greyCarGO.get();
        if (!grey) return;
        ObjectPool::Instance().Recycle(grey, true);
        v.greyCarGO.reset();
        if (auto* g = v.go.get()) {
            g->SetActive(true);
            v.Trans->SetEulerAngles({0, 180, 0});
            ToolMgr::LocalActiveAnim(v.Trans.get(), glm::vec3(1.0f), 0.1f, nullptr, 1.2f);
        }
    }
};

// The walking family: follows the view's path point by point at the view's speed. The path stays the
// view's (the path store hands it in and may cut it meanwhile); the walk holds its place on it.
class AnimalWalk : public AnimalStateBase {
public:
    void Update(AnimalView& v) override {
        engine::Transform& tr = *v.Trans.get();
        glm::vec3 pos = tr.position();
        if (glm::length(pos - targetPos_) > v.offset) {
            float step = v.moveSpeed * static_cast<float>(engine::Engine::Get().clock().DeltaTime());
            glm::vec3 d = targetPos_ - pos;
            float len = glm::length(d);
            tr.SetPosition(len <= step ? targetPos_ : pos + d / len * step);
            return;
        }
        Reached(v, tr);
    }

protected:
    // Within reach of the point walked to. Walking forward it heads for the next point without
    // stopping on this one, and at the last point its path ends.
    virtual void Reached(AnimalView& v, engine::Transform&) {
        int last = static_cast<int>(v.moveList->size()) - 1;
        if (targetIndex_ >= last) {
            PathEnd(v);
            return;
        }
        glm::vec3 previous = targetPos_;
        ++targetIndex_;
        targetPos_ = (*v.moveList)[static_cast<size_t>(targetIndex_)];
        v.SetLook(previous, targetPos_);
    }
    virtual void PathEnd(AnimalView&) {}
    void WalkFrom(int index, const glm::vec3& target) {
        targetIndex_ = index;
        targetPos_ = target;
    }
    int targetIndex_ = 0;
    glm::vec3 targetPos_{0.0f};
};

// The family of states away from its cell: the cell stays open behind it, and how it left (by the
// spring or on foot) goes with it from state to state.
template <typename Family = AnimalStateBase>
class Away : public Family {
public:
    bool LeftCell() const override { return true; }
    bool LeftBySpring() const override { return bySpring_; }
    void Follow(const AnimalStateBase& from) override { bySpring_ = from.LeftBySpring(); }

private:
    bool bySpring_ = false;
};

// Walks to its waiting slot, leaving its cell open behind it (a tap, or the magnet booster below).
template <AnimalState Value>
class MoveTo : public StateOf<Value, Away<AnimalWalk>> {
public:
    void Enter(AnimalView& v, const AnimalStateBase&) override {
        engine::Transform* tr = v.Trans.get();
        if (v.anim) v.anim->SetTrigger("Walk");
        if (v.runSmokeFx) v.runSmokeFx->Play();
        if (v.boxCol) v.boxCol->SetEnabled(false);
        if (v.blockInfo) v.blockInfo->isOnAim = true;
        v.RemoveCloseNeighbors();
        PointList& path = *v.moveList;
        int start = 1;  // a portal starts at its path's second point
        if (v.carType != CarType::Portal) {
            path.insert(path.begin(), tr->position());
            start = 0;
        }
        this->WalkFrom(start, path[static_cast<size_t>(std::min<int>(start, static_cast<int>(path.size()) - 1))]);
        v.SetLook(tr->position(), this->targetPos_);
        if (AnimalBoard* board = v.board()) board->OnAnimalOut(v.index, &v, *v.moveList);
        if (v.foodTipGo) v.foodTipGo->SetActive(false);
    }

protected:
    void PathEnd(AnimalView& v) override { v.ChangeAnimalState(AnimalState::Arrive); }
};

// Sent to its slot by the magnet booster: it walks there as a tapped animal does, and its arrival
// asks the queue for food of its colour from anywhere in the lanes instead of the lane fronts.
using MoveState = MoveTo<AnimalState::Move>;

class MagnetMoveState : public MoveTo<AnimalState::MagnetMove> {
public:
    bool SentByMagnet() const override { return true; }
};

// Stands in its waiting slot and eats; the badge counts what it has eaten.
class ArriveState : public StateOf<AnimalState::Arrive, Away<>> {
public:
    void Enter(AnimalView& v, const AnimalStateBase& from) override {
        engine::Transform* tr = v.Trans.get();
        if (v.anim) v.anim->SetTrigger("Idle");
        if (v.runSmokeFx) v.runSmokeFx->Stop();
        if (v.numGo) v.numGo->SetActive(true);
        v.ShowPips(0);
        ToolMgr::Spring(tr, glm::vec3(1.0f));
        tr->SetEulerAngles({0, 180, 0});
        if (from.SentByMagnet()) {
            Send::SendMsg(SendType::SetMagnetMan, &v);
        } else {
            if (v.blockInfo) v.blockInfo->carArrive = true;
            // The flag: it came by a booster's flight, so what it eats cannot be given back.
            Send::SendMsg(SendType::OnAnimalArrive, &v, v.isBalloon());
        }
    }
    // Whichever way it leaves, it leaves the slot: the badge goes and the slot is free again.
    void Exit(AnimalView& v) override {
        if (v.numGo) v.numGo->SetActive(false);
        v.FreeSlot();
    }
};

// Not entered by any change today.
using WaitState = StateOf<AnimalState::Wait>;

// Full: walks off the board along the board's road out and is gone at its end. An empty layout cell
// is put here at once, without its object, so it only counts as open.
class OutState : public StateOf<AnimalState::Out, Away<AnimalWalk>> {
public:
    void Enter(AnimalView& v, const AnimalStateBase&) override {
        engine::Transform* tr = v.Trans.get();
        if (v.anim) v.anim->SetTrigger("Walk");
        if (v.runSmokeFx) v.runSmokeFx->Play();
        // The view's own list, unless a walk still shares it.
        if (!v.outPath || v.outPath.use_count() > 1) v.outPath = std::make_shared<PointList>();
        PointList& out = *v.outPath;
        out.clear();
        if (auto* road = LevelViewMgr::Instance().GetOutPosList()) out.assign(road->begin(), road->end());
        if (!out.empty()) out[0] = glm::vec3(tr->position().x, out[0].y, out[0].z);
        v.moveList = v.outPath;
        WalkFrom(0, v.moveList->empty() ? tr->position() : (*v.moveList)[0]);
        v.SetLook(tr->position(), targetPos_);
    }

protected:
    void PathEnd(AnimalView& v) override {
        v.ClearData();
        if (AnimalBoard* board = v.board()) board->OnAnimalFinish(&v);
    }
};

// Carried to its slot by the spring booster: it leaves its cell at once (the cell is offered to its
// neighbours as it goes), somersaults once and flies an arc to the slot, where it arrives as a walker
// would. The slot is already its own (AnimalView::SetAnimalSpringFly).
class FlyState : public StateOf<AnimalState::Fly> {
public:
    static constexpr float kFlyTime = 0.75f;   // the flight and the somersault
    static constexpr float kArcHeight = 2.5f;  // above the straight line, at the middle
    static constexpr float kLandY = 0.6f;      // the height it lands at in the slot

    bool LeftCell() const override { return true; }
    bool LeftBySpring() const override { return true; }

    void Enter(AnimalView& v, const AnimalStateBase& from) override {
        engine::Transform* tr = v.Trans.get();
        auto& tweens = engine::Engine::Get().tweens();
        tweens.Kill(v.lookTW);
        if (v.boxCol) v.boxCol->SetEnabled(false);
        if (v.foodTipGo) v.foodTipGo->SetActive(false);
        start_ = tr->position();
        glm::vec3 slot = LevelViewMgr::Instance().GetBlockPos(v.blockInfo.get());
        end_ = {slot.x, kLandY, slot.z};
        elapsed_ = 0.0f;
        // Its way out, if it had one, goes to the neighbours through its cell; a buried animal offers
        // nothing now, and the first leaver next to the open cell spreads its own way through it.
        PointList offer;
        if (from.Id() == AnimalState::CanMove && !v.moveList->empty()) {
            offer.push_back(start_);
            offer.insert(offer.end(), v.moveList->begin(), v.moveList->end());
        }
        if (AnimalBoard* board = v.board()) board->OnAnimalOut(v.index, &v, offer);
    }

    void Update(AnimalView& v) override {
        engine::Transform& tr = *v.Trans.get();
        elapsed_ += static_cast<float>(engine::Engine::Get().clock().DeltaTime());
        const float u = std::min(elapsed_ / kFlyTime, 1.0f);
        const float t = engine::Evaluate(engine::Ease::OutQuad, u);
        tr.SetPosition(EMath::Parabola(start_, end_, kArcHeight, t));
        // The somersault: one turn about x from the way it stands in its cell, facing the slots.
        tr.SetEulerAngles({360.0f * t, 180.0f, 0.0f});
        if (u >= 1.0f) v.ChangeAnimalState(AnimalState::Arrive);
    }

private:
    glm::vec3 start_{0.0f}, end_{0.0f};
    float elapsed_ = 0.0f;
};

// Walks back along its path to its cell (the undo booster), reclaiming the cell on the way; it is
// put onto every point, and at home it takes a stored path or parks.
class BackMoveState : public StateOf<AnimalState::BackMove, AnimalWalk> {
public:
    void Enter(AnimalView& v, const AnimalStateBase&) override {
        engine::Transform* tr = v.Trans.get();
        // The pops and pulses of its meal end here: it goes home at its own size.
        engine::Engine::Get().tweens().KillTarget(&tr->gameObject());
        AnimalBoard* board = v.board();
        if (board) board->OnAnimalBack(&v, v.index, v.indexZ);
        if (v.moveList->size() < 2) {
            // No path walked to come back along: it is put home at once and settles next frame.
            if (board) board->SetProtalAnimalHide(&v, v.index, v.indexZ);
            tr->SetPosition(v.startPos());
            tr->SetEulerAngles({0, 180, 0});
            WalkFrom(0, v.startPos());
        } else {
            WalkFrom(static_cast<int>(v.moveList->size()) - 1, v.moveList->back());
        }
        v.preManCount = v.manCount = 0;
        v.manOffsetList.clear();
        v.ShowPips(0);
        tr->SetLocalScale(glm::vec3(1.0f));
    }

protected:
    void Reached(AnimalView& v, engine::Transform& tr) override {
        tr.SetPosition(targetPos_);
        if (targetIndex_ > 0) {
            --targetIndex_;
            targetPos_ = (*v.moveList)[static_cast<size_t>(targetIndex_)];
            if (AnimalBoard* board = v.board(); board && targetIndex_ == 1)
                board->SetProtalAnimalHide(&v, v.index, v.indexZ);
            v.SetLook(tr.position(), targetPos_);
            return;  // home is reached only once it has walked to point 0 as well
        }
        if (!v.moveList->empty()) v.moveList->erase(v.moveList->begin());
        v.BackCanMoveCheck();
        auto& tweens = engine::Engine::Get().tweens();
        tweens.Kill(v.lookTW);
        engine::TweenOptions o;
        v.lookTW = tweens.Rotate(&tr.gameObject(), {0, 180, 0}, v.lookTime, o);
        if (v.boxCol) v.boxCol->SetEnabled(true);
    }
};

template <typename T>
std::unique_ptr<AnimalStateBase> Make() {
    return std::make_unique<T>();
}

}  // namespace

const std::vector<AnimalStateRow>& AnimalStateTable() {
    using S = AnimalState;
    static const std::vector<AnimalStateRow> rows = {
        // A parked or ready animal goes Out at once only when its layout cell is empty: the board
        // opens such a cell as it is built.
        {S::Park, Make<ParkState>, {S::CanMove, S::Fly, S::Out}},
        {S::CanMove, Make<CanMoveState>, {S::Park, S::Move, S::Fly, S::Out, S::MagnetMove}},
        {S::Move, Make<MoveState>, {S::Arrive}},
        {S::Arrive, Make<ArriveState>, {S::Out, S::BackMove}},
        {S::Wait, Make<WaitState>, {}},
        {S::Out, Make<OutState>, {}},
        {S::Fly, Make<FlyState>, {S::Arrive}},
        {S::BackMove, Make<BackMoveState>, {S::CanMove, S::Park}},
        {S::MagnetMove, Make<MagnetMoveState>, {S::Arrive}},
    };
    return rows;
}

const AnimalStateRow* FindAnimalStateRow(AnimalState state) {
    for (const AnimalStateRow& row : AnimalStateTable())
        if (row.state == state) return &row;
    return nullptr;
}

bool AnimalStateMayChange(AnimalState from, AnimalState to) {
    const AnimalStateRow* row = FindAnimalStateRow(from);
    return row && FindAnimalStateRow(to) && std::find(row->next.begin(), row->next.end(), to) != row->next.end();
}
