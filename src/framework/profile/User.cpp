#include "framework/profile/User.h"

#include "platform/store/KeyValueStore.h"

namespace pipette {

User::User() { Init(); }

void User::Init() {
    Keys.Init();
    Coins.Init();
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
    LevelNum(AttrStore().getInt(AttrName::LevelNum, 1));
}

void User::LevelNum(int value) {
    levelNum = value;
    AttrStore().setInt(AttrName::LevelNum, value);
}

} // namespace pipette
