#pragma once
// The game's singletons: Singleton<T> for plain managers, SingletonMonoBehavior<T> for managers that
// live on a scene object.
#include "engine/Singletons.h"

using ISingleton = engine::ISingleton;
template <typename T>
using Singleton = engine::PlainSingleton<T>;
template <typename T, typename Base = engine::Behaviour>
using SingletonMonoBehavior = engine::SceneSingleton<T, Base>;
