#pragma once
// The food queue: built from the layout, the front items matched to the animals waiting in the
// slots, the queue moved up as items leave, and the loss declared after the fail delay.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "Battle/FoodView.h"
#include "Data/LevelLayout.h"
#include "Frame/MessageTable.h"
#include "Frame/Payload.h"
#include "Frame/Singleton.h"
#include "engine/Timer.h"

class AnimalView;

class FoodMgr : public Singleton<FoodMgr>, public FoodQueue {
public:
    static constexpr float kFailDelay = 1.5f;

    std::vector<FoodView*> foodList;
    std::map<int, std::vector<FoodView*>> foodDic;
    float foodOffsetX = 1.5f;
    float foodOffsetZ = 1.7f;
    glm::vec3 offest{0.0f};
    engine::TransformHandle food;  // the parent of the lanes
    const o_Levels* curLevels = nullptr;
    std::vector<FoodView*> foodOutList;
    // Animals waiting in a slot for more food; they belong to AnimalMgr, so they are held by handle.
    std::vector<engine::Handle<AnimalView>> waitAnimalList;
    glm::vec3 animalSpawnRot{0.0f};
    // The fail delay: runs while every slot is taken and nobody can eat; a meal starts it again.
    engine::Timeout gameFailDelay;
    std::vector<engine::Handle<AnimalView>> canRecoverCarList;

    void Init();
    void InitMsg();
    // The handlers in the order they listen on the bus.
    static const std::vector<MessageHandler<FoodMgr>>& Handlers();
    void ClearMsg();
    void Clear() { ClearMsg(); }
    void Update();
    void FreshFood();
    // The board's teardown, food part: StopMotion ends every walk, hop and the fail countdown;
    // ClearBoard also gives every item back to the pool (those on their way too) and forgets them.
    void StopMotion();
    void ClearBoard();
    void InitPos();
    void OnAnimalArrive(const Payload& objs);
    void SetFoodOut(AnimalView* carView, bool isProp);
    // What the items ask of their queue (FoodQueue.h).
    glm::vec3 FoodPlace(int lane, int row) const override;
    void WaitAnimalCheck() override;
    void OnFoodMoveFinish() { WaitAnimalCheck(); }
    void OnFoodFinish(FoodView* manView) override;
    bool HasWaitAnimalCheck() const { return !waitAnimalList.empty(); }
    // An animal the undo booster could send back: still hungry, nothing on its way, not on a spring.
    bool CanRecoverCheck() const;
    bool WaitFullCheck() const;
    // Every open slot holds an animal that has arrived and none of them has all its food coming: the
    // level is lost unless something changes before the countdown ends.
    bool LossComing() const;
    // Every item not yet eaten: in the lanes, walking to its eater or pulled by the magnet.
    std::vector<const FoodView*> LiveItems() const;
    // Starts the fail delay afresh; at its end the level is lost if the loss still stands.
    void StartGameFailDelay();
    // A meal or an item on its way starts a running delay again.
    void ProlongGameFail() {
        if (gameFailDelay.Running()) gameFailDelay.Restart();
    }
    float GetPosXFromOffsetX(int offsetX) const { return foodOffsetX * static_cast<float>(offsetX); }
    int GetFoodIndex(int _color) const { return _color; }

    void OnRebuild(const Payload&);
    void OnGameStart(const Payload&) { gameFailDelay.Stop(); }
    void OnAnimalEat(const Payload&) { ProlongGameFail(); }
    // The magnet: food of the animal's colour (the one sent, else the first waiting) flies to it
    // from anywhere in the lanes, nearest row first and left lane first, until it has its three.
    void SetMagnetMan(const Payload&);
    AnimalView* FirstWaitAnimal() const;
    void PullToMagnet(AnimalView& target);
    // The undo booster: the latest animal still hungry gives back what it ate and goes home.
    void SetRecover(const Payload&);
    // One item of `color` given back by carView to the front of lane offsetX.
    void SetRecoverFood(AnimalView* carView, int color, int offsetX);

private:
    friend Singleton<FoodMgr>;
    FoodMgr() = default;
    // Every item of the current board; foodList, foodDic and foodOutList point into it and are emptied
    // with it, only by ClearBoard.
    std::vector<std::unique_ptr<FoodView>> views_;
    std::vector<std::unique_ptr<FoodView>> retired_;  // eaten items, freed at the next teardown
    std::vector<int> outLanes_;          // SetFoodOut's lanes and items of one round
    std::vector<FoodView*> outTaken_;

    std::vector<Subscription> subs_;
};
