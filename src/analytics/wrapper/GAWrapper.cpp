/*
 * Turns game moments into calls on the analytics service: the event operations fill in fixed
 * strings and pass them through design, progression or resource, which fetch the service from the
 * current engine. onCreate makes the first wrapper the shared Instance, starts the service,
 * subscribes to remote settings and sets the A/B groups; onDestroy takes back the subscription and
 * the shared state. The integer settings funnel through GetRemoteInt, which falls back to the
 * caller's default. Events need no instance, while the reward timer's id belongs to the wrapper it
 * was started on.
 */
#include "analytics/wrapper/GAWrapper.h"

#include "framework/utils/DecimalInt.h"
#include "platform/base/Log.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/sdk/AnalyticsService.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(GAWrapper)

GAWrapper* GAWrapper::Instance = nullptr;
// Set as the last step of onCreate and cleared in onDestroy, so true means the service was started
// and both A/B dimensions were sent.
bool GAWrapper::Inited = false;

namespace {
using Status = plat::AnalyticsProgressionStatus;
using Flow = plat::AnalyticsResourceFlow;

// The service accepts only currencies, item types and dimension values declared when it starts;
// every resource event and A/B group of the game must appear here.
plat::AnalyticsSettings analyticsSettings() {
    plat::AnalyticsSettings s;
    s.resourceCurrencies = {"gold", "life", "skin", "time", "chance", "key", "skip"};
    // Case counts: RE_VideRevive sends "Continue" while RE_TimeRevive and RE_CoinRevive send
    // "continue", and "Skin_get" and "skin_get" are likewise sent by different operations.
    // Dropping one spelling as a duplicate would leave its events undeclared.
    s.resourceItemTypes = {"skin", "Continue", "continue", "Skin_get", "skin_get", "bonus_coins", "key_get",
                           "skip_get"};
    // These strings must match, character for character, the ones InitABTest passes to
    // setCustomDimension01 and setCustomDimension02.
    s.customDimensions01 = {"level-a", "level-b"};
    s.customDimensions02 = {"reward-a", "reward-b"};
    return s;
}

std::string num(int n) { return std::to_string(n); }
const char* pick(bool b, const char* ifTrue, const char* ifFalse) { return b ? ifTrue : ifFalse; }

} // namespace

void GAWrapper::describe(plat::ClassBuilder<GAWrapper>& c) {
    c.field("currentRewardedVideoPlacement", &GAWrapper::currentRewardedVideoPlacement);
}

// Looks the service up on each call instead of keeping a reference, so static events sent after a
// new engine has taken over reach that engine's service.
plat::AnalyticsService& GAWrapper::service() { return plat::Engine::current().service<plat::AnalyticsService>(); }

void GAWrapper::design(const std::string& eventId) { service().addDesignEvent(eventId); }

// p3 defaults to an empty string, so a two-part event still passes four arguments: PE_EnterBid(12)
// sends Complete, "bid", "12" and "".
void GAWrapper::progression(Status status, const std::string& p1, const std::string& p2, const std::string& p3) {
    service().addProgressionEvent(status, p1, p2, p3);
}

// The direction lies in flow, not in the sign of amount: a purchase passes its cost as it stands,
// with Sink.
void GAWrapper::resource(Flow flow, const std::string& currency, float amount, const std::string& itemType,
                         const std::string& itemId) {
    service().addResourceEvent(flow, currency, amount, itemType, itemId);
}

// ---- start-up and life cycle ----

void GAWrapper::onCreate() {
    // A second wrapper leaves before it touches the service, so the service is not started twice
    // and no second listener is added.
    if (Instance && Instance != this) {
        engine().destroy(&object());
        return;
    }
    object().keepAcrossLoads();
    Instance = this;
    plat::AnalyticsService& s = service();
    // The settings declare the allowed dimension values, so this has to come before InitABTest
    // sends them.
    s.initialize(analyticsSettings());
    // The lambda holds a raw this pointer. The returned id is what onDestroy needs to unsubscribe;
    // without that, a later settings update would call into a destroyed wrapper.
    m_remoteListener = s.addRemoteSettingsListener([this] { onCommandCenterUpdate(); });
    // Logs the state at start-up without waiting for the listener's first call.
    onCommandCenterUpdate();
    InitABTest();
    Inited = true;
}

void GAWrapper::onDestroy() {
    // A duplicate turned away in onCreate never subscribed and its listener id is still 0. It must
    // not clear the statics that belong to the live wrapper.
    if (Instance != this) return;
    // Only the engine's end takes the live wrapper away; a later engine starts afresh.
    service().removeRemoteSettingsListener(m_remoteListener);
    // Clearing the pointer lets the next wrapper pass the duplicate test in onCreate; a stale one
    // would make it destroy itself.
    Instance = nullptr;
    Inited = false;
}

