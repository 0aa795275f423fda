#pragma once
#include <string>

#include "platform/sdk/NetworkAd.h"

namespace plat {

enum class VideoNetPlacementKind { Banner, Interstitial, Rewarded };

// The SDK's own record of one placement name: what kind the app's dashboard made it and where
// its load and show stand. The game never sees it (the network speaks in names); it exists so
// the placements share the other simulated networks' event machine, history and destroyed-ad
// rules. A banner is destroyed when it is hidden and a fresh record takes its name at the next
// load; the full-screen records live for the whole run.
class VideoNetPlacement : public NetworkAd {
public:
    enum class State { Idle, Loading, Ready, Showing };

    VideoNetPlacement(AdNetworkSdk& sdk, const std::string& name, VideoNetPlacementKind kind)
        : NetworkAd(sdk, name), m_kind(kind) {}

    VideoNetPlacementKind kind() const { return m_kind; }
    State state = State::Idle;
    int generation = 0; // a banner's new load makes the answers of earlier ones stale
    bool visible = false;

    int beginShow() { return startShow(); }
    void destroy() { markDestroyed(); }

private:
    VideoNetPlacementKind m_kind;
};

} // namespace plat
