/*
 * Scales each frame's turn by the frame time, so the speed read from JSON holds at any frame rate.
 */
#include "Battle/RotateProxy.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/JsonValues.h"

void RotateProxy::Update() {
    auto& t = transform();
    t.SetLocalEulerAngles(t.localEulerAngles() + speed * static_cast<float>(engine::Engine::Get().clock().DeltaTime()));
}

void RotateProxy::Load(const nlohmann::json& v, std::string& error) { engine::ReadVec3(v, "speed", speed, error); }
