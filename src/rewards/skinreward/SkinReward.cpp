/*
 * Runs the offer of one skin for a rewarded video, from the pop-up's start to the next level. Two
 * flags guide it: m_asking covers the time a video is being requested, and m_ended is set once the
 * outcome is decided. Taking the offer leads through the ad callback to one of two short delays,
 * while cancelling finishes at once. All these paths reset the stored offer and meet in Close.
 * Setup must supply the skin id before the reward is granted.
 */
#include "rewards/skinreward/SkinReward.h"

#include <cstdio>

#include "analytics/wrapper/GAWrapper.h"
#include "core/play/GamePlay.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "platform/input/BackButton.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIText.h"
#include "rewards/frames/RewardAds.h"
#include "rewards/skins/SkinManager.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(SkinReward)

void SkinReward::describe(plat::ClassBuilder<SkinReward>& c) {
    c.field("LevelText", &SkinReward::LevelText)
        .field("Icon", &SkinReward::Icon)
        .field("BtnCancel", &SkinReward::BtnCancel)
        .field("NetworkFail", &SkinReward::NetworkFail)
        .field("NextShowSuccScreen", &SkinReward::NextShowSuccScreen)
        .field("m_skinId", &SkinReward::m_skinId)
        .method("OnClickUse", &SkinReward::OnClickUse)
        .method("OnClickGet", &SkinReward::OnClickGet)
        .method("OnClickCancel", &SkinReward::OnClickCancel);
}

std::string SkinReward::PicturePath(int skinId) {
    char name[40];
    // The widest int has 11 characters, so together with "Skin" the name fits the 40-byte buffer.
    std::snprintf(name, sizeof name, "Skin%02d", skinId);
    return std::string("Skin/PeopleSkinUI/") + name;
}

void SkinReward::onStart() {
    // The back button is the cancel button once it shows; before that the offer keeps it.
    engine().service<plat::BackButton>().addWayOut(BtnCancel, [this] { OnClickCancel(); }, this);
    if (LevelText) LevelText->setText("Level " + std::to_string(RewardAds::CurrentLevel()) + " Passed!");
    if (BtnCancel) BtnCancel->setActive(false);
    startRoutine(ShowCancelCo(), "ShowCancelCo");
}

plat::Routine SkinReward::ShowCancelCo() {
    co_await plat::Seconds{CancelDelay};
    // The player may have finished the video offer within the delay, and then the button must stay
    // hidden.
    if (BtnCancel && !m_ended) BtnCancel->setActive(true);
}

void SkinReward::Setup(int skinId) {
    m_skinId = skinId;
    if (Icon) Icon->setSprite(PicturePath(skinId));
}

void SkinReward::OnClickGet() {
    if (m_ended || m_asking) return;
    m_asking = true;
    GAWrapper::PE_SkinRewardClick(true, RewardAds::CurrentLevel());
    // The ad answers later, when the pop-up may already be destroyed, so the callback holds a
    // handle and tests it instead of capturing this.
    plat::Handle<SkinReward> self = handle<SkinReward>();
    RewardAds::ShowRewarded(AdPlacement::SkinReward, [self](bool granted) {
        if (self) self->OnVideo(granted);
    });
}

void SkinReward::OnVideo(bool granted) {
    m_asking = false;
    if (m_ended) return;
    // Set before the delay starts and not in Close, so that presses during the 0.1 or 0.2 seconds
    // are ignored.
    m_ended = true;
    if (BtnCancel) BtnCancel->setActive(false);
    if (granted)
        startRoutine(DoUseDelay(), "DoUseDelay");
    else
        startRoutine(DoUseFailDelay(), "DoUseFailDelay");
}

plat::Routine SkinReward::DoUseDelay() {
    co_await plat::RealSeconds{UseDelay};
    User& user = Game::User();
    SkinManager& skins = Game::SkinManager();
    // -1 means no offer is stored; SkinRewardOffer::SkinFor reuses only values above zero.
    user.SkinRewardToPlayed.Value(-1);
    skins.UnlockSkin(m_skinId);
    skins.CurrentSkinId.Value(m_skinId);
    user.LastSkinRewardLevel.Value(user.LevelNum());
    GAWrapper::RE_VideoSkin();
    GAWrapper::PE_SKinRewardGet(RewardAds::CurrentLevel());
    // Comes last because it destroys the object this coroutine works on.
    Close();
}

plat::Routine SkinReward::DoUseFailDelay() {
    co_await plat::RealSeconds{UseFailDelay};
    Game::User().SkinRewardToPlayed.Value(-1);
    Close();
}

void SkinReward::OnClickCancel() {
    if (m_ended || m_asking) return;
    m_ended = true;
    Game::User().SkinRewardToPlayed.Value(-1);
    GAWrapper::PE_SkinRewardClick(false, RewardAds::CurrentLevel());
    Close();
}

// Sets m_ended itself because it is public and can be called without going through a button.
// Without a GamePlay instance the pop-up still closes, but no level is started.
void SkinReward::Close() {
    m_ended = true;
    engine().destroy(&object());
    if (GamePlay* play = GamePlay::Instance.get()) play->NextLevel();
}

} // namespace pipette
