#pragma once
// Receives the events placed in an object's animation clips and forwards them.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Singletons.h"

class AniEventProxy : public engine::Behaviour {
public:
    std::function<void()> DarkDownAction, EatOverAction, SpringAction, SpringRecoverAction;
    // Closes the transition mask; the window manager installs it.
    static inline const engine::SessionStatic<std::function<void()>, AniEventProxy> CloseChangeMask;

    void DarkDown();
    void EatOver();
    void GuideSpringAni();
    void SpringRecover();
    void DarkOver();
    // Gives its own object back to the pool.
    void Recycle();
    // An animation event by the name placed in the clip.
    bool Invoke(const std::string& eventName);
    bool OnMessage(const std::string& method) override;
};
