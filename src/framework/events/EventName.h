/*
 * Gives the event bus's senders and listeners one shared spelling for each event name. The
 * constants are plain C strings, and the markers GEventAttribute and GEventMethodAttribute copy
 * them into a std::string, so a marker does not depend on the pointer it was built from. Compare
 * them as text: == between two const char* values compares addresses.
 */
#pragma once

namespace pipette {

// Event names for the bus; each constant's value is its own name.
struct EventName {
    static constexpr const char* None = "None";
    static constexpr const char* Test = "Test";
    static constexpr const char* CurrentScoreChanged = "CurrentScoreChanged";
    static constexpr const char* BestScoreChanged = "BestScoreChanged";
    static constexpr const char* CoinChanged = "CoinChanged";
    static constexpr const char* GoldChanged = "GoldChanged";
    static constexpr const char* ItemSelectChanged = "ItemSelectChanged";
    static constexpr const char* PurchaseOk = "PurchaseOk";
    static constexpr const char* RemoveAds = "RemoveAds";
    // A value here can be repeated as a literal elsewhere, and the compiler does not link the two.
    // RateEvent, StartGameSoloEvent and StartGameVersusEvent spell out "Rate", "StartGameSolo" and
    // "StartGameVersus" in their PIPETTE_GEVENT lines, so changing one of those values means
    // changing the handler as well.
    static constexpr const char* Relive = "Relive";
    static constexpr const char* PauseGame = "PauseGame";
    static constexpr const char* StaminaChanged = "StaminaChanged";
    static constexpr const char* KeyChanged = "KeyChanged";
    static constexpr const char* LevelItemClicked = "LevelItemClicked";
    static constexpr const char* ChallengeBuyBall = "ChallengeBuyBall";
    static constexpr const char* GotoMainMenuScreen = "GotoMainMenuScreen";
    static constexpr const char* GotoShop = "GotoShop";
    static constexpr const char* Rate = "Rate";
    static constexpr const char* ShowRank = "ShowRank";
    static constexpr const char* StartGameSolo = "StartGameSolo";
    static constexpr const char* StartGameVersus = "StartGameVersus";
    static constexpr const char* GameStarted = "GameStarted";
    static constexpr const char* GameOver = "GameOver";
    static constexpr const char* UpdateBallPos = "UpdateBallPos";
    // Same text as AttrName::NoAds, but that one is a store key and this one a bus name, so either
    // can change without the other.
    static constexpr const char* NoAds = "NoAds";
    static constexpr const char* GameModeChanged = "GameModeChanged";
    static constexpr const char* OneHeroDeadOrMiss = "OneHeroDeadOrMiss";
    static constexpr const char* OnKillNumChanged = "OnKillNumChanged";
    static constexpr const char* OnPlayerKillOthers = "OnPlayerKillOthers";
    static constexpr const char* OnStageLoaded = "OnStageLoaded";
    static constexpr const char* OnDoubleRewardGet = "OnDoubleRewardGet";
    static constexpr const char* UsernameChanged = "UsernameChanged";
    static constexpr const char* OnSkinChanged = "OnSkinChanged";
    static constexpr const char* OnCubeColorChanged = "OnCubeColorChanged";
    static constexpr const char* HitBound = "HitBound";
};

} // namespace pipette
