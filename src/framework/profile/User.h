#pragma once
#include <limits>

#include "framework/attributes/BoolAttrValue.h"
#include "framework/attributes/IntAttrValue.h"
#include "framework/attributes/StringAttrValue.h"
#include "framework/profile/AttrName.h"

namespace pipette {

// The player's persistent profile. Every value lives in the key-value store under its key and is
// written the moment it changes; there is no save step. Reached through Game::User().
class User {
public:
    // In creation order.
    IntAttrValue Keys{AttrName::Keys, 0};
    IntAttrValue Coins{AttrName::Coins, 0};
    IntAttrValue Points{AttrName::Points, 0};
    IntAttrValue SkinRewardToPlayed{AttrName::SkinRewardToPlayed, -1};
    IntAttrValue ChestSkinPassed{AttrName::ChestSkinPassed, 100};
    StringAttrValue Name{AttrName::UserName, ""};
    IntAttrValue PlayCount{AttrName::PlayCount, 0};
    BoolAttrValue IsNoAds{AttrName::NoAds, false};
    BoolAttrValue IsNeedTutorials{AttrName::IsNeedTutorials, true};
    BoolAttrValue VibratorEnable{AttrName::VibratorEnable, true};
    BoolAttrValue SoundEnable{AttrName::SoundEnable, false}; // a fresh install starts silent
    IntAttrValue Score{AttrName::Score, 0};
    IntAttrValue BestScore{AttrName::BestScore, 0};
    IntAttrValue LastSkinRewardLevel{AttrName::LastSkinRewardLevel, 0};

    // Levels started in this run; never stored.
    int CurrentPlayCount = 0;

    User();
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    // (Re)loads every value from the store and writes it back, so afterwards every key exists.
    void Init();

    // The highest level number kept: one below the top of int, so that the advance by one (and the
    // "next level" label) cannot overflow.
    static constexpr int kHighestLevelNum = std::numeric_limits<int>::max() - 1;

    // The 1-based level number, stored under "LevelNum" at once when written; no notification.
    // A number outside 1..kHighestLevelNum is held at the nearer end, with a warning.
    int LevelNum() const { return levelNum; }
    void LevelNum(int value);

    // Pays `coins` (a reward, never negative) into Coins. A wallet near the top of int, which only
    // another writer can have left, is held at the top with a warning rather than wrapping round.
    void AddCoins(int coins);

private:
    int levelNum = 1;
};

} // namespace pipette
