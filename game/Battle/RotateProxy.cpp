#include "Battle/RotateProxy.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"

void RotateProxy::Update() {
    auto& t = transform();
    t.SetLocalEulerAngles(t.localEulerAngles() + speed * static_cast<float>(engine::Engine::Get().clock().DeltaTime()));
}

void RotateProxy::Load(const nlohmann::json& v, std::string& error) {
    if (auto it = v.find("speed"); it != v.end()) {
        if (it->is_array() && it->size() == 3)
            speed = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
        else
            error = "\"speed\" must be an array of 3 numbers";
    }
}
