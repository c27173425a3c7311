#pragma once
// One animal on the board (or an obstacle or a portal): its state, its path out, its waiting slot and
// its eating count; it walks cell by cell to a slot, reports its arrival and walks off when full.
// Its object comes from the pool, so the object, its parts and the slot are held by handle and looked
// up at each use: once the object is back in the pool the view does nothing to it.
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Battle/AnimalBoard.h"
#include "Battle/AnimalStates.h"
#include "Battle/WorldInfo.h"
#include "Frame/EnumInfo.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/Routine.h"
#include "engine/Timer.h"
#include "engine/Text.h"
#include "engine/Tween.h"

class AniEventProxy;
class ClickProxy;

enum class CarType : int32_t { Car = 0, Obstacle = 1, Portal = 2 };
MUNCHLANE_ENUM_NAMES(CarType, "CarType", {CarType::Car, "Car"}, {CarType::Obstacle, "Obstacle"},
                     {CarType::Portal, "Portal"});

// Where a path offer came from; higher wins. 0 is no path.
enum class PathPriority : int32_t { None = 0, Down = 1, Right = 2, Left = 3, Mid = 4 };
MUNCHLANE_ENUM_NAMES(PathPriority, "PathPriority", {PathPriority::None, "None"}, {PathPriority::Down, "Down"},
                     {PathPriority::Right, "Right"}, {PathPriority::Left, "Left"}, {PathPriority::Mid, "Mid"});

using SharedPath = std::shared_ptr<PointList>;

class AnimalView : public engine::Object {
public:
    // The board is told when it leaves, comes back and is gone; a view without one tells nobody.
    AnimalView(engine::GameObject* _go, int _color, CarType _carType, int _index, int _indexZ,
               AnimalBoard* _board = nullptr);
    ~AnimalView();

    void SetData(bool _canMove, bool _isGrey);
    void ClearData();
    // Ends its tweens and routines where they are (the board is being taken down).
    void StopMotion();
    void OnClick();
    void OnAnimalClick();
    // The magnet booster sends it out: it walks to a free slot as on a tap, and is fed there by the
    // magnet from anywhere in the queue.
    void SetCarMove();
    // The feedback of a tap it cannot serve: the angry face and a shake, not again while it shows.
    void PlayRefusal();
    // The spring booster: it leaves its cell for the given free slot, bouncing off a spring left in the
    // cell, and lands there as if it had walked. Only for an animal standing in its cell.
    void SetAnimalSpringFly(BlockInfo* _blockInfo);
    // The one way from state to state (AnimalStates.h): a change the state table does not allow is
    // logged and not taken. Without its object the view only keeps the new state.
    void ChangeAnimalState(AnimalState state);
    AnimalState animalState() const { return animalState_; }
    bool CarStateCheck(AnimalState state) const { return animalState_ == state; }
    // Asked of the current state: its cell is open (it has left, or the cell was empty from the start);
    // it left by the spring booster.
    bool hasFly() const;
    bool isBalloon() const;
    // The undo booster, once its food has been given back: from its slot it walks home along the
    // path it came by (or is put home at once if it walked none) and stands in its cell again.
    void SetRecover();
    // The refusal feedback is showing; a shake is running; its object is back in the pool.
    bool isOnPlay() const { return isOnPlay_; }
    bool isShaking() const { return isShaking_; }
    bool cleared() const { return cleared_; }
    void RefreshFoodTip();
    void Update();

    // Eating.
    void SetPreFood();
    bool FoodFullCount() const { return preManCount == manFullCount; }
    void SetFoodCount(int offsetX);
    void OnEatOver();
    bool CanRecoverCheck() const { return preManCount != manFullCount && preManCount == manCount && !isBalloon(); }

    void CreateCreyAnimal();

    // Portals and the animals they release.
    void SetPortalColor(std::vector<int> _portalColor) { portalColors = std::move(_portalColor); }
    bool PortalFinishCheck() const { return curPortalAnimalNum == static_cast<int>(portalColors.size()); }
    bool PortalColorCheck() const { return !portalColors.empty(); }
    int GetPortalColor() const;
    void OnPortalSetAnimal();
    void FreshAnimalNumOnCarBack(int color);
    void OnSetPortalAnimal();
    void SetPortalHide();
    void ChangeProtalAnimalState();

    void SetAnimalBallonState();
    void FreshColor();
    void FreshColor(int _color);
    void Shake();
    void SomkePlay();

    // Paths.
    void PathInit();
    void OnPreAnimalOut(const PointList& _moveList, PathPriority pathPriority);
    std::string GetPathKey(PathPriority pathType, int count) const;
    PointList& GetMoveList() { return *moveList; }
    void RemoveCloseNeighbors();
    void FreshMoveList();
    void BackCanMoveCheck();
    void OnAnimalBack(const AnimalView* animalView, PathPriority pathPriority);
    void PathCanMoveCal(const glm::vec3& blockPos);
    void SetLook(const glm::vec3& cur, const glm::vec3& target);
    std::vector<std::string>* PathKeys(PathPriority p);

