/*
 * Stores a scene object's handle in the ad and marks it registered.
 */
#include "platform/sdk/MobileAd.h"

#include "platform/runtime/SceneObject.h"

namespace plat {

void MobileAd::registerWith(SceneObject& object) {
    m_owner = object.handle();
    m_registered = true;
}

} // namespace plat