void GAWrapper::onApplicationPause(bool paused) {
    // The id is set by StartRewardTimer and cleared by StopRewardTimer, so pausing with no timer
    // running makes no call to the service.
    if (currentRewardedVideoPlacement.empty()) return;
    if (paused)
        service().pauseTimer(currentRewardedVideoPlacement);
    else
        service().resumeTimer(currentRewardedVideoPlacement);
}

// ---- design events ----

void GAWrapper::DE_Enter() { design("homepage:enter"); }
void GAWrapper::DE_Shop() { design("homepage:shop"); }
void GAWrapper::DE_Sound() { design("homepage:set:sound"); }
void GAWrapper::DE_Vibrate() { design("homepage:set:vibrate"); }
void GAWrapper::DE_ShopRandom() { design("homepage:shop:random"); }
// Skin 7 gives "homepage:shop:skin_7".
void GAWrapper::DE_ShopSelect(int id) { design("homepage:shop:skin_" + num(id)); }
void GAWrapper::DE_PushEnter() { design("push:enter"); }
void GAWrapper::OnUserEnterMainPageClickButtonDesignEvent() { design("homePage: enter"); }
// Level 12 with dead 3 gives "homePage:gamePage:repeat:repeat_12:3".
void GAWrapper::HomePageGamePageLevelRepeatDead(int level, int dead) {
    design("homePage:gamePage:repeat:repeat_" + num(level) + ":" + num(dead));
}

// ---- progression events ----

void GAWrapper::OnProgressionStart(int levelNumber) { progression(Status::Start, "game", "level", num(levelNumber)); }
// Uses the same three parts as OnProgressionStart and OnProgressionFailScore, with only the status
// changed, so the start and outcome of level 12 share "game", "level", "12". Changing the parts in
// one of them would break that match.
void GAWrapper::OnProgressionComplete(int levelNumber) {
    progression(Status::Complete, "game", "level", num(levelNumber));
}
void GAWrapper::OnProgressionFailScore(int levelNumber) {
    progression(Status::Fail, "game", "level", num(levelNumber));
}
// The count takes the second part and the level the third, the reverse of the parameter order:
// level 12 with count 3 sends "continuePage2", "3", "12".
void GAWrapper::PE_ResetClickCount(int level, int count) {
    progression(Status::Complete, "continuePage2", num(count), num(level));
}
// "continuePage" is shared with PE_Challenge, PE_CoinReviveClick and PE_CoinReive; the second part
// tells them apart.
void GAWrapper::PE_ResetClick(int level) { progression(Status::Complete, "continuePage", "replay", num(level)); }
void GAWrapper::PE_SuccessPageInterstitialOnClickNext(int level) {
    progression(Status::Complete, "ReplayPage", "carry", num(level));
}
void GAWrapper::PE_FailPageInterstitialOnClickRestart(int level) {
    progression(Status::Fail, "ReplayPage2", "replay", num(level));
}
// The flag picks the second part, so declining is an event too: true sends "video", false sends
// "no". The other operations with a parameter b work the same way, some with their own word for
// true.
void GAWrapper::PE_VideoReviveClick(bool b, int level) {
    progression(Status::Fail, "Continue_get", pick(b, "video", "no"), num(level));
}
void GAWrapper::PE_VideoRevive(int level) { progression(Status::Fail, "ContinueGet_page", "life_video", num(level)); }
void GAWrapper::PE_EnterBid(int level) { progression(Status::Complete, "bid", num(level)); }
// Level 12 with idx 2 sends "next", "next2", "12".
void GAWrapper::PE_ClickNextOffer(int level, int idx) {
    progression(Status::Complete, "next", "next" + num(idx), num(level));
}
void GAWrapper::PE_ClickBestOffer(int level) { progression(Status::Complete, "best_get", "video", num(level)); }
// The level comes first here, as in PE_GoldClick and PE_ChallengeFail, while the other operations
// with a flag take the flag first. int and bool convert silently, so swapped arguments still
// compile: (true, 12) would report "video" for level 1.
void GAWrapper::PE_ClickDoubleOffer(int level, bool b) {
    progression(Status::Complete, "double_get", pick(b, "video", "no"), num(level));
}
void GAWrapper::PE_GotDoubleOffer(int level) { progression(Status::Complete, "double", num(level)); }
void GAWrapper::PE_FrameClick(bool b, int level) {
    progression(Status::Complete, "skin_get", pick(b, "video", "no"), num(level));
}
void GAWrapper::PE_GiftClick(bool b, int level) {
    progression(Status::Complete, "gift_get", pick(b, "video", "no"), num(level));
}
void GAWrapper::PE_Challenge(int level) { progression(Status::Complete, "continuePage", "challenge", num(level)); }
void GAWrapper::PE_SkinRewardClick(bool b, int level) {
    progression(Status::Complete, "Skin_get", pick(b, "use", "no"), num(level));
}
void GAWrapper::PE_SKinRewardGet(int level) { progression(Status::Complete, "SkinGet_page", num(level)); }
// Shares "skip_get" with PE_Skip, which sends "videoAd" as its second part where this sends
// "click".
void GAWrapper::PE_SkipClick(int level) { progression(Status::Complete, "skip_get", "click", num(level)); }
void GAWrapper::OnProgressionClickNextLevel(int levelNumber) {
    plat::Log::info("next level:" + num(levelNumber));
    progression(Status::Complete, "resultPage", "next level", num(levelNumber));
}
void GAWrapper::PE_UndoClick(int level) { progression(Status::Complete, "continuePage3", "Undo", num(level)); }
void GAWrapper::PE_CoinReviveClick(bool b, int level) {
    progression(Status::Fail, "continuePage", pick(b, "gold", "no"), num(level));
}
void GAWrapper::PE_CoinReive(int level) { progression(Status::Fail, "continuePage", "life_get", num(level)); }
void GAWrapper::PE_DoubleCoinClick(bool b, int level) {
    progression(Status::Complete, "resultPage", pick(b, "rewardVideo", "no"), num(level));
}
void GAWrapper::PE_DoubleCoinGet(int level) { progression(Status::Complete, "rewardVideo_page", num(level)); }
void GAWrapper::PE_TreasureClick(bool b, int level) {
    progression(Status::Complete, "treasurePage", pick(b, "video", "no"), num(level));
}
void GAWrapper::PE_TreasureGet(int level) { progression(Status::Complete, "treasureGet_page", num(level)); }
void GAWrapper::PE_ParkClick(int level) { progression(Status::Complete, "park_get", "click", num(level)); }
void GAWrapper::PE_GoldClick(int level, bool click) {
    progression(Status::Complete, "gold_get", pick(click, "rewardVideo", "no"), num(level));
}
void GAWrapper::PE_Skip(int level) { progression(Status::Complete, "skip_get", "videoAd", num(level)); }
void GAWrapper::PE_ReviveTimeClick(bool b, int level) {
    progression(Status::Fail, "timePage", pick(b, "timevideo", "no"), num(level));
}
void GAWrapper::PE_ReviveTime(int level) { progression(Status::Fail, "timevideo_Page", "time_video", num(level)); }
// Both causes go out as Fail; only the second part differs, "time" for a timeout and "bomb"
// otherwise.
void GAWrapper::PE_ChallengeFail(int level, bool isTimeout) {
    progression(Status::Fail, "continuePage3", pick(isTimeout, "time", "bomb"), num(level));
}

