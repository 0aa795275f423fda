/*
 * Copies a live object by saving its tree to JSON, parsing that as a template and instantiating it
 * in the original's engine.
 */
#include "framework/ui/ObjectCopy.h"

#include <nlohmann/json.hpp>

#include "platform/content/Template.h"
#include "platform/runtime/SceneObject.h"

namespace pipette {

plat::SceneObject* ObjectCopy::Copy(const plat::SceneObject& original, plat::Transform* parent) {
    auto tree = plat::Template::fromJson(plat::saveTree(original), "copy of " + original.path());
    return tree ? tree->instantiate(original.engine(), parent) : nullptr;
}

} // namespace pipette
