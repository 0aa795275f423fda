#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"

namespace plat {
template <class T>
class ClassBuilder;
class UIRect;
} // namespace plat

namespace pipette {

// The strip at the bottom of the screen kept free for the banner. It is anchored at the bottom
// edge and its height follows Ads::BannerHeight plus the banner's margins, which the adapters
// rewrite when their banner loads. Its parent object stays inactive until an AdMob banner loads
// with the remote "banner" setting on; what lies above (the game screen's bottom bar) makes way
// for it while it is active.
class UIBanner : public plat::Component {
    PLAT_COMPONENT(UIBanner, plat::Component)
public:
    plat::Handle<plat::UIRect> rectTransform;

    static void describe(plat::ClassBuilder<UIBanner>& c);

    // The height of a banner of the Audience Network or the video network, 35 points; the
    // argument is the size those adapters ask for and is not used.
    void ResetSize(int pd);
    // Lays out again one frame later (when the banner's own layout has settled), if active.
    void ResetSize();
    void UpdateSize();
    // The display's pixels per point; 1 when the SDK cannot tell.
    static float GetDeviceScale();

    // The height reserved now, in UI units: 0 while the strip is not showing.
    float ReservedHeight() const;

    void onCreate() override;

private:
    plat::Routine ResetSizeCo();
};

} // namespace pipette
