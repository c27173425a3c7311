#pragma once
// The level screen's booster bar: one button for each booster of the world.
#include <memory>
#include <vector>

#include "UI/Windows/BtnItem.h"
#include "engine/GameObject.h"

class BottomPanel {
public:
    explicit BottomPanel(engine::GameObject* bar);
    engine::GameObject* go;
    engine::Transform* Trans;
    std::vector<std::unique_ptr<BtnItem>> btnList;
    void SetData();
    void ClearData();
};
