/*
 * Drives one pooled board object through a table of states: ChangeAnimalState swaps the current
 * state object and Update hands over to it. Paths offered through OnPreAnimalOut are stored by key
 * in pathStrDic and ranked in pathDic, and the chosen one becomes moveList by sharing its pointer,
 * so clearing a stored path also empties moveList and lets FreshMoveList pick another. A tap only
 * sends a message; OnAnimalClick then bends moveList towards a slot and starts the walk.
 * SetFoodCount counts meals, and the eating animation's call-back, OnEatOver, sends a full animal
 * off. SetData prepares a board cell, and ClearData ends the view by giving its objects back to
 * the pool.
 */
#include "Battle/AnimalView.h"

#include <algorithm>
#include <cmath>

#include "Battle/AniEventProxy.h"
#include "Battle/AnimalStates.h"
#include "Battle/ClickProxy.h"
#include "Battle/LevelMgr.h"
#include "Battle/LevelViewMgr.h"
#include "Battle/ToolMgr.h"
#include "Data/GetStringMgr.h"
#include "Frame/CoDelegator.h"
#include "Frame/ObjectPool.h"
#include "Frame/Send.h"
#include "engine/Engine.h"
#include "engine/Random.h"

namespace {
engine::TweenManager& Tweens() { return engine::Engine::Get().tweens(); }
template <typename T>
T* ComponentAt(engine::GameObject* root, const char* path) {
    engine::GameObject* o = root ? root->Find(path) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

AnimalView::AnimalView(engine::GameObject* _go, int _color, CarType _carType, int _index, int _indexZ,
                       AnimalBoard* _board)
    : go(_go), Trans(_go ? &_go->transform() : nullptr), carType(_carType), index(_index), indexZ(_indexZ), Color(_color),
      board_(_board) {
    // Every state's object is made now: changing state in play allocates nothing.
    states_.reserve(AnimalStateTable().size());
    for (const AnimalStateRow& row : AnimalStateTable()) states_.push_back(row.make());
    // The raw pointer stays good when states_ grows, since the vector moves only its unique_ptrs
    // and not the state objects.
    state_ = &StateObject(animalState_);
    if (auto* road = LevelViewMgr::Instance().GetOutPosList()) outPath->reserve(road->size());
    manOffsetList.reserve(static_cast<size_t>(manFullCount));
    FindParts();
    if (auto* tr = Trans.get()) startPos_ = tr->position();
    // Comes after FindParts, which finds the click and animation proxies that the call-backs are
    // hung on.
    Bind();
}

AnimalView::~AnimalView() { StopWaits(); }

// COShake clears its handle and flag only when it runs to its end. A routine stopped midway would
// leave isShaking_ true, and Shake starts nothing while it is, so both are reset here by hand.
void AnimalView::StopWaits() {
    hideEmojiDelay.Stop();
    if (auto* host = CoDelegator::Current()) host->StopRoutine(coShakeDelay);
    coShakeDelay = {};
    isShaking_ = false;
}

// Run again by FreshColor after the model is swapped, as these handles belong to one particular
// object. A part the model lacks leaves an empty handle, which is why the users of these handles
// test them first.
void AnimalView::FindParts() {
    engine::GameObject* g = go.get();
    if (!g) return;
    boxCol = g->GetComponent<engine::BoxCollider>();
    anim = ComponentAt<engine::Animator>(g, "Root");
    aniEvent = ComponentAt<AniEventProxy>(g, "Root");
    clickProxy = g->GetComponent<ClickProxy>();
    animalOutLine = g->Find("Root/Outline");
    angryFx = ComponentAt<engine::ParticleEffect>(g, "EmojiAngry");
    smokeFx = ComponentAt<engine::ParticleEffect>(g, "SmokeA");
    runSmokeFx = ComponentAt<engine::ParticleEffect>(g, "FX_Smoke");
    for (int i = 0; i < kPips; ++i)
        pips[static_cast<size_t>(i)] = ComponentAt<engine::MeshRenderer>(g, ("NumUI/Pip" + std::to_string(i)).c_str());
    txtPortal = ComponentAt<engine::Text>(g, "Text (TMP)");
    numGo = g->Find("NumUI");
    foodTipGo = g->Find("FoodUI");
}

void AnimalView::Bind() {
    // The call-backs live on the pooled object's parts, so they reach the view by handle.
    engine::Handle<AnimalView> self(this);
    if (clickProxy)
        clickProxy->clickAction = [self] {
            if (AnimalView* v = self.get()) v->OnClick();
        };
    if (aniEvent)
        aniEvent->EatOverAction = [self] {
            if (AnimalView* v = self.get()) v->OnEatOver();
        };
}

// Has to come before the object is recycled: the pool may hand it out again, and its taps and
// eating events would then still reach this view.
void AnimalView::Unbind() {
    if (clickProxy) clickProxy->clickAction = nullptr;
    if (aniEvent) aniEvent->EatOverAction = nullptr;
}

void AnimalView::RefreshOutline() {
    // The plate at its feet marks an animal that is out of the jam; in the spring's somersault it
    // would turn over with it and stand up in front of it as a dark slab, so it goes for the flight.
    if (animalOutLine)
        animalOutLine->SetActive(animalState_ != AnimalState::Park && animalState_ != AnimalState::Fly);
}

void AnimalView::RefreshFoodTip() {
    if (foodTipGo) foodTipGo->SetActive(animalState_ == AnimalState::CanMove && !(numGo && numGo->activeSelf()));
}

void AnimalView::SetData(bool _canMove, bool _isGrey) {
    curPortalAnimalNum = 0;
    curPathPriority = PathPriority::None;
    isGrey = _isGrey;
    if (numGo) numGo->SetActive(false);
    // Set directly because ChangeAnimalState returns early when the state stays the same, so a
    // view that is Park and stays Park would not get its outline refreshed there.
    if (animalOutLine) animalOutLine->SetActive(false);
    if (auto* tr = Trans.get()) tr->SetLocalScale(glm::vec3(1.0f));
    RefreshFoodTip();
    ChangeAnimalState(_canMove ? AnimalState::CanMove : AnimalState::Park);
    // Mid is the highest priority, and OnPreAnimalOut replaces the current path only for a
    // strictly higher one, so a front-row animal keeps the board's own road whatever its
    // neighbours offer.
    curPathPriority = _canMove ? PathPriority::Mid : PathPriority::None;
    PathInit();
    if (_canMove) {
        if (auto* road = LevelViewMgr::Instance().GetMoveList(); road && !road->empty()) {
            // The board's own list takes this animal's height, as every front-row animal shares it.
            (*road)[0].y = Trans ? Trans->position().y : (*road)[0].y;
            // The points are copied rather than shared, because WalkToSlot later rewrites moveList
            // in place for one particular slot.
            moveList->insert(moveList->end(), road->begin(), road->end());
        }
    }
    if (boxCol) boxCol->SetEnabled(true);
    // Needs the state set above, as the box is made only for a grey animal in Park. The next line
    // then hides the real object for as long as the box stands in its place.
    CreateCreyAnimal();
    if (auto* g = go.get()) g->SetActive(_canMove || !isGrey);
}

void AnimalView::ClearData() {
    if (isOnPlay_) {
        isOnPlay_ = false;
        if (angryFx) angryFx->Play();
    }
    StopWaits();
    Tweens().Kill(hideTW);
    Tweens().Kill(lookTW);
    DropSpring();
    manOffsetList.clear();
    curPathPriority = PathPriority::None;
    preManCount = manCount = 0;
    pathDic.clear();
    pathStrDic.clear();
    Unbind();
    if (auto* grey = greyCarGO.get()) ObjectPool::Instance().Recycle(grey, true);
    greyCarGO.reset();
    if (auto* g = go.get()) ObjectPool::Instance().Recycle(g, true);  // its tweens end with it
    // From here on Update does nothing. The state itself is left as it was, so callers can still
    // ask for it or change it.
    cleared_ = true;
}

// Unlike ClearData, it leaves the object, the spring and the stored paths in place and does not
// set cleared_.
void AnimalView::StopMotion() {
    StopWaits();
    Tweens().Kill(hideTW);
    Tweens().Kill(lookTW);
    springDelay.Stop();
    if (auto* g = go.get()) Tweens().KillTarget(g);
}

void AnimalView::OnClick() {
    if (auto* tr = Trans.get()) Send::SendMsg(SendType::ClickAnimal, tr);
}

// Each jolt is measured from the starting position and not from the last jolt, so the errors do
// not add up and the object ends exactly where it began. With shakeTime 0.2 and a step of 0.03, t
// runs 0, 0.03 up to 0.18, which gives seven jolts. The height is not shaken; shake.y is unused.
engine::Routine AnimalView::COShake(glm::vec3 shake) {
    isShaking_ = true;
    engine::TransformHandle shaken = Trans;
    glm::vec3 home = shaken ? shaken->localPosition() : glm::vec3(0.0f);
    for (float t = 0; t < shakeTime; t += shakeDertaTime) {
        engine::Transform* tr = shaken.get();
        // Leaves the loop rather than the routine, so the handle and the flag below are still
        // reset.
        if (!tr) break;  // the object went back to the pool meanwhile
        tr->SetLocalPosition(home + glm::vec3(engine::Random::Range(-shake.x, shake.x), 0.0f,
                                              engine::Random::Range(-shake.z, shake.z)));
        co_await engine::WaitSeconds{shakeDertaTime};
    }
    if (auto* tr = shaken.get()) tr->SetLocalPosition(home);
    coShakeDelay = {};
    isShaking_ = false;
}

// One shake at a time: a second one would take a jolted position for its home and leave the object
// standing off its cell.
void AnimalView::Shake() {
    if (!isShaking_ && Trans) coShakeDelay = CoDelegator::Coroutine(COShake(shakeRate));
}

void AnimalView::SomkePlay() {
    if (smokeFx) smokeFx->Play();
}

void AnimalView::OnAnimalClick() { WalkToSlot(AnimalState::Move); }

void AnimalView::SetCarMove() { WalkToSlot(AnimalState::MagnetMove); }

void AnimalView::WalkToSlot(AnimalState walk) {
    blockInfo = LevelMgr::Instance().BlockFullCheck();
    // Three outcomes: an animal in Park, or in CanMove with no slot to be had, plays the refusal;
    // one in any other state is left alone; one in CanMove with a slot goes on to walk.
    if (animalState_ == AnimalState::Park || !blockInfo || animalState_ != AnimalState::CanMove) {
        if (animalState_ != AnimalState::Park && animalState_ != AnimalState::CanMove) return;  // already on its way
        PlayRefusal();
        return;
    }
    engine::Transform* tr = Trans.get();
    if (moveList->empty() || !tr) return;
    glm::vec3 slot = LevelViewMgr::Instance().GetBlockPos(blockInfo.get());
    auto& path = *moveList;
    glm::vec3 first = path.front();
    // Starts the path on the first point's row at the animal's own x, so it comes straight out of
    // its cell before turning sideways. It also guarantees at least two points for the steps
    // below.
    path.insert(path.begin(), glm::vec3(tr->position().x, first.y, first.z));
    path.back() = slot;
    if (path.size() >= 2) path[path.size() - 2].x = slot.x;
    // Keeps the last legs at right angles. In x,z pairs, with the animal at x 1, path (2,4) (2,8)
    // (6,8) and slot (5,10): the steps above give (1,4) (2,4) (5,8) (5,10). The leg from (2,4) to
    // (5,8) is diagonal, so corner (2,8) goes in between, and the walk runs up, across, then up
    // into the slot.
    if (path.size() >= 3) {
        glm::vec3& beforeLast = path[path.size() - 2];
        const glm::vec3& third = path[path.size() - 3];
        if (std::abs(beforeLast.x - third.x) > 0.5f) {
            // Built as a value before the insert, which may move the vector's storage and leave
            // beforeLast and third dangling.
            glm::vec3 corner(third.x, beforeLast.y, beforeLast.z);
            path.insert(path.end() - 2, corner);
        }
    }
    // Comes last, so the new state is entered with its slot and finished path already in place.
    ChangeAnimalState(walk);
}

void AnimalView::SetRecover() {
    if (animalState_ != AnimalState::Arrive) {
        engine::Log::Error("AnimalView: only an animal in its slot goes back home, not one in " +
                           enums::ToString(animalState_));
        return;
    }
    ChangeAnimalState(AnimalState::BackMove);
}

void AnimalView::PlayRefusal() {
    if (isOnPlay_) return;
    if (angryFx) angryFx->Play();
    isOnPlay_ = true;
    // The timer holds a bare `this`, so it must not outlive the view; the destructor stops it
    // through StopWaits. Until it fires, further refusals show nothing.
    hideEmojiDelay.Start(waitTime, [this] { isOnPlay_ = false; });
    Shake();
}

void AnimalView::SetAnimalSpringFly(BlockInfo* _blockInfo) {
    engine::Transform* tr = Trans.get();
    if (!_blockInfo || !tr || !IsRestOrCanMove()) return;
    blockInfo = _blockInfo;
    // Claims the slot before the flight begins; FreeSlot is what gives it up again.
    _blockInfo->isOnAim = true;
    if (auto* grey = greyCarGO.get()) {  // a boxed animal shows itself as it goes
        ObjectPool::Instance().Recycle(grey, true);
        greyCarGO.reset();
        if (auto* g = go.get()) g->SetActive(true);
    }
    DropSpring();
    if (engine::GameObject* s = ObjectPool::Instance().Get("Floor", "spring", tr->parent(), false)) {
        s->transform().SetParent(tr->parent(), false);
        // Placed before it is shown, and before the state changes to Fly, while the animal's
        // position is still that of its cell.
        s->transform().SetPosition(tr->position());
        s->SetActive(true);
        spring = s;
        // Only the spring this flight put out: a later one, or none, is not this timer's.
        springDelay.Start(springTime, [this, s] {
            // The captured pointer serves only to tell which spring this is; the recycling goes
            // through the handle.
            if (spring.get() == s) DropSpring();
        });
    }
    ChangeAnimalState(AnimalState::Fly);
}

void AnimalView::DropSpring() {
    springDelay.Stop();
    if (auto* s = spring.get()) ObjectPool::Instance().Recycle(s, true);
    spring.reset();
}

// Normally finds an object made by the constructor. The fallback needs the state to have a row in
// the table, as the lookup result is used directly.
AnimalStateBase& AnimalView::StateObject(AnimalState state) {
    for (auto& made : states_)
        if (made->Id() == state) return *made;
    states_.push_back(FindAnimalStateRow(state)->make());
    return *states_.back();
}

// The order matters: Exit runs while animalState_ still names the old state, and Enter once it
// names the new one. Asking for the current state is a no-op, with no Exit, Enter or refresh.
void AnimalView::ChangeAnimalState(AnimalState state) {
    if (state == animalState_) return;
    if (!AnimalStateMayChange(animalState_, state)) {
        engine::Log::Error("AnimalView: the animal of cell " + std::to_string(index) + "," + std::to_string(indexZ) +
                           " cannot go from " + enums::ToString(animalState_) + " to " + enums::ToString(state));
        return;
    }
    AnimalStateBase& from = *state_;
    AnimalStateBase& to = StateObject(state);
    // Read once, so that Exit and Enter run as a pair or not at all, even if Exit lets go of the
    // object.
    const bool hasObject = Trans.get() != nullptr;
    if (hasObject) from.Exit(*this);
    to.Follow(from);
    animalState_ = state;
    state_ = &to;
    if (!hasObject) return;
    to.Enter(*this, from);
    // Both refreshes read animalState_ and not the argument, so they show the right thing even
    // when Enter has already moved on to a further state.
    RefreshOutline();
    RefreshFoodTip();
}

void AnimalView::Update() {
    if (!Trans.get() || cleared_) return;
    state_->Update(*this);
}

bool AnimalView::hasFly() const { return state_->LeftCell(); }
bool AnimalView::isBalloon() const { return state_->LeftBySpring(); }

// Only the slot's flags are cleared; blockInfo goes on pointing at the slot.
void AnimalView::FreeSlot() {
    if (BlockInfo* slot = blockInfo.get()) {
        slot->isOnAim = false;
        slot->carArrive = false;
    }
}

// Counts food assigned, while SetFoodCount counts food eaten. FoodFullCount looks at this number,
// so it turns true before the last food is eaten, and CanRecoverCheck refuses an undo while the
// two differ.
void AnimalView::SetPreFood() { ++preManCount; }

void AnimalView::SetFoodCount(int offsetX) {
    manOffsetList.push_back(offsetX);
    ++manCount;
    ShowPips(manCount);
    // The scale passed grows with each meal: 1.1, 1.2, then 1.3 for the third.
    ToolMgr::LocalActiveAnim(Trans.get(), glm::vec3(1.0f + 0.1f * static_cast<float>(manCount)), 0.1f, nullptr, 1.2f);
    if (anim) anim->SetTrigger("Eat");
    Send::SendMsg(SendType::OnAnimalEat);
}

void AnimalView::ShowPips(int eaten) {
    for (int i = 0; i < kPips; ++i)
        if (engine::MeshRenderer* pip = pips[static_cast<size_t>(i)].get()) pip->sprite = i < eaten ? "Pip" : "PipEmpty";
}

// Reads the sprites themselves rather than manCount, so it reports what is shown.
int AnimalView::PipsFilled() const {
    int n = 0;
    for (const auto& h : pips)
        if (const engine::MeshRenderer* pip = h.get(); pip && pip->sprite == "Pip") ++n;
    return n;
}

// Called through EatOverAction after a meal, so the animal leaves once the eating has played and
// not when the food is counted. Below the full count nothing happens.
void AnimalView::OnEatOver() {
    if (manCount == manFullCount) {
        ChangeAnimalState(AnimalState::Out);
        Send::SendMsg(SendType::OnAnimalOut);
    }
}

void AnimalView::CreateCreyAnimal() {
    engine::Transform* tr = Trans.get();
    if (!isGrey || animalState_ != AnimalState::Park || !tr) return;
    engine::Transform* parent = tr->parent();
    engine::GameObject* grey = ObjectPool::Instance().Get("Car", "GreyBox", parent, false);
    greyCarGO = grey;
    if (!grey) return;
    grey->transform().SetPosition(tr->position());
    grey->SetActive(true);
}

// curPortalAnimalNum is both the number already released and the index of the next colour. Once
// all are out, or with no colours at all, the index is out of range and 4 is returned.
int AnimalView::GetPortalColor() const {
    if (curPortalAnimalNum < 0 || curPortalAnimalNum >= static_cast<int>(portalColors.size())) return 4;
    return portalColors[static_cast<size_t>(curPortalAnimalNum)];
}

void AnimalView::OnPortalSetAnimal() {
    ++curPortalAnimalNum;
    if (txtPortal) txtPortal->text = std::to_string(static_cast<int>(portalColors.size()) - curPortalAnimalNum);
    if (!PortalFx) PortalFx = ComponentAt<engine::ParticleEffect>(go.get(), "unlock");
    if (PortalFx) PortalFx->Play();
}

// Takes back the latest release. Stepping down first makes the number the index of that animal's
// entry: with three colours and two released it becomes 1, entry 1 is overwritten and the text
// shows 2 left. The guard keeps the index from going below zero.
void AnimalView::FreshAnimalNumOnCarBack(int color) {
    if (carType != CarType::Portal || curPortalAnimalNum <= 0) return;
    --curPortalAnimalNum;
    portalColors[static_cast<size_t>(curPortalAnimalNum)] = color + 4;
    if (txtPortal) txtPortal->text = std::to_string(static_cast<int>(portalColors.size()) - curPortalAnimalNum);
}

void AnimalView::OnSetPortalAnimal() {
    ChangeAnimalState(moveList->empty() ? AnimalState::Park : AnimalState::CanMove);
    if (auto* g = go.get()) g->SetActive(true);
}

// The slot is freed at once, but the board is told only when the shrinking ends. It is told before
// ClearData, so it still receives a view that has its object and paths.
void AnimalView::SetPortalHide() {
    engine::Transform* tr = Trans.get();
    if (!IsRestOrCanMove() || !tr) return;
    Tweens().Kill(hideTW);
    engine::TweenOptions o;
    o.onComplete = [self = engine::Handle<AnimalView>(this)] {
        if (AnimalView* v = self.get()) {
            if (AnimalBoard* board = v->board()) board->OnAnimalFinish(v);
            v->ClearData();
        }
    };
    hideTW = Tweens().Scale(&tr->gameObject(), glm::vec3(0.0f), 0.2, o);
    FreeSlot();
}

void AnimalView::ChangeProtalAnimalState() {
    if (animalState_ == AnimalState::CanMove) ChangeAnimalState(AnimalState::Park);
}

void AnimalView::SetAnimalBallonState() {
    // Its object goes back to the pool first, so the view only takes the state: nothing walks off.
    ClearData();
    ChangeAnimalState(AnimalState::Out);
    if (board_) board_->OnAnimalFinish(this);
}

void AnimalView::FreshColor(int _color) {
    // The colour goes first because the overload below picks its model by it, and the smoke last
    // so that it plays on the new object.
    Color = _color;
    FreshColor();
    SomkePlay();
}

void AnimalView::FreshColor() {
    engine::GameObject* old = go.get();
    if (!old) return;
    Unbind();
    // The pose and parent are read before the old object is recycled, as they place its
    // replacement.
    glm::vec3 pos = old->transform().localPosition();
    glm::vec3 euler = old->transform().localEulerAngles();
    engine::Transform* parent = old->transform().parent();
    ObjectPool::Instance().Recycle(old, true);
    auto& names = GetStringMgr::Instance().animalNameDic;
    auto it = names.find(static_cast<AnimalType>(Color));
    engine::GameObject* fresh = it == names.end() ? nullptr : ObjectPool::Instance().Get("Animal", it->second, parent, false);
    // The old object is already gone here, so both handles are emptied; Update and the other
    // methods that test them then do nothing.
    if (!fresh) {
        engine::Log::Error("AnimalView.FreshColor: no model for colour " + std::to_string(Color));
        go.reset();
        Trans.reset();
        return;
    }
    fresh->transform().SetParent(parent, false);
    fresh->transform().SetLocalEulerAngles(euler);
    fresh->transform().SetLocalPosition(pos);
    go = fresh;
    Trans = &fresh->transform();
    FindParts();
    startPos_ = fresh->transform().position();
    fresh->transform().SetLocalScale(glm::vec3(1.0f));
    if (numGo) numGo->SetActive(false);
    if (boxCol) boxCol->SetEnabled(true);
    Bind();
    RefreshOutline();
    RefreshFoodTip();
}

// Paths -------------------------------------------------------------------------------------------

void AnimalView::PathInit() {
    pathDic.clear();
    for (PathPriority p : {PathPriority::Mid, PathPriority::Left, PathPriority::Right, PathPriority::Down})
        pathDic.emplace_back(p, std::vector<std::string>{});
}

// The pointer leads into pathDic and holds only until that vector grows, which is why
// OnPreAnimalOut fetches it again after adding an entry.
std::vector<std::string>* AnimalView::PathKeys(PathPriority p) {
    for (auto& [prio, keys] : pathDic)
        if (prio == p) return &keys;
    return nullptr;
}

SharedPath* AnimalView::FindPath(const std::string& key) {
    for (auto& [k, path] : pathStrDic)
        if (k == key) return &path;
    return nullptr;
}

// Counts up from `count` to the first unused name: with Mid0 and Mid1 stored, Mid at 0 gives Mid2.
// A removed path's name can be used again.
std::string AnimalView::GetPathKey(PathPriority pathType, int count) const {
    std::string name = enums::ToString(pathType);
    for (;; ++count) {
        std::string key = name + std::to_string(count);
        bool used = false;
        for (auto& [k, p] : pathStrDic) used = used || k == key;
        if (!used) return key;
    }
}

void AnimalView::OnPreAnimalOut(const PointList& _moveList, PathPriority pathPriority) {
    if (!IsRestOrCanMove() || _moveList.empty()) return;
    std::vector<std::string>* keys = PathKeys(pathPriority);
    if (keys && !keys->empty() && keys->size() < _moveList.size()) return;
    auto copy = std::make_shared<PointList>(_moveList);
    std::string key = GetPathKey(pathPriority, 0);
    if (!keys) {
        pathDic.emplace_back(pathPriority, std::vector<std::string>{});
        keys = &pathDic.back().second;
    }
    keys->push_back(key);
    pathStrDic.emplace_back(key, copy);
    // An offer of equal or lower priority is stored as a spare but does not replace the current
    // path.
    if (curPathPriority < pathPriority) {
        curPathPriority = pathPriority;
        // Shares the stored path instead of copying it, so edits to moveList change the stored
        // points, and dropping the stored path empties moveList.
        moveList = copy;
        ChangeAnimalState(AnimalState::CanMove);
    }
}

// Each point is compared with the last one kept: along a line at 0, 0.1 and 0.25, the 0.1 goes and
// 0.25 stays, being 0.25 from 0. The first point always stays; the last may go.
void AnimalView::RemoveCloseNeighbors() {
    auto& p = *moveList;
    for (size_t i = 1; i < p.size();) {
        if (glm::length(p[i] - p[i - 1]) < 0.2f)
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

// Does nothing while a path is in use. Otherwise it takes the longest path of the first priority
// that has any, the earlier one on a tie, and looks at no lower priority.
void AnimalView::FreshMoveList() {
    if (!moveList->empty()) return;
    for (auto& [prio, keys] : pathDic) {
        if (keys.empty()) continue;
        curPathPriority = prio;
        if (animalState_ == AnimalState::Park || animalState_ == AnimalState::CanMove || animalState_ == AnimalState::BackMove) {
            SharedPath best;
            size_t bestLen = 0;
            for (auto& k : keys)
                if (SharedPath* path = FindPath(k)) {
                    if (!best || (*path)->size() > bestLen) {
                        best = *path;
                        bestLen = (*path)->size();
                    }
                }
            if (best) moveList = best;
        }
        return;
    }
}

void AnimalView::BackCanMoveCheck() {
    FreshMoveList();
    if (!moveList->empty()) {
        ChangeAnimalState(AnimalState::CanMove);
    } else {
        curPathPriority = PathPriority::None;
        ChangeAnimalState(AnimalState::Park);
    }
}

// Drops the stored paths that contain blockPos, matched by exact equality, so it must be the very
// value the paths were built from. It neither picks a new path nor changes the state;
// BackCanMoveCheck does both.
void AnimalView::PathCanMoveCal(const glm::vec3& blockPos) {
    for (auto& [prio, keys] : pathDic) {
        for (auto it = keys.begin(); it != keys.end();) {
            SharedPath* path = FindPath(*it);
            bool through = path && std::find((*path)->begin(), (*path)->end(), blockPos) != (*path)->end();
            if (through) {
                (*path)->clear();
                // Must come before the key is erased, because the comparison still reads the key
                // through the iterator.
                pathStrDic.erase(std::remove_if(pathStrDic.begin(), pathStrDic.end(),
                                                [&](auto& e) { return e.first == *it; }),
                                 pathStrDic.end());
                it = keys.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void AnimalView::OnAnimalBack(const AnimalView* animalView, PathPriority pathPriority) {
    const glm::vec3 home = animalView->startPos();
    // The keys are gathered first, since erasing them inside the loops would upset the lists being
    // walked.
    std::vector<std::string> dropped;
    for (auto& [prio, keys] : pathDic)
        for (auto& k : keys)
            if (SharedPath* path = FindPath(k))
                if (std::find((*path)->begin(), (*path)->end(), home) != (*path)->end()) {
                    (*path)->clear();
                    dropped.push_back(k);
                }
    for (auto& k : dropped) {
        pathStrDic.erase(std::remove_if(pathStrDic.begin(), pathStrDic.end(), [&](auto& e) { return e.first == k; }),
                         pathStrDic.end());
        if (auto* keys = PathKeys(pathPriority)) keys->erase(std::remove(keys->begin(), keys->end(), k), keys->end());
    }
    // Only Park and CanMove are switched below, so an animal already on its way keeps its state,
    // whereas BackCanMoveCheck asks for a change from any state.
    FreshMoveList();
    if (!moveList->empty()) {
        if (animalState_ == AnimalState::Park) ChangeAnimalState(AnimalState::CanMove);
    } else {
        curPathPriority = PathPriority::None;
        if (animalState_ == AnimalState::CanMove) ChangeAnimalState(AnimalState::Park);
    }
}

// Turns to one of four headings, with x deciding first: from (0,0) to (1,5) in x,z it faces 90,
// not 0. Only when x is within 0.01 does z choose between 0 and 180, and a target at the same spot
// gives 0. The previous turn is killed so that two tweens do not rotate the object at once.
void AnimalView::SetLook(const glm::vec3& cur, const glm::vec3& target) {
    engine::Transform* tr = Trans.get();
    if (!tr) return;
    Tweens().Kill(lookTW);
    glm::vec3 euler;
    if (std::abs(cur.x - target.x) < 0.01f)
        euler = (cur.z < target.z || std::abs(target.z - cur.z) < 0.01f) ? glm::vec3(0, 0, 0) : glm::vec3(0, 180, 0);
    else
        euler = cur.x < target.x ? glm::vec3(0, 90, 0) : glm::vec3(0, -90, 0);
    engine::TweenOptions o;
    o.ease = engine::Ease::Linear;
    lookTW = Tweens().Rotate(&tr->gameObject(), euler, lookTime, o);
}
