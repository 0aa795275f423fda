/*
 * Serves the game's ad requests by turning remote order strings into lists of adapters and handing
 * each request to a task that walks one list. Init creates the adapters before the first sorts,
 * because parsing resolves networks against them. Each Show call sorts again, then starts a task
 * that stays in the in-flight list until it reports completion. Interstitial pacing stands apart:
 * ShowInterstitial does not check it, so it holds only for callers that ask InterstitialBlocker
 * and report a played ad through PlayedInterstitialAds.
 */
#include "ads/mediator/Ads.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "ads/adapters/AdBase.h"
#include "ads/adapters/AdMob.h"
#include "ads/adapters/FBAd.h"
#include "ads/adapters/VideoNetAd.h"
#include "ads/config/AdsRemoteConfig.h"
#include "ads/inspector/AdsInspector.h"
#include "ads/inspector/AdsInspectorView.h"
#include "ads/mediator/AdNames.h"
#include "ads/mediator/Logger.h"
#include "ads/mediator/ToastMessage.h"
#include "ads/task/AdTask.h"
#include "analytics/wrapper/GAWrapper.h"
#include "core/play/GamePlay.h"
#include "framework/utils/DecimalInt.h"
#include "platform/content/StateDump.h"
#include "platform/debug/DevOverlay.h"
#include "platform/base/Log.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(Ads)

Ads* Ads::Instance = nullptr;
float Ads::BannerHeight = 50.0f;
float Ads::BannerTopMargin = 10.0f;
float Ads::BannerBottomMargin = 10.0f;
// Init calls the makers in this order, and m_ads keeps it. A further network also needs its own
// letter in ParseCfg, or no order string can name it.
std::vector<Ads::AdapterMaker> Ads::AdapterKinds = {
    [] { return std::unique_ptr<AdBase>(new AdMob()); },
    [] { return std::unique_ptr<AdBase>(new FBAd()); },
    [] { return std::unique_ptr<AdBase>(new VideoNetAd()); },
};

namespace {

bool isBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

bool listed(const std::vector<Advertiser>& list, Advertiser ad) {
    return std::find(list.begin(), list.end(), ad) != list.end();
}

} // namespace

void Ads::describe(plat::ClassBuilder<Ads>& c) {
    c.field("LastRewardVideoLevel", &Ads::LastRewardVideoLevel);
    c.field("m_lastInterstitialLevel", &Ads::m_lastInterstitialLevel);
}

// ---- life cycle ----

Ads::Ads() : m_inspector(std::make_unique<AdsInspector>(*this)) {}
Ads::~Ads() = default;

void Ads::onCreate() {
    if (Instance && Instance != this) {
        // The flag makes onDestroy return early, so the duplicate's end leaves the first
        // mediator's registrations and Instance alone.
        m_duplicate = true;
        engine().destroy(&object());
        return;
    }
    Instance = this;
    object().keepAcrossLoads();
    // This callback and the overlay's capture this, so onDestroy has to unregister both before the
    // mediator goes.
    engine().service<plat::StateDumpSections>().add("ads", [this] { return m_inspector->Dump(); });
    m_inspectorView = engine().service<plat::DevOverlay>().addView(
        AdsInspectorView::kName, [this](plat::DevPage& page) { AdsInspectorView::Fill(*this, page); });
    Init();
}

void Ads::onDestroy() {
    if (m_duplicate || Instance != this) return;
    for (auto& ad : m_ads) ad->OnDestroy();
    engine().service<plat::StateDumpSections>().remove("ads");
    if (plat::DevOverlay* overlay = engine().findService<plat::DevOverlay>()) overlay->removeView(m_inspectorView);
    Instance = nullptr;
}

void Ads::Init() {
    ToastMessage::Instance().Init();
    AdsRemoteConfig::Init(); // completes frames later; until then the built-in orders serve
    m_ads.clear();
    for (const AdapterMaker& make : AdapterKinds) {
        std::unique_ptr<AdBase> ad = make();
        // An adapter has to be built before its network is known; a disabled one is dropped here,
        // before InitSdkParams and Init.
        if (listed(adDisabled, ad->Advertiser())) continue;
        AdBase& adapter = *ad;
        m_ads.push_back(std::move(ad));
        adapter.InitSdkParams();
        startRoutine(adapter.Init(), std::string("Init") + ToString(adapter.Advertiser()));
    }
    SortBanner();
    SortInterstitial();
    SortRewardedVideo();
    InitControl();
}

void Ads::InitControl() {
    // The interval rule counts from now, as if an interstitial had just played, whereas the level
    // mark lies far back: at level 1 the gap is 1 - (-100) = 101.
    m_lastInterstitialTime = engine().time().now();
    m_lastInterstitialLevel = -100;
}

// ---- order lists ----

