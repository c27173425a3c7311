#pragma once
// How the park tells the player something (not enough diamonds, no advertisement ready): the screens
// install the teller at start-up; without one the message goes to the log.
#include <functional>
#include <string>

#include "engine/Log.h"
#include "engine/Singletons.h"

class ParkTips {
public:
    using Teller = std::function<void(const std::string&)>;
    static void Install(Teller t) { teller() = std::move(t); }
    static void Tell(const std::string& message) {
        if (teller())
            teller()(message);
        else
            engine::Log::Info("park: " + message);
    }

private:
    static Teller& teller() {
        return engine::SessionLocal<Teller, ParkTips>();
    }
};
