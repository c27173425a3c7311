#pragma once
// The screen root: four UI layers, each window placed in the one its settings name.
#include <string_view>

#include "Frame/Singleton.h"
#include "UI/WindowInfo.h"

class UIRootTwoD : public SingletonMonoBehavior<UIRootTwoD> {
public:
    static constexpr std::string_view TypeName = "UIRootTwoD";
    int MaxRate = 60;
    engine::Transform* normalCanvas = nullptr;
    engine::Transform* modalCanvas = nullptr;
    engine::Transform* tipCanvas = nullptr;
    engine::Transform* systemCanvas = nullptr;

    void Awake() override;
    void InitCanvas();
    void SortWindow(engine::Transform* winTransform, WindowType winType);
};
