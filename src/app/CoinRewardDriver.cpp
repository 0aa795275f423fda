#include "app/CoinRewardDriver.h"

#include <string>

#include "core/play/GamePlay.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UIText.h"
#include "rewards/reward/CoinReward.h"

namespace pipette {

namespace {

// The amount a "+{0}" label shows; 0 when it shows none.
int RewardShown(const plat::Handle<plat::UIText>& label) {
    if (!label) return 0;
    const std::string& t = label->text();
    return t.size() > 1 && t[0] == '+' ? std::atoi(t.c_str() + 1) : 0;
}

int RewardLevelNow() {
    const GamePlay* play = GamePlay::Instance.get();
    return play ? play->CurrentLevel : 0;
}

} // namespace

bool CoinRewardDriver::step(BotHand& hand) {
    CoinReward* screen = hand.engine().findComponent<CoinReward>();
    if (!screen) {
        m_screen = {};
        return false;
    }
    if (m_screen.get() != screen) {
        m_screen = screen->handle<CoinReward>();
        m_seenFrame = hand.frame();
        m_done = false;
    }
    if (m_done || hand.holding()) return true;
    if (screen->EnableProgress) {
        // 0.1 s after the bar reads 100% the screen pays and opens the frame reward.
        if (screen->ProgressText && screen->ProgressText->text() == "100%") {
            hand.recordPaid(RewardLevelNow(), name(), RewardShown(screen->CoinText));
            m_done = true;
        }
        return true;
    }
    if (hand.frame() - m_seenFrame < SettleFrames || !screen->BtnContinue) return true;
    // Once pressed, the exit routine pays the coins shown 1.6 s later and nothing stops it.
    if (hand.press(screen->BtnContinue.get())) {
        hand.recordPaid(RewardLevelNow(), name(), RewardShown(screen->CoinText));
        m_done = true;
    }
    return true;
}

} // namespace pipette