    glm::vec3 startPos() const { return startPos_; }
    bool IsRestOrCanMove() const { return animalState_ == AnimalState::Park || animalState_ == AnimalState::CanMove; }
    // Lets go of the waiting slot it is bound to, if any.
    void FreeSlot();
    AnimalBoard* board() const { return board_; }
    // A tap on it now walks it out: it has a way out and its object carries a tap receiver. Obstacles
    // and portals take the paths offered to them like any cell, but their templates have no tap target.
    bool TakesTap() const {
        return animalState_ == AnimalState::CanMove && clickProxy.get() && boxCol.get() && boxCol.get()->enabled();
    }

    engine::Handle<engine::GameObject> go;
    engine::TransformHandle Trans;
    CarType carType;
    int index, indexZ;
    int Color;
    SharedPath moveList = std::make_shared<PointList>();
    // The road off the board, made with the view so leaving allocates nothing in play.
    SharedPath outPath = std::make_shared<PointList>();
    engine::Handle<engine::GameObject> animalOutLine;
    engine::Handle<engine::Animator> anim;
    float waitTime = 1;
    engine::Timeout hideEmojiDelay;  // the angry face of a refusal, until it may show again
    engine::RoutineHandle coShakeDelay;
    engine::Handle<engine::BoxCollider> boxCol;
    engine::Handle<BlockInfo> blockInfo;  // the slot it walks to or waits in
    engine::Handle<engine::GameObject> numGo;
    engine::Handle<engine::GameObject> foodTipGo;
    engine::Handle<engine::ParticleEffect> angryFx, smokeFx, runSmokeFx;
    float moveSpeed = 8;
    float offset = 0.1f;
    float lookTime = 0.05f;
    engine::TweenHandle lookTW, hideTW;
    PathPriority curPathPriority = PathPriority::None;
    int preManCount = 0, manCount = 0, manFullCount = 3;
    // Over an animal in a slot: one pip for each food it eats, filled as it eats that one, so the
    // hollow ones are the food it still needs (drawn shapes from the Marks atlas).
    static constexpr int kPips = 3;
    std::array<engine::Handle<engine::MeshRenderer>, kPips> pips;
    void ShowPips(int eaten);
    // How many pips show filled now.
    int PipsFilled() const;
    int curPortalAnimalNum = 0;
    std::vector<int> portalColors;
    engine::Handle<engine::Text> txtPortal;
    engine::Handle<engine::ParticleEffect> PortalFx;  // a portal's puff as it lets an animal out
    bool isGrey = false;
    engine::Handle<engine::GameObject> greyCarGO;
    engine::Handle<ClickProxy> clickProxy;
    engine::Handle<AniEventProxy> aniEvent;
    std::vector<int> manOffsetList;
    std::vector<std::pair<PathPriority, std::vector<std::string>>> pathDic;
    std::vector<std::pair<std::string, SharedPath>> pathStrDic;
    glm::vec3 shakeRate{0.08f, 0.0f, 0.08f};
    float shakeTime = 0.2f;
    float shakeDertaTime = 0.03f;
    engine::Handle<engine::GameObject> spring;  // the spring it bounced off, until it goes back to the pool
    float springTime = 1.0f;
    engine::Timeout springDelay;  // how long the spring stays out after the flight

private:
    void FindParts();
    // Walks out to a free slot in `walk` (Move or MagnetMove), or refuses with a shake.
    void WalkToSlot(AnimalState walk);
    void Bind();
    void Unbind();
    void RefreshOutline();
    void DropSpring();
    SharedPath* FindPath(const std::string& key);
    // Ends the refusal's face and shake; the view's one stop for its waits and routines.
    void StopWaits();
    engine::Routine COShake(glm::vec3 shake);
    AnimalStateBase& StateObject(AnimalState state);
    glm::vec3 startPos_{0.0f};
    AnimalBoard* board_ = nullptr;
    // Beside the state, not part of it: the refusal cooldown and the shake run on clocks of their own
    // and outlast a change of state, and the object's return to the pool ends the view in whatever
    // state it was (a departing animal, a shrunk portal animal, a whole board taken down).
    bool isOnPlay_ = false;
    bool isShaking_ = false;
    bool cleared_ = false;
    AnimalState animalState_ = AnimalState::Park;
    AnimalStateBase* state_ = nullptr;  // the object of animalState_
    // One object per state it has been in, made on first entry and kept for the view's life, so a
    // state's actions can change the state and carry on.
    std::vector<std::unique_ptr<AnimalStateBase>> states_;
};
