#pragma once
// The dark mask behind a window that asks for one; the window manager keeps a pool of them.
#include <cstdint>

#include "engine/GameObject.h"

enum class UIMaskState : int32_t { None = 0, Use = 1 };

class MaskItemView {
public:
    explicit MaskItemView(engine::GameObject* go) : ItemGO(go) {}
    // Places the mask directly behind the window and marks it in use.
    void SetData(engine::Transform* winTR);
    void ClearData();
    // The mask stays drawn while its window closes, but taps pass through it.
    void LetTapsThrough();
    engine::Handle<engine::GameObject> ItemGO;  // the mask of a game that is gone reads as none
    UIMaskState State = UIMaskState::None;
};
