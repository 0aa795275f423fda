/*
 * Initialises the feedback texture at creation, then passes it the render system and the step
 * count on every update; without a texture both calls do nothing.
 */
#include "core/effects/CustomRTRainUpdate.h"

#include "platform/render/RenderSystem.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(CustomRTRainUpdate)

void CustomRTRainUpdate::describe(plat::ClassBuilder<CustomRTRainUpdate>& c) {
    c.field("RainCustomRT", &CustomRTRainUpdate::RainCustomRT).field("UpdateCount", &CustomRTRainUpdate::UpdateCount);
}

void CustomRTRainUpdate::onCreate() {
    if (RainCustomRT) RainCustomRT->initialize();
}

void CustomRTRainUpdate::onUpdate() {
    if (RainCustomRT) RainCustomRT->update(engine().service<plat::RenderSystem>(), UpdateCount);
}

} // namespace pipette
