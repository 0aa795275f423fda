#pragma once
#include "ads/mediator/Advertiser.h"
#include "platform/runtime/Component.h"

namespace plat {
template <class T>
class ClassBuilder;
}

namespace pipette {

// The banner keeper: a few seconds after start-up it asks the mediator for a banner and keeps
// asking half a second after every failure. AdMob and Audience Network banners stay up once
// shown (their SDKs refresh them); a banner of the video network does not refresh itself, so
// it is taken down and asked for again every RefreshSeconds. It survives scene loads; a later
// duplicate destroys its own scene object.
class BannerAd : public plat::Component {
    PLAT_COMPONENT(BannerAd, plat::Component)
public:
    static constexpr float FirstRequestSeconds = 3.0f;
    static constexpr float RetrySeconds = 0.5f;
    static constexpr float RefreshSeconds = 40.0f;

    static void describe(plat::ClassBuilder<BannerAd>& c);

    static BannerAd* Instance;

    void Require();
    void Callback(bool succ, bool reward, Advertiser ad);
    void RefreshVideoNetBanner();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    bool m_duplicate = false;
};

} // namespace pipette
