#pragma once
#include "platform/render/Asset.h"
#include "platform/render/FeedbackTexture.h"
#include "platform/runtime/Component.h"

namespace plat {
template <class T>
class ClassBuilder;
}

namespace pipette {

// Drives the rain picture (a texture its shader steps from its own last picture): set up once,
// then stepped UpdateCount times every frame so the ripples keep their pace.
class CustomRTRainUpdate : public plat::Component {
    PLAT_COMPONENT(CustomRTRainUpdate, plat::Component)
public:
    plat::Asset<plat::FeedbackTexture> RainCustomRT;
    int UpdateCount = 4;

    static void describe(plat::ClassBuilder<CustomRTRainUpdate>& c);

    void onCreate() override;
    void onUpdate() override;
};

} // namespace pipette
