#pragma once
// One food item: it steps forward in its lane, walks to the animal that will eat it and hops into it.
// It refers to its pooled object and to its eater by handle, so either going away midway only ends
// the walk.
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "Battle/FoodQueue.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"

class AnimalView;

class FoodView : public engine::Object {
public:
    // The queue places it and hears when it is gone; an item without one only walks and hops.
    FoodView(engine::GameObject* _go, int _indexX, int _indexZ, int _color, FoodQueue* _queue = nullptr);
    void SetData();
    void ClearData();
    // Ends the walk and the hop where they are; nothing is eaten (the board is being taken down).
    void StopMotion();
    void Update();
    void FreshIndex(int _indexZ, bool _isRecover);
    void SetFoodMove(AnimalView* _carView);
    // Pulled by the magnet: from wherever it stands in the queue it hops straight into the animal,
    // which eats it as from lane 0.
    void SetFlyMove(AnimalView* _carView);
    // The hop from where it stands to endPos, an arc over the board.
    static constexpr size_t kHopPoints = 10;
    std::array<glm::vec3, kHopPoints> PathCal(const glm::vec3& endPos) const;
    // Turns it over lookTime, about the vertical only, to face a point at its own height.
    void LookToward(const glm::vec3& point);

    engine::Handle<engine::GameObject> go;
    engine::TransformHandle Trans;
    int indexX, indexZ, color;
    float speed = 6, moveSpeed = 6, recoverSpeed = 8;
    engine::TweenHandle moveTW;
    float pathTime = 0.5f;
    bool isOnMove = false;
    glm::vec3 targetPos{0.0f};
    float offset = 0.1f;
    std::vector<glm::vec3> moveList;  // at most kWalkPoints: a step out of the lane, then the goal
    static constexpr size_t kWalkPoints = 2;
    engine::Handle<AnimalView> animalView;  // the eater it walks to, if any
    float lookTime = 0.1f;
    bool isRecover = false;
    float maxOffsetZ = -20;
    bool cleared = false;

private:
    FoodQueue* queue_ = nullptr;
    size_t targetIndex_ = 0;
    engine::TweenHandle lookTW_;  // the turn under way; a new turn replaces it
    void RefreshShown();
};
