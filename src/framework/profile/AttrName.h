/*
 * Fixes the keys under which the player's profile is kept in the key-value store. User binds its
 * fields to these constants, so the text is part of the saved data: change a value and the entry
 * under the old key is no longer read. With "Coins" respelled, for example, a returning player
 * would start from the default of 0.
 */
#pragma once

namespace pipette {

// Store key names; each constant's value is its own name. Not every one names a stored entry.
struct AttrName {
    static constexpr const char* HighScore = "HighScore";
    static constexpr const char* HighVersusScore = "HighVersusScore";
    // Backs User::Name; the field and its key are spelled differently, as with IsNoAds and
    // "NoAds".
    static constexpr const char* UserName = "UserName";
    static constexpr const char* VideoCoinChance = "VideoCoinChance";
    static constexpr const char* NoAds = "NoAds";
    static constexpr const char* LastCollectTime = "LastCollectTime";
    static constexpr const char* LastVideoUpdateTime = "LastVideoUpdateTime";
    static constexpr const char* PlayCount = "PlayCount";
    // User reads and writes this key directly with getInt and setInt, so that the level can be
    // range-checked on both paths.
    static constexpr const char* LevelNum = "LevelNum";
    static constexpr const char* Keys = "Keys";
    static constexpr const char* Coins = "Coins";
    static constexpr const char* Points = "Points";
    static constexpr const char* CurrentSkinId = "CurrentSkinId";
    static constexpr const char* UnlockedSkin = "UnlockedSkin";
    static constexpr const char* VibratorEnable = "VibratorEnable";
    static constexpr const char* SoundEnable = "SoundEnable";
    static constexpr const char* SkinRewardToPlayed = "SkinRewardToPlayed";
    static constexpr const char* ChestSkinPassed = "ChestSkinPassed";
    static constexpr const char* IsNeedTutorials = "IsNeedTutorials";
    // User loads its best score from this key, not from "HighScore".
    static constexpr const char* BestScore = "BestScore";
    static constexpr const char* Score = "Score";
    static constexpr const char* LastSkinRewardLevel = "LastSkinRewardLevel";
    static constexpr const char* SpeedLevel = "SpeedLevel";
    static constexpr const char* PowerLevel = "PowerLevel";
    static constexpr const char* CoinsLevel = "CoinsLevel";
    static constexpr const char* OfflineLevel = "OfflineLevel";
};

} // namespace pipette
