#pragma once
#include <string>

#include "framework/ui/UIScreen.h"
#include "platform/runtime/Routine.h"

namespace plat {
class SceneObject;
class UIImage;
class UIText;
} // namespace plat

namespace pipette {

// The skin reward: a pop-up over a passed level offering one locked skin of the catalogue, shown
// as the person it dresses the painter as. "Get it" plays a rewarded video (placement
// SkinReward): granted, DoUseDelay unlocks and selects the skin; refused or failed, DoUseFailDelay
// ends the offer without it. The cancel button shows after two seconds. Every way out ends the
// offer (User.SkinRewardToPlayed back to -1) and starts the next level, once: after the first
// press that ends it, or while its video is being asked for, further presses do nothing.
//
// On game time from the start: 0 the panel's "Show"; 2 s BtnCancel shown.
// After the video (real time, as game time may stand still under the ad): +0.2 s granted,
// +0.1 s not; then Close().
class SkinReward : public UIScreen {
    PLAT_COMPONENT(SkinReward, UIScreen)
public:
    static constexpr float CancelDelay = 2.0f;
    static constexpr float UseDelay = 0.2f;
    static constexpr float UseFailDelay = 0.1f;

    plat::Handle<plat::UIText> LevelText;
    plat::Handle<plat::UIImage> Icon;
    plat::Handle<plat::SceneObject> BtnCancel;
    plat::Handle<plat::SceneObject> NetworkFail;
    bool NextShowSuccScreen = false;

    static void describe(plat::ClassBuilder<SkinReward>& c);
    // "Skin/PeopleSkinUI/Skin07" for skin 7; ids of 100 and more keep all their digits.
    static std::string PicturePath(int skinId);

    void Setup(int skinId);
    // Kept for the template's take button, which asks for the video through OnClickGet.
    void OnClickUse() {}
    void OnClickGet();
    void OnClickCancel();
    // Destroys the pop-up and starts the next level.
    void Close();

    int SkinId() const { return m_skinId; }
    bool Ended() const { return m_ended; }
    bool AskingVideo() const { return m_asking; }

    void onStart() override;

private:
    plat::Routine ShowCancelCo();
    plat::Routine DoUseDelay();
    plat::Routine DoUseFailDelay();
    void OnVideo(bool granted);

    int m_skinId = 0;
    bool m_asking = false;
    bool m_ended = false;
};

} // namespace pipette
