/*
 * Draws nothing: each Render adds one frame and counts the objects active in the hierarchy.
 */
#include "engine/Renderer.h"

#include "engine/World.h"

namespace engine {

void NullRenderer::Render(const World& world, int, int) {
    ++frames_;
    size_t n = 0;
    world.ForEachObject([&](GameObject& o) {
        if (o.activeInHierarchy()) ++n;
    });
    objects_ = n;
}

}  // namespace engine
