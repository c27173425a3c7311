// Object templates: the input is a template file, loaded and checked by the resource store, then
// instantiated (every component reads its values) and destroyed, as the game does with a prefab.
#include "FuzzSupport.h"
#include "engine/GameObject.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& game = fuzz::Game();
    fuzz::PutContent("Prefab/Fuzz/Fuzz.json", fuzz::Text(data, size));
    if (auto prefab = game.resources().LoadTemplate("Prefab/Fuzz/Fuzz")) {
        auto& world = game.world();
        engine::GameObject* object = prefab->Instantiate(world, nullptr);
        world.Destroy(object);
        world.FreeDestroyed();
    }
    fuzz::EndInput();
    return 0;
}
