#pragma once
// The service layer's singletons and routine host, named in its own namespace so that it builds
// without the game.
#include <string>

#include "engine/Routine.h"
#include "engine/Singletons.h"

namespace QuibGames::Bundles::Internal {

using ISingleton = engine::ISingleton;
template <typename T>
using Singleton = engine::PlainSingleton<T>;
template <typename T, typename Base = engine::Behaviour>
using SingletonMonoBehavior = engine::SceneSingleton<T, Base>;

class QuibCoDelegator : public SingletonMonoBehavior<QuibCoDelegator, engine::RoutineHost> {
public:
    static constexpr std::string_view TypeName = "QuibCoDelegator";
    static engine::RoutineHandle Coroutine(engine::Routine routine, std::string name = {}) {
        return Instance()->StartRoutine(std::move(routine), std::move(name));
    }
    static void StopCoroutineEx(const engine::Routine& routine) { Instance()->StopRoutine(routine); }
    static void StopCoroutineEx(engine::RoutineHandle handle) { Instance()->StopRoutine(handle); }
    static void StopCoroutineEx(const std::string& _routine) { Instance()->StopRoutine(_routine); }
};

}  // namespace QuibGames::Bundles::Internal
