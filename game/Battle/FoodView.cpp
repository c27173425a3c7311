#include "Battle/FoodView.h"

#include <cmath>

#include "Battle/AnimalView.h"
#include "Battle/ToolMgr.h"
#include "Frame/ObjectPool.h"
#include "engine/Engine.h"

namespace {
engine::TweenManager& Tweens() { return engine::Engine::Get().tweens(); }
}  // namespace

FoodView::FoodView(engine::GameObject* _go, int _indexX, int _indexZ, int _color, FoodQueue* _queue)
    : go(_go), Trans(&_go->transform()), indexX(_indexX), indexZ(_indexZ), color(_color), queue_(_queue) {
    moveList.reserve(kWalkPoints);  // the walk's points are set in play, where nothing is allocated
}

void FoodView::SetData() {
    engine::GameObject* g = go.get();
    if (!g) return;
    g->transform().SetLocalScale(glm::vec3(1.0f));
    speed = moveSpeed;
    g->SetActive(indexZ < 5);
}

void FoodView::RefreshShown() {
    if (auto* g = go.get()) g->SetActive(g->transform().localPosition().z >= maxOffsetZ);
}

void FoodView::StopMotion() {
    Tweens().Kill(moveTW);
    if (auto* g = go.get()) Tweens().KillTarget(g);
    moveList.clear();
    isOnMove = false;
    isRecover = false;
    animalView.reset();
}

void FoodView::ClearData() {
    if (cleared) return;
    cleared = true;
    isRecover = false;
    Tweens().Kill(moveTW);
    if (auto* g = go.get()) ObjectPool::Instance().Recycle(g, true);
    if (queue_) queue_->OnFoodFinish(this);
}

void FoodView::SetFoodMove(AnimalView* _carView) {
    engine::Transform* tr = Trans.get();
    if (!tr || !_carView) return;
    moveList.clear();
    animalView = _carView;
    Tweens().Kill(moveTW);
    isOnMove = true;
    glm::vec3 me = tr->position();
    if (tr->localPosition().z != 0.0f) moveList.emplace_back(me.x, me.y, -10.75f);
    engine::Transform* eaterTr = _carView->Trans.get();
    glm::vec3 a = eaterTr ? eaterTr->position() : me;
    moveList.emplace_back(a.x, a.y, a.z - 1.0f);
    targetIndex_ = 0;
    targetPos = moveList[0];
}

void FoodView::SetFlyMove(AnimalView* _carView) {
    engine::Transform* tr = Trans.get();
    engine::Transform* eaterTr = _carView ? _carView->Trans.get() : nullptr;
    if (!tr || !eaterTr) return;
    moveList.clear();
    animalView = _carView;
    Tweens().Kill(moveTW);
    indexZ = 0;
    isOnMove = true;
    // An item too far down its lane to be shown is shown now and rises from its place in the lane.
    if (engine::GameObject* g = go.get(); g && !g->activeSelf()) g->SetActive(true);
    engine::TweenOptions hop;
    hop.ease = engine::Ease::Linear;
    hop.onComplete = [self = engine::Handle<FoodView>(this), eaterRef = animalView] {
        FoodView* food = self.get();
        if (!food) return;
        food->ClearData();
        if (AnimalView* a = eaterRef.get()) a->SetFoodCount(0);
    };
    moveTW = Tweens().Path(&tr->gameObject(), PathCal(eaterTr->position()), pathTime, hop);
}

void FoodView::FreshIndex(int _indexZ, bool _isRecover) {
    if (_indexZ == indexZ && !_isRecover) return;
    indexZ = _indexZ;
    if (_isRecover) isRecover = true;
    RefreshShown();
    if (indexZ < 0) return;
    if (!(isRecover && isOnMove)) {
        moveList.clear();
        Tweens().Kill(moveTW);
    }
    if (isRecover && !isOnMove) {
        speed = recoverSpeed;
        // Given back, it walks in at the front of its lane first.
        moveList.push_back(queue_ ? queue_->FoodPlace(indexX, 0) : glm::vec3(0.0f));
    }
    glm::vec3 row = queue_ ? queue_->FoodPlace(indexX, indexZ) : glm::vec3(0.0f);
    if (std::find(moveList.begin(), moveList.end(), row) == moveList.end()) moveList.push_back(row);
    targetIndex_ = 0;
    targetPos = moveList[0];
    isOnMove = true;
}

