#pragma once
// The game's routine host: any code starts and stops routines across frames here. The launcher
// carries it, so its routines survive scene loads.
#include <string>

#include "Frame/Singleton.h"
#include "engine/Routine.h"

class CoDelegator : public SingletonMonoBehavior<CoDelegator, engine::RoutineHost> {
public:
    static constexpr std::string_view TypeName = "CoDelegator";

    static engine::RoutineHandle Coroutine(engine::Routine routine, std::string name = {}) {
        return Instance()->StartRoutine(std::move(routine), std::move(name));
    }
    static void StopCoroutineEx(const engine::Routine& routine) { Instance()->StopRoutine(routine); }
    static void StopCoroutineEx(engine::RoutineHandle handle) { Instance()->StopRoutine(handle); }
    static void StopCoroutineEx(const std::string& _routine) { Instance()->StopRoutine(_routine); }
};
