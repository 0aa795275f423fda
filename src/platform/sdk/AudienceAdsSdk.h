#pragma once

#include "platform/sdk/MobileAdsSdk.h"

namespace plat {

// The simulated SDK of the Audience Network (one per engine: engine.service<AudienceAdsSdk>()):
// the same ad objects and event machine as MobileAdsSdk, behaving by the "audience" section of
// the SDK profile. The game registers each ad with a scene object, through which the events come.
class AudienceAdsSdk : public MobileAdsSdk {
public:
    explicit AudienceAdsSdk(Engine& engine) : MobileAdsSdk(engine, "audience") {}
};

} // namespace plat
