#pragma once
// One food item: it steps forward in its lane, walks to the animal that will eat it and hops into it.
#include <glm/glm.hpp>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Tween.h"

class AnimalView;

class FoodView {
public:
    FoodView(engine::GameObject* _go, int _indexX, int _indexZ, int _color);
    void SetData();
    void ClearData();
    void Update();
    void FreshIndex(int _indexZ, bool _isRecover);
    void SetFoodMove(AnimalView* _carView);
    std::vector<glm::vec3> PathCal(const glm::vec3& endPos) const;

    engine::Ref<engine::GameObject> go;
    engine::Transform* Trans;
    int indexX, indexZ, color;
    float speed = 6, moveSpeed = 6, recoverSpeed = 8;
    engine::TweenHandle moveTW;
    float pathTime = 0.5f;
    bool isOnMove = false;
    glm::vec3 targetPos{0.0f};
    float offset = 0.1f;
    std::vector<glm::vec3> moveList;
    AnimalView* animalView = nullptr;
    float lookTime = 0.1f;
    bool isRecover = false;
    float maxOffsetZ = -20;
    bool cleared = false;

private:
    size_t targetIndex_ = 0;
    void RefreshShown();
};