void FoodView::Update() {
    if (!isOnMove || cleared) return;
    engine::Transform* tr = Trans.get();
    if (!tr) return;
    float step = speed * static_cast<float>(engine::Engine::Get().clock().DeltaTime());
    glm::vec3 pos = tr->position();
    glm::vec3 d = targetPos - pos;
    float len = glm::length(d);
    if (len > offset) {
        tr->SetPosition(len <= step ? targetPos : pos + d / len * step);
        RefreshShown();
        return;
    }
    if (targetIndex_ + 1 < moveList.size()) {
        ++targetIndex_;
        targetPos = moveList[targetIndex_];
        // An item given back by the undo walks in without turning.
        if (!isRecover) LookToward(targetPos);
        return;
    }
    isRecover = false;
    isOnMove = false;
    speed = moveSpeed;
    if (AnimalView* eater = animalView.get()) {
        engine::TweenOptions shrink;
        shrink.ease = engine::Ease::InSine;
        Tweens().Scale(&tr->gameObject(), glm::vec3(0.0f), pathTime, shrink);
        engine::Transform* eaterTr = eater->Trans.get();
        glm::vec3 target = eaterTr ? eaterTr->position() : pos;
        LookToward(target);
        engine::TweenOptions hop;
        hop.ease = engine::Ease::Linear;
        // Both ends are looked up again when the hop lands: either may be gone by then.
        hop.onComplete = [self = engine::Handle<FoodView>(this), eaterRef = animalView] {
            FoodView* food = self.get();
            if (!food) return;
            int lane = food->indexX;
            food->ClearData();
            if (AnimalView* a = eaterRef.get()) a->SetFoodCount(lane);
        };
        moveTW = Tweens().Path(&tr->gameObject(), PathCal(target), pathTime, hop);
    } else if (animalView.id() != 0) {
        ClearData();  // its eater left the board before it got there: nothing is fed
    } else {
        if (queue_) queue_->WaitAnimalCheck();
    }
}

void FoodView::LookToward(const glm::vec3& point) {
    engine::Transform* tr = Trans.get();
    if (!tr) return;
    glm::vec3 pos = tr->position();
    float dx = point.x - pos.x, dz = point.z - pos.z;
    if (dx * dx + dz * dz < 1e-8f) return;  // straight above or below: no way to face
    // Facing +z is a turn of 0, facing +x a turn of 90; the parent's own turn is taken off.
    float yaw = glm::degrees(std::atan2(dx, dz));
    if (engine::Transform* parent = tr->parent()) yaw -= parent->eulerAngles().y;
    glm::vec3 euler = tr->localEulerAngles();
    // The short way round, never more than half a turn.
    euler.y += std::remainder(yaw - euler.y, 360.0f);
    Tweens().Kill(lookTW_);
    engine::TweenOptions o;
    o.ease = engine::Ease::Linear;
    lookTW_ = Tweens().Rotate(&tr->gameObject(), euler, lookTime, o);
}

std::array<glm::vec3, FoodView::kHopPoints> FoodView::PathCal(const glm::vec3& endPos) const {
    engine::Transform* tr = Trans.get();
    glm::vec3 start = tr ? tr->position() : endPos;
    glm::vec3 mid((start.x + endPos.x) / 2, start.y + 3, (start.z + endPos.z) / 2);
    std::array<glm::vec3, kHopPoints> points;
    ToolMgr::Bezier(start, mid, endPos, points);
    return points;
}
