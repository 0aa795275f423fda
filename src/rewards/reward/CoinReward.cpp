/*
 * Runs the coin screen's two layouts as timed routines. onStart fills the labels, then either
 * starts ProgressCo, which stores the points and chooses between the frame scene and the "Next"
 * animation, or shows the button whose press starts ExitCo. Both routines pay m_coins near their
 * end, so a screen destroyed earlier has paid nothing; ShowBidding leaves without paying.
 */
#include "rewards/reward/CoinReward.h"

#include <string>
#include <vector>

#include "core/play/GamePlay.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "framework/ui/UIManager.h"
#include "platform/anim/StateAnimator.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/tween/TweenHelpers.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIText.h"
#include "rewards/frames/GiftBoxScreen.h"
#include "rewards/skinreward/SkinRewardOffer.h"
#include "rewards/reward/PointsAdvance.h"

namespace pipette {

namespace {

// Falls back to level 1, so the label and the points increase still have a level to work with.
int RewardLevel() {
    const GamePlay* play = GamePlay::Instance.get();
    return play ? play->CurrentLevel : 1;
}

void PayReward(int coins) {
    Game::User().AddCoins(coins);
}

} // namespace

PLAT_DEFINE_COMPONENT(CoinReward)

void CoinReward::describe(plat::ClassBuilder<CoinReward>& c) {
    c.field("EnableProgress", &CoinReward::EnableProgress)
        .field("ProgressText", &CoinReward::ProgressText)
        .field("ProgressBar", &CoinReward::ProgressBar)
        .field("ProgressDura", &CoinReward::ProgressDura)
        .field("LevelText", &CoinReward::LevelText)
        .field("CoinText", &CoinReward::CoinText)
        .field("BtnContinue", &CoinReward::BtnContinue)
        .field("CoinIconRoot", &CoinReward::CoinIconRoot)
        .field("Anim", &CoinReward::Anim)
        .field("CashFly", &CoinReward::CashFly)
        .field("m_coins", &CoinReward::m_coins)
        .method("OnClickContinue", &CoinReward::OnClickContinue)
        .method("ShowBidding", &CoinReward::ShowBidding);
}

int CoinReward::GetIncrease(int level) { return PointsAdvance::GetIncrease(level); }

void CoinReward::onStart() {
    m_coins = RewardCoins;
    if (LevelText) LevelText->setText("Level " + std::to_string(RewardLevel()));
    if (CoinText) CoinText->setText("+" + std::to_string(m_coins));
    // Hidden for both layouts first; the progress layout never brings it back, as it leaves
    // without a press.
    if (BtnContinue) BtnContinue->setActive(false);
    if (EnableProgress) {
        startRoutine(ProgressCo(), "ProgressCo");
    } else {
        if (BtnContinue) BtnContinue->setActive(true);
        if (Anim) Anim->setBool("Next", true);
    }
    if (CashFly) CashFly->object().setActive(false);
}

plat::Routine CoinReward::ProgressCo() {
    // Store writes the profile at once, so this must run once per solved level: a second run would
    // advance the points again.
    const PointsAdvance::Step step = PointsAdvance::Store(RewardLevel());
    std::vector<plat::Handle<plat::UIImage>> bars{ProgressBar};
    co_await PointsAdvance::Animate(std::move(bars), ProgressText, step, ProgressDura);
    co_await plat::Seconds{AfterProgressSeconds};
    // The step still says full although the stored points are already back at 0, so the decision
    // has to come from step and not from the profile.
    if (step.full()) {
        if (GamePlay* play = GamePlay::Instance.get()) play->ShowFrameScene();
        PayReward(m_coins);
        engine().destroy(&object());
        co_return;
    }
    if (Anim) Anim->play("Next", 1, 0.0f);
}

void CoinReward::ShowBidding() {
    engine().destroy(&object());
    if (UIManager* ui = UIManager::Instance.get()) ui->ShowCoinBidding();
}

void CoinReward::OnClickContinue() { startRoutine(ExitCo(), "ExitCo"); }

plat::Routine CoinReward::ExitCo() {
    if (Anim) Anim->setEnabled(false);
    // With the button hidden it cannot be pressed again while the exit runs, which would start
    // another exit and another payment.
    if (BtnContinue) BtnContinue->setActive(false);
    if (CoinIconRoot) plat::tweenScale(CoinIconRoot->transform(), 0.0f, IconShrinkSeconds)->setEase(plat::Ease::Linear);
    // The wait is 0.01 s shorter than the shrink, so the coin flight appears just before the icons
    // are gone. Payment follows at 0.29 + 1.3 = 1.59 s.
    co_await plat::Seconds{CashFlyAfterSeconds};
    if (CashFly) CashFly->object().setActive(true);
    co_await plat::Seconds{CashFlySeconds};
    // Paid before the branch, so the coins arrive whichever screen follows. The gift box is asked
    // first; when it opens, the skin offer is not asked.
    PayReward(m_coins);
    // Every few levels the gift box or the skin reward comes between this level and the next.
    if (GiftBoxScreen::OpenIfDue() || SkinRewardOffer::OpenIfDue()) {
        engine().destroy(&object());
        co_return;
    }
    if (GamePlay* play = GamePlay::Instance.get()) play->NextLevel();
}

} // namespace pipette
