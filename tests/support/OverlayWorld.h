#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/PlatformClasses.h"
#include "platform/input/PointerRouter.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/sdk/TestAdOverlay.h"
#include "platform/sdk/TestAdScreen.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICanvas.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIRect.h"
#include "support/GameButton.h"
#include "support/SdkTestEngine.h"

namespace pipette::test {

// An engine on the default phone's screen (1080 x 2340) whose simulated ad SDKs follow `profile`
// and put their ads on the test ad overlay, over a full-screen button of the "game" that counts
// the taps reaching it. With `autoViewer` the profile's viewer closes the ads.
struct OverlayWorld : SdkTestEngine {
    explicit OverlayWorld(nlohmann::json profile, bool autoViewer = false) : SdkTestEngine(std::move(profile)) {
        plat::registerPlatformClasses();
        engine.service<plat::TestAdOverlay>().setAutoViewer(autoViewer);
        addFullScreenGameButton(engine, [this] { ++gameTaps; });
    }
    plat::TestAdOverlay& overlay() { return engine.service<plat::TestAdOverlay>(); }
    // A press and, one frame later, a release at a screen point.
    void tap(glm::vec2 p) {
        auto& router = engine.service<plat::PointerRouter>();
        router.down(p);
        frames(1);
        router.up(p);
        frames(1);
    }
    glm::vec2 middle() const { return {540.0f, 1170.0f}; }
    glm::vec2 closeButton() {
        plat::TestAdScreen* ad = overlay().current();
        return ad->CloseButton->getComponent<plat::UIRect>()->screenCenter();
    }
    // Frames, one at a time, until an ad is up (or `limit` frames went by); whether one is.
    bool untilShowing(int limit = 10) {
        for (int i = 0; i < limit && !overlay().isShowing(); ++i) frames(1);
        return overlay().isShowing();
    }
    int gameTaps = 0;
};

// A routine of the game on game time: it counts the tenths of a game second it has waited.
struct GameTimeTicker : plat::Component {
    int ticks = 0;
    plat::Routine Tick() {
        for (;;) {
            co_await plat::Seconds{0.1f};
            ++ticks;
        }
    }
};

} // namespace pipette::test
