#pragma once
// A place in a building where an animal may go and stand; claimed by the animal walking there.
#include "engine/GameObject.h"

class WalkPoint {
public:
    explicit WalkPoint(engine::GameObject* o) : go_(o) {}
    engine::GameObject* go() const { return go_.get(); }
    engine::Transform* Tran() const { return go_ ? &go_->transform() : nullptr; }
    bool isUse() const { return isUse_; }
    void SetUse(bool use) { isUse_ = use; }

private:
    engine::Handle<engine::GameObject> go_;
    bool isUse_ = false;
};
