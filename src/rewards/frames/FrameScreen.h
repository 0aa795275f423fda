#pragma once
#include "rewards/frames/RewardSceneScreen.h"

namespace pipette {

// The frame reward, in the scene "Frame" that the points of the coin reward open at 100: the
// next picture frame around the finished painting, made the current one for a rewarded video
// (placement Frame). The scene's own model is frame 2; any other offered frame replaces it with
// its "Frame/Frame{n}" template, stood up to face the scene's showcase camera on layer 31.
// The get button's video, the no-thanks button and the way out are RewardSceneScreen's.
//
// On game time:
//   start     m_frameIdx = min(4, CurrentFrame + 1); the frame model for it in place
//   get       granted: "Get" plays; its end stores m_frameIdx as CurrentFrame and closes the scene
//   no thanks "Close"; 0.4 s later the interstitial if due; the scene closes
// The next level's reset rebuilds the frame around the painting from CurrentFrame.
class FrameScreen : public RewardSceneScreen {
    PLAT_COMPONENT(FrameScreen, RewardSceneScreen)
public:
    static constexpr int MaxFrame = 4;
    static constexpr int SceneFrameIndex = 2; // the model the scene holds
    static constexpr int FrameLayer = 31;      // what the showcase camera sees
    static constexpr float NextLevelDelay = 0.4f;

    plat::Handle<plat::SceneObject> Frame; // the frame model on show

    static void describe(plat::ClassBuilder<FrameScreen>& c);

    int FrameIdx() const { return m_frameIdx; }
    // The frame offered after `currentFrame`.
    static int OfferedFrame(int currentFrame);

    void NextLevel() override;
    void onStart() override;

protected:
    AdPlacement Placement() const override { return AdPlacement::Frame; }
    const char* RewardState() const override { return "Get"; }
    float CloseSeconds() const override { return NextLevelDelay; }
    void ReportClick(bool video, int level) const override;
    void HandOutReward() override;

private:
    void ShowFrameModel();

    int m_frameIdx = 0;
};

} // namespace pipette
