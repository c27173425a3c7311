#pragma once
// The spring booster's tutorial demonstration: an animal in the guide somersaults and flies forward
// when the guide's animation fires its spring event, and is put back when it fires the recover
// event, so the clip can loop. The events reach it through an AniEventProxy named in the template
// ("aniEvent": a path looked up from this object and then from each of its parents; without one,
// the proxy on this object); the flight is the FlyItemProxy on this object.
#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Tween.h"

class AniEventProxy;
class FlyItemProxy;

class SpringDemonstration : public engine::Behaviour {
public:
    static constexpr std::string_view TypeName = "SpringDemonstration";
    static constexpr double kTurnTime = 0.75;
    static inline const glm::vec3 kFlight{0.0f, 0.0f, -5.0f};

    engine::Handle<AniEventProxy> aniEvent;
    glm::vec3 startPos{0.0f}, targetPos{0.0f};
    engine::Handle<FlyItemProxy> flyItem;

    void Load(const nlohmann::json& values, std::string& error) override;
    void Start() override;
    void OnDestroy() override;
    void OnSpringDemonstration();
    void OnSpringRecover();
    // Turns its world X angle to targetEulerX over the duration, Y and Z held where they start.
    void RotateXEuler(double duration, float targetEulerX);

private:
    std::string aniEventPath_;
    engine::TweenHandle turnTW_;
};
