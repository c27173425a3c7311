#pragma once
// Fits a camera's zoom to the screen's shape when its object is made: a wide screen (width / height
// above 0.7) comes 0.5 closer, a tall one (0.5 or less) 2.5 wider; the camera on the child named by
// uiCamera takes the same size.
#include <string>

#include "engine/Camera.h"
#include "engine/Component.h"

class CameraProxy : public engine::Behaviour {
public:
    std::string uiCamera = "uiCamera";
    void Load(const nlohmann::json& values, std::string& error) override;
    void Awake() override { Adapt(); }
    // The size change for a screen of that width over height.
    static float SizeChange(float ratio);
    void Adapt();
};
