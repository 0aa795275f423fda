#include "framework/profile/User.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/base/Log.h"
#include "platform/store/KeyValueStore.h"

namespace pipette {

User::User() { Init(); }

void User::Init() {
    Keys.Init();
    Coins.Init();
    // The game never spends below zero; a negative count is another writer's, and the shop would
    // show it and refuse every purchase.
    if (Coins.Value() < 0) {
        plat::Log::error("stored coins " + std::to_string(Coins.Value()) + " cannot be: starting with 0 coins");
        Coins.Value(0);
    }
    Points.Init();
    SkinRewardToPlayed.Init();
    ChestSkinPassed.Init();
    Name.Init();
    PlayCount.Init();
    IsNoAds.Init();
    LastSkinRewardLevel.Init();
    Score.Init();
    BestScore.Init();
    IsNeedTutorials.Init();
    VibratorEnable.Init();
    SoundEnable.Init();
    // Below 1 is no level; the top of int is what a larger number stored by another writer reads
    // as. Neither can come from play, so the player starts again from the first level.
    const int stored = AttrStore().getInt(AttrName::LevelNum, 1);
    if (stored < 1 || stored > kHighestLevelNum) {
        plat::Log::error("stored level number " + std::to_string(stored) + " cannot be: starting at level 1");
        LevelNum(1);
    } else {
        LevelNum(stored);
    }
}

void User::LevelNum(int value) {
    const int kept = std::clamp(value, 1, kHighestLevelNum);
    if (kept != value)
        plat::Log::warning("level number " + std::to_string(value) + " is out of range: kept at " +
                           std::to_string(kept));
    levelNum = kept;
    AttrStore().setInt(AttrName::LevelNum, kept);
}

void User::AddCoins(int coins) {
    const int have = Coins.Value();
    if (coins > 0 && have > std::numeric_limits<int>::max() - coins) {
        plat::Log::warning("coins " + std::to_string(have) + " + " + std::to_string(coins) +
                           " are past the top: kept at " + std::to_string(std::numeric_limits<int>::max()));
        Coins.Value(std::numeric_limits<int>::max());
        return;
    }
    Coins.Value(have + coins);
}

} // namespace pipette
