#pragma once

namespace plat {
class DevPage;
}

namespace pipette {

class Ads;

// The ads inspector as a tab of the developer overlay: the inspector's facts (AdsInspector, the
// same ones the state dump's "ads" section holds) written as a page a developer reads at a
// glance. Pacing comes first, as the question asked most: may an interstitial play now, and if
// not, which rule holds it back and how far it has to go. Then each placement's order list and
// where it came from, each network's loaded ads, and the last requests, newest first, with every
// network tried, its answer and how long it took.
class AdsInspectorView {
public:
    static constexpr const char* kName = "Ads";
    static void Fill(const Ads& ads, plat::DevPage& page);
};

} // namespace pipette
