#include "app/SkipButtonDriver.h"

#include <string>

#include "core/play/GamePlay.h"
#include "platform/base/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "rewards/skip/SkipButton.h"

namespace pipette {

bool SkipButtonDriver::step(BotHand& hand) {
    SkipButton* skip = hand.engine().findComponent<SkipButton>();
    const GamePlay* play = GamePlay::Instance.get();
    if (!skip || !play || !skip->Button || !skip->Button->activeInHierarchy()) return false;
    if (play->CurrentLevel == m_decidedLevel) return false;
    m_decidedLevel = play->CurrentLevel;
    const std::string level = "autoplay: level " + std::to_string(play->CurrentLevel);
    // Even a player who likes the offer plays the level after a skipped one, so a run that
    // takes every offer still solves levels.
    if (play->CurrentLevel == m_skippedLevel + 1) {
        plat::Log::info(level + ": the skip offer left, the last level was skipped");
        return false;
    }
    // A challenge is only in play because the player chose to paint it.
    if (play->LevelData.Challenge) {
        plat::Log::info(level + ": the skip offer left on a challenge");
        return false;
    }
    if (!hand.takeOffer()) {
        plat::Log::info(level + ": the skip offer declined");
        return false;
    }
    plat::Log::info(level + ": the skip offer taken");
    if (!hand.press(skip->Button.get())) return false;
    m_skippedLevel = play->CurrentLevel;
    return true;
}

bool SkipButtonDriver::WaitingForVideo(BotHand& hand) {
    const SkipButton* skip = hand.engine().findComponent<SkipButton>();
    return skip && skip->WaitingForVideo();
}

} // namespace pipette
