/*
 * Decides whether a passed level brings a skin offer and opens the pop-up for it. SkinFor only
 * reads the stored offer and may draw a new skin; OpenIfDue writes the choice to the user profile
 * and hands it to the screen.
 */
#include "rewards/skinreward/SkinRewardOffer.h"

#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "framework/ui/UIManager.h"
#include "platform/base/Log.h"
#include "rewards/frames/RewardAds.h"
#include "rewards/skinreward/SkinReward.h"
#include "rewards/skins/SkinManager.h"

namespace pipette {

int SkinRewardOffer::SkinFor(int level) {
    // With an offer every 5 levels, level 10 passes and level 12 does not.
    if (level <= 0 || level % LevelsPerOffer != 0) return 0;
    SkinManager& skins = Game::SkinManager();
    if (!skins.HasVideoRewardSkin()) return 0;
    const int stored = Game::User().SkinRewardToPlayed.Value();
    if (stored > 0) {
        const auto info = skins.GetSkinInfo(stored);
        // A stored skin unlocked in the meantime, for instance in the shop, is dropped in favour
        // of a new draw.
        if (info && !info->IsUnlock) return stored;
    }
    const auto pick = skins.GetRandVideoRewardSkin();
    return pick ? pick->SkinId : 0;
}

bool SkinRewardOffer::OpenIfDue() {
    const int skinId = SkinFor(RewardAds::CurrentLevel());
    UIManager* ui = UIManager::Instance.get();
    if (skinId == 0 || !ui) return false;
    auto* screen = dynamic_cast<SkinReward*>(ui->ShowSkinReward());
    if (!screen) {
        plat::Log::warning("the skin reward has no template: on to the next level");
        return false;
    }
    // Stored only once the screen exists, so a missing template leaves the saved offer as it was.
    Game::User().SkinRewardToPlayed.Value(skinId);
    screen->Setup(skinId);
    return true;
}

} // namespace pipette
