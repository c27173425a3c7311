/*
 * Ties two component classes to literal names in the shared factory, so renaming a class leaves
 * its registered name unchanged.
 */
#include "SDK/SDKComponents.h"

#include "SDK/Internal/QuibSDKBundleBehaviour.h"
#include "SDK/Tracking.h"
#include "engine/ComponentFactory.h"

void RegisterSDKComponents() {
    auto& f = engine::ComponentFactory::Instance();
    f.Register<QuibGames::Bundles::Internal::QuibSDKBundleBehaviour>("QuibSDKBundleBehaviour");
    f.Register<CrashCallBack>("CrashCallBack");
}
