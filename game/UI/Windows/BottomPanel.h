#pragma once
// The level screen's booster bar: one button for each booster of the world. The buttons point into
// the world's boosters, so they are made again when the bar opens on a world it was not made for.
#include <cstdint>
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

private:
    void Build();
    uint64_t builtFor_ = 0;  // the serial of the world the buttons point into
};
