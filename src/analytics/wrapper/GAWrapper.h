#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ads/mediator/AdType.h"
#include "ads/mediator/Advertiser.h"
#include "analytics/remote/ABTest.h"
#include "platform/runtime/Component.h"
#include "platform/sdk/AnalyticsTypes.h"

namespace plat {
template <class T>
class ClassBuilder;
class AnalyticsService;
} // namespace plat

namespace pipette {

// The one component that talks to the analytics service: it starts the service, assigns the
// A/B groups, serves the remote settings and offers one operation per event, so that screens
// never build event strings themselves. It survives scene changes; a later duplicate destroys
// its own scene object.
//
// The event operations are static and send through the current engine's service, so a screen may
// call them through Instance or directly. In every event, "level" is the level number in decimal.
class GAWrapper : public plat::Component {
    PLAT_COMPONENT(GAWrapper, plat::Component)

public:
    static void describe(plat::ClassBuilder<GAWrapper>& c);

    static GAWrapper* Instance;
    static bool Inited; // start-up has run; the remote ad configuration checks it before sending

    std::unique_ptr<ABTest> ABLevel;
    std::unique_ptr<ABTest> ABReward;
    std::string currentRewardedVideoPlacement; // id of the running rewarded-video timer, empty when none

    // Design events sent by the game.
    static void DE_Enter();
    static void DE_Shop();
    static void DE_Sound();
    static void DE_Vibrate();

    // Progression events sent by the game.
    static void OnProgressionStart(int levelNumber);
    static void OnProgressionComplete(int levelNumber);
    static void OnProgressionFailScore(int levelNumber);
    static void PE_ResetClickCount(int level, int count);
    static void PE_ResetClick(int level);
    static void PE_SuccessPageInterstitialOnClickNext(int level);
    static void PE_FailPageInterstitialOnClickRestart(int level);
    static void PE_VideoReviveClick(bool b, int level);
    static void PE_VideoRevive(int level);
    static void PE_EnterBid(int level);
    static void PE_ClickNextOffer(int level, int idx);
    static void PE_ClickBestOffer(int level);
    static void PE_ClickDoubleOffer(int level, bool b);
    static void PE_GotDoubleOffer(int level);
    static void PE_FrameClick(bool b, int level);
    static void PE_GiftClick(bool b, int level);
    static void PE_Challenge(int level);
    static void PE_SkinRewardClick(bool b, int level);
    static void PE_SKinRewardGet(int level);
    static void PE_SkipClick(int level);

    // Resource events sent by the game.
    static void RE_VideRevive();
    static void RE_VideoSkin();
    static void RE_ShopBuySkin(int skinid, int cost);

    // The rest of the vocabulary: no screen sends these.
    static void DE_ShopRandom();
    static void DE_ShopSelect(int id);
    static void DE_PushEnter();
    static void OnUserEnterMainPageClickButtonDesignEvent();
    static void HomePageGamePageLevelRepeatDead(int level, int dead);
    static void OnProgressionClickNextLevel(int levelNumber);
    static void PE_UndoClick(int level);
    static void PE_CoinReviveClick(bool b, int level);
    static void PE_CoinReive(int level);
    static void PE_DoubleCoinClick(bool b, int level);
    static void PE_DoubleCoinGet(int level);
    static void PE_TreasureClick(bool b, int level);
    static void PE_TreasureGet(int level);
    static void PE_ParkClick(int level);
    static void PE_GoldClick(int level, bool click);
    static void PE_Skip(int level);
    static void PE_ReviveTimeClick(bool b, int level);
    static void PE_ReviveTime(int level);
    static void PE_ChallengeFail(int level, bool isTimeout);
    static void RE_TimeRevive();
    static void RE_VideoDoubleCoin();
    static void RE_VideoTwoKey();
    static void RE_ShopVideoSkin();
    static void RE_CoinRevive();
    static void RE_VideoSkip();
    // Purchases are not reported: both forms send nothing.
    static void NewBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                 const std::string& productId, const std::string& cardType, const std::string& receipt);
    static void NewBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                 const std::string& productId, const std::string& cardType, const std::string& receipt,
                                 const std::string& signature);

    // Ad-event support for the adapters.
    void StartRewardTimer(const std::string& adid);
    int64_t StopRewardTimer(const std::string& adid); // the measured duration in milliseconds
    static plat::AnalyticsAdType GetGAADType(AdType type);
    static std::string GetAdName(Advertiser ad);
    static plat::AnalyticsAdError getLatestAdError(const std::string& error, Advertiser ad);

    // Remote settings: every read asks the service afresh; before the settings are ready, or for
    // a missing or malformed value, the default answers.
    static bool ShowAd();                 // "show_ad", 1: on unless 0
    static int InterstitialStartLevel();  // "in_startlv", 3
    static int InterstitialRuler();       // "in_ruler", 0: non-zero paces by levels, 0 by time
    static int InterstitialLevel();       // "in_played", 1
    static int InterstitialInterval();    // "in_interval", 25 seconds
    static bool IsShowUIBanner();         // "banner", 0: on only for exactly 1
    static int InterstitialOrderRuler();  // "in_order", 0
    static int ParkingPopStartLevel();    // "parking_lv", 1
    static int DoubleRewardStartLevel();  // "d_rw_lv", 1
    static int GetRemoteInt(const std::string& key, int defaultValue);
    static std::string GetRemoteString(const std::string& key, const std::string& defaultValue);
    void onCommandCenterUpdate();

    // Creates the two A/B groups and reports them as custom dimensions 01 and 02.
    void InitABTest();

    void onCreate() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

private:
    static plat::AnalyticsService& service();
    static void design(const std::string& eventId);
    static void progression(plat::AnalyticsProgressionStatus status, const std::string& p1, const std::string& p2,
                            const std::string& p3 = "");
    static void resource(plat::AnalyticsResourceFlow flow, const std::string& currency, float amount,
                         const std::string& itemType, const std::string& itemId);

    int m_remoteListener = 0;
};

} // namespace pipette