// ---- resource events ----

void GAWrapper::RE_VideRevive() { resource(Flow::Source, "life", 1, "Continue", "videoAd"); }
void GAWrapper::RE_VideoSkin() { resource(Flow::Source, "skin", 1, "Skin_get", "videoAd"); }
// Skin 7 at a cost of 500 sends a Sink of 500 "gold" with item type "skin" and item id "skin_7".
// Only the type has to be declared in analyticsSettings, so new skins need no change there.
void GAWrapper::RE_ShopBuySkin(int skinid, int cost) {
    resource(Flow::Sink, "gold", static_cast<float>(cost), "skin", "skin_" + num(skinid));
}
// The amounts of the Source events are fixed here: 5 for this one, 2 in RE_VideoTwoKey and 1 in
// the others. They are not read from the reward the game grants, so a change there has to be
// repeated here.
void GAWrapper::RE_TimeRevive() { resource(Flow::Source, "time", 5, "continue", "videoAd"); }
void GAWrapper::RE_VideoDoubleCoin() { resource(Flow::Source, "chance", 1, "bonus_coins", "videoAd"); }
void GAWrapper::RE_VideoTwoKey() { resource(Flow::Source, "key", 2, "key_get", "videoAd"); }
void GAWrapper::RE_ShopVideoSkin() { resource(Flow::Source, "skin", 1, "skin_get", "ramdom_video"); }
void GAWrapper::RE_CoinRevive() { resource(Flow::Source, "life", 1, "continue", "gold"); }
void GAWrapper::RE_VideoSkip() { resource(Flow::Source, "skip", 1, "skip_get", "videoAd"); }

void GAWrapper::NewBusinessEvent(const std::string&, int, const std::string&, const std::string&, const std::string&,
                                 const std::string&) {}
