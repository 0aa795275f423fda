/*
 * Binds an ad to a scene object, whose handle canDeliver tests later.
 */
#include "platform/sdk/NetworkAd.h"

#include "platform/runtime/SceneObject.h"

namespace plat {

void NetworkAd::registerWith(SceneObject& object) {
    m_owner = object.handle();
    m_registered = true;
}

} // namespace plat
