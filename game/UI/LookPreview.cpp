/*
 * Looks the item up in RefLook's table and fills the given controls from its row, from built-in
 * values for item 0, or from greys and a numbered name for an unknown id.
 */
#include "UI/LookPreview.h"

#include "Data/RefLook.h"
#include "UI/Util.h"

void LookPreview::Show(int itemId, engine::Text* name, engine::Image* sky, engine::Image* ground) {
    const auto* found = RefLook::cacheMap().Find(itemId);
    const RefLook* look = found ? found->get() : nullptr;
    // A table row for id 0 takes precedence over the built-in look.
    const bool own = !look && itemId == 0;
    if (look) Util::SetText(name, look->Name);
    else if (own) Util::SetText(name, "Classic");
    else Util::SetTextFormat(name, "Item {0}", {itemId});
    const glm::vec4 ownSky(0.72f, 0.86f, 0.98f, 1.0f), ownGround(0.55f, 0.75f, 0.40f, 1.0f);
    const glm::vec4 unknownSky(0.8f, 0.8f, 0.8f, 1.0f), unknownGround(0.6f, 0.6f, 0.6f, 1.0f);
    if (sky) Util::SetRGB(sky, look ? look->SkyTop : own ? ownSky : unknownSky);
    if (ground) Util::SetRGB(ground, look ? look->Ground : own ? ownGround : unknownGround);
}