const Ads::AdList& Ads::ParseCfg(const std::string& order) {
    // The scratch list serves every sort, so the returned reference shows this order only until
    // the next parse; Sort copies it out.
    m_tmp.clear();
    size_t start = 0;
    // For "a2,u" the pieces are [0,2) and [3,4); start then becomes 5, past the size of 4, and the
    // loop ends. A trailing comma yields one last empty piece, which is skipped.
    while (start <= order.size()) {
        size_t end = order.find(',', start);
        if (end == std::string::npos) end = order.size();
        std::string piece = order.substr(start, end - start);
        start = end + 1;
        std::transform(piece.begin(), piece.end(), piece.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (piece.empty()) continue;
        Advertiser ad;
        if (piece[0] == 'a')
            ad = Advertiser::AdMob;
        else if (piece[0] == 'f')
            ad = Advertiser::FBAd;
        else if (piece[0] == 'u')
            ad = Advertiser::VideoNetAd;
        else
            continue;
        int n = 0;
        // Widened to 64 bits so that subtracting 1 cannot overflow for the smallest int. "a2"
        // gives 1; "u0" and unreadable numbers give -1, which the max below lifts to 0.
        int64_t idx = ParseDecimalInt32(piece.substr(1), n) ? static_cast<int64_t>(n) - 1 : -1;
        auto adapter = std::find_if(m_ads.begin(), m_ads.end(), [ad](const auto& a) { return a->Advertiser() == ad; });
        if (adapter == m_ads.end()) continue;
        m_tmp.push_back({adapter->get(), static_cast<int32_t>(std::max<int64_t>(idx, 0))});
    }
    return m_tmp;
}

bool Ads::Sort(const std::string& order, const std::vector<Advertiser>& disabled, std::string& last, AdList& list) {
    // The comparison is on raw text, so "A1" after "a1" parses again into an equal list. A
    // non-blank order without a usable piece, such as "x1", still replaces the list, with an empty
    // one.
    if (isBlank(order) || order == last) return false;
    ParseCfg(order);
    // Networks are removed per ad type after parsing: with FBAd off for banners, "a1,f1,u2" leaves
    // AdMob 0 and VideoNetAd 1.
    m_tmp.erase(std::remove_if(m_tmp.begin(), m_tmp.end(),
                               [&](const AdShow& e) { return listed(disabled, e.AdBase->Advertiser()); }),
                m_tmp.end());
    list = m_tmp;
    last = order;
    return true;
}

void Ads::SortBanner() {
    std::string order = AdsRemoteConfig::GetBannerOrder();
    Logger::Log("SortBanner: " + order);
    // The list is refilled in place, so a banner task still walking it meets the new entries at
    // its next step.
    Sort(order, bannerDisabled, m_lastBannerCfg, *m_bannerAds);
}

void Ads::SortInterstitial() {
    std::string order = AdsRemoteConfig::GetInterstitialOrder();
    Logger::Log("SortInterstitial: " + order);
    Sort(order, interstitialDisabled, m_lastInterstitialCfg, *m_interstitialAds);
}

void Ads::SortRewardedVideo() {
    for (AdPlacement placement : rewardedVideoPlacements) {
        std::string order = AdsRemoteConfig::GetRewardedVideoOrder(placement);
        Logger::Log("SortRewardedVideo: " + order);
        auto last = std::find_if(m_lastRewardedVideoCfg.begin(), m_lastRewardedVideoCfg.end(),
                                 [placement](const auto& e) { return e.first == placement; });
        if (last == m_lastRewardedVideoCfg.end())
            last = m_lastRewardedVideoCfg.insert(m_lastRewardedVideoCfg.end(), {placement, std::string()});
        // A running rewarded task keeps the list it was given, so a new order gets a new list.
        auto fresh = std::make_shared<AdList>();
        // A skipped sort drops the fresh list and leaves the placement as it was, possibly with no
        // entry at all; RewardedVideoAds covers that case.
        if (!Sort(order, rewardedVideoDisabled, last->second, *fresh)) continue;
        auto slot = std::find_if(m_rewardedVideoAds.begin(), m_rewardedVideoAds.end(),
                                 [placement](const auto& e) { return e.first == placement; });
        if (slot == m_rewardedVideoAds.end())
            m_rewardedVideoAds.emplace_back(placement, std::move(fresh));
        else
            slot->second = std::move(fresh);
    }
}

std::shared_ptr<Ads::AdList> Ads::RewardedVideoAds(AdPlacement placement) const {
    for (const auto& [p, list] : m_rewardedVideoAds)
        if (p == placement) return list;
    // A placement without its own list borrows the one stored first, which is Challenge's if its
    // order was not blank at the first sort.
    return m_rewardedVideoAds.empty() ? nullptr : m_rewardedVideoAds.front().second;
}

std::string Ads::Describe(const AdList& list) {
    std::string out;
    for (const AdShow& e : list) out += (out.empty() ? "" : ",") + e.ToString();
    return out;
}

// ---- requests ----

void Ads::StartTask(pipette::AdType type, AdPlacement placement, std::shared_ptr<AdList> list, AdCallback callback) {
    if (!list) list = std::make_shared<AdList>(); // no rewarded order ever parsed: nothing to walk
    auto task = std::make_shared<AdTask>(type, std::move(list), std::move(callback));
    task->Placement = placement;
    task->Record = m_inspector->TaskStarted(type, placement);
    m_tasks.push_back(task);
    task->ReqNextAd();
}

void Ads::ShowBanner(AdCallback callback) {
    plat::Log::info("ShowBanner");
    // Sorting on each request picks up a remote order that arrived since the last one; an
    // unchanged order keeps the list.
    SortBanner();
    Logger::Log("ShowBanner: " + Describe(*m_bannerAds));
    StartTask(pipette::AdType::Banner, AdPlacement::Banner, m_bannerAds, std::move(callback));
}

void Ads::ShowInterstitial(AdCallback callback) {
    plat::Log::info("ShowInterstitial");
    SortInterstitial();
    Logger::Log("ShowInterstitial: " + Describe(*m_interstitialAds));
    StartTask(pipette::AdType::Interstitial, AdPlacement::Interstitial, m_interstitialAds, std::move(callback));
}

void Ads::ShowRewardedVideo(AdCallback callback, AdPlacement placement) {
    plat::Log::info("ShowRewardedVideo");
    SortRewardedVideo();
    std::shared_ptr<AdList> list = RewardedVideoAds(placement);
    Logger::Log("ShowRewardedVideo<" + std::string(ToString(placement)) + ">: " + (list ? Describe(*list) : ""));
    StartTask(pipette::AdType::RewardedVideo, placement, std::move(list), std::move(callback));
}

// Uses the lists from the last sort without sorting again. One ready adapter is enough, and the
// entry's id index plays no part in the question.
bool Ads::IsRewardedVideoReady(AdPlacement placement) const {
    std::shared_ptr<AdList> list = RewardedVideoAds(placement);
    if (!list) return false;
    return std::any_of(list->begin(), list->end(),
                       [placement](const AdShow& e) { return e.AdBase->IsRewardedVideoReady(placement); });
}

void Ads::HideBanner() {
    for (const AdShow& e : *m_bannerAds) e.AdBase->HideBanner();
}

void Ads::OnTaskCompleted(const std::shared_ptr<AdTask>& task) {
    m_tasks.erase(std::remove(m_tasks.begin(), m_tasks.end(), task), m_tasks.end());
}

// ---- interstitial pacing ----

int Ads::CurrentLevel() const {
    // Level 0 equals the initial LastRewardVideoLevel, so while that is still 0,
    // InterstitialBlocker names a block whenever the controller is absent.
    if (!GamePlay::Instance) {
        Logger::LogError("interstitial pacing without a play controller; level 0 assumed");
        return 0;
    }
    return GamePlay::Instance->CurrentLevel;
}

std::optional<InterstitialBlock> Ads::InterstitialBlocker() const {
    if (!GAWrapper::ShowAd()) return InterstitialBlock::AdsOff;
    const int level = CurrentLevel();
    if (level < GAWrapper::InterstitialStartLevel()) return InterstitialBlock::StartLevel;
    if (level == LastRewardVideoLevel) return InterstitialBlock::RewardedVideoLevel;
    // Non-zero paces by levels, zero by time. With the last interstitial at level 5 and a required
    // gap of 3, level 7 is held back (2) and level 8 passes (3).
    if (GAWrapper::InterstitialRuler() != 0) {
        // Wrapping 32-bit arithmetic, as the level counters are 32-bit.
        const int32_t since =
            static_cast<int32_t>(static_cast<uint32_t>(level) - static_cast<uint32_t>(m_lastInterstitialLevel));
        if (since >= GAWrapper::InterstitialLevel()) return std::nullopt;
        return InterstitialBlock::LevelGap;
    }
    const int64_t elapsedMs = engine().time().now().toEpochMillis() - m_lastInterstitialTime.toEpochMillis();
    // The comparison is strict: at an interval of 30, exactly 30.0 s still blocks and 30.001 s
    // passes.
    if (static_cast<double>(elapsedMs) / 1000.0 > GAWrapper::InterstitialInterval()) return std::nullopt;
    return InterstitialBlock::Interval;
}

void Ads::PlayedInterstitialAds() {
    // Both marks move whichever rule is in force, so a remote switch between levels and time
    // counts from the latest interstitial.
    m_lastInterstitialTime = engine().time().now();
    m_lastInterstitialLevel = CurrentLevel();
    ++m_playedInterstitials;
}

bool Ads::IsShowUIBanner() const { return GAWrapper::IsShowUIBanner(); }

} // namespace pipette