void GAWrapper::NewBusinessEvent(const std::string&, int, const std::string&, const std::string&, const std::string&,
                                 const std::string&, const std::string&) {}

// ---- ad-event support ----

void GAWrapper::StartRewardTimer(const std::string& adid) {
    // Only one id is remembered. A second start before a stop replaces it, and from then on
    // pausing the app reaches the newer timer alone.
    currentRewardedVideoPlacement = adid;
    service().startTimer(adid);
}

int64_t GAWrapper::StopRewardTimer(const std::string& adid) {
    // Stopped before the clear below because adid may be a reference to
    // currentRewardedVideoPlacement itself, which would then be empty.
    int64_t ms = service().stopTimer(adid);
    currentRewardedVideoPlacement.clear();
    return ms;
}

plat::AnalyticsAdType GAWrapper::GetGAADType(AdType type) {
    switch (type) {
    case AdType::Banner: return plat::AnalyticsAdType::Banner;
    case AdType::Interstitial: return plat::AnalyticsAdType::Interstitial;
    case AdType::RewardedVideo: return plat::AnalyticsAdType::RewardedVideo;
    }
    // Reached only by a value outside the listed cases. With no default label in the switch,
    // compilers can warn when the enum gains a member.
    return plat::AnalyticsAdType::Undefined;
}

std::string GAWrapper::GetAdName(Advertiser ad) {
    switch (ad) {
    case Advertiser::AdMob: return "admob";
    case Advertiser::VideoNetAd: return "videonetad";
    case Advertiser::FBAd: return "fbad";
    }
    return "unknown";
}

// Neither argument is read, so the answer is the same for each message and network.
plat::AnalyticsAdError GAWrapper::getLatestAdError(const std::string&, Advertiser) {
    return plat::AnalyticsAdError::Unknown;
}

// ---- remote settings ----

int GAWrapper::GetRemoteInt(const std::string& key, int defaultValue) {
    plat::AnalyticsService& s = service();
    if (!s.isRemoteSettingsReady()) return defaultValue;
    int value = 0;
    // The default travels as text and is parsed back like a real setting. With a default of 25,
    // "40" gives 40, while "abc" fails to parse and gives 25.
    return ParseDecimalInt32(s.remoteSettingValue(key, num(defaultValue)), value) ? value : defaultValue;
}

std::string GAWrapper::GetRemoteString(const std::string& key, const std::string& defaultValue) {
    plat::AnalyticsService& s = service();
    // Nothing is parsed or checked here: once the settings are ready, the service's text is
    // returned as it is.
    return s.isRemoteSettingsReady() ? s.remoteSettingValue(key, defaultValue) : defaultValue;
}

bool GAWrapper::ShowAd() { return GetRemoteInt("show_ad", 1) != 0; }
// No range is applied to this or the other integer settings, so callers have to cope with a zero
// or negative remote value.
int GAWrapper::InterstitialStartLevel() { return GetRemoteInt("in_startlv", 3); }
int GAWrapper::InterstitialRuler() { return GetRemoteInt("in_ruler", 0); }
int GAWrapper::InterstitialLevel() { return GetRemoteInt("in_played", 1); }
int GAWrapper::InterstitialInterval() { return GetRemoteInt("in_interval", 25); }
// Stricter than ShowAd: a remote 2 leaves the banner off, while 2 under "show_ad" counts as on.
bool GAWrapper::IsShowUIBanner() { return GetRemoteInt("banner", 0) == 1; }
int GAWrapper::InterstitialOrderRuler() { return GetRemoteInt("in_order", 0); }
int GAWrapper::ParkingPopStartLevel() { return GetRemoteInt("parking_lv", 1); }
int GAWrapper::DoubleRewardStartLevel() { return GetRemoteInt("d_rw_lv", 1); }

// Only logs. The getters ask the service on each call, so there is no cached value to refresh when
// settings arrive.
void GAWrapper::onCommandCenterUpdate() {
    plat::Log::info("onCommandCenterUpdate");
    if (!service().isRemoteSettingsReady()) plat::Log::info("IsCommandCenterReady false");
}

// ---- A/B groups ----

void GAWrapper::InitABTest() {
    ABLevel = std::make_unique<ABTest>();
    // Has to run before A() is read: without a loaded value A() is false, and the player would be
    // reported as "level-b". The name is also the store key, so renaming it would draw a new group
    // for existing players.
    ABLevel->Init("ABLevel");
    service().setCustomDimension01(ABLevel->A() ? "level-a" : "level-b");
    ABReward = std::make_unique<ABTest>();
    ABReward->Init("ABReward");
    service().setCustomDimension02(ABReward->A() ? "reward-a" : "reward-b");
}

} // namespace pipette
