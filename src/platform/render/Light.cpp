/*
 * Adds the light to the engine's RenderSystem by raw pointer while it is enabled, removes it on
 * disable, and describes its three editable fields by name.
 */
#include "platform/render/Light.h"

#include "platform/render/RenderSystem.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"

namespace plat {

PLAT_DEFINE_COMPONENT(Light)

void Light::describe(ClassBuilder<Light>& c) {
    c.field("kind", &Light::kind).field("color", &Light::color).field("intensity", &Light::intensity);
}

void Light::onEnable() {
    engine().service<RenderSystem>().add(this);
}
void Light::onDisable() {
    engine().service<RenderSystem>().remove(this);
}

} // namespace plat
