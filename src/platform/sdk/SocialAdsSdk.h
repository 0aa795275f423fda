#pragma once

#include "platform/sdk/AdNetworkSdk.h"

namespace plat {

// The simulated SDK of the Audience Network (one per engine: engine.service<SocialAdsSdk>()):
// the same ad objects and event machine as AdNetworkSdk, behaving by the "audience" section of
// the SDK profile. The game registers each ad with a scene object, through which the events come.
class SocialAdsSdk : public AdNetworkSdk {
public:
    explicit SocialAdsSdk(Engine& engine) : AdNetworkSdk(engine, "audience") {}
};

} // namespace plat
