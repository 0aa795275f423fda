/*
 * Writes the inspector's facts as the sections of a developer page, with a tone that marks good,
 * doubtful and bad states. Pacing, placements and networks are read from the JSON the inspector
 * builds, so the key names and value types here must match those written there. Requests are read
 * straight from the records. The page holds text only, and nothing here changes the ads' state.
 */
#include "ads/inspector/AdsInspectorView.h"

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/inspector/AdsInspector.h"
#include "ads/mediator/AdNames.h"
#include "ads/mediator/Ads.h"
#include "platform/debug/DevPage.h"

namespace pipette {

namespace {

using Tone = plat::DevPage::Tone;
using Json = nlohmann::json;

std::string secondsText(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", s);
    return text;
}

// Joins the strings with ", " and gives the text in none for an empty list. Each item must be a
// JSON string, as get throws a type error on another kind.
std::string joinedNames(const Json& list, const char* none) {
    std::string out;
    for (const Json& item : list) out += (out.empty() ? "" : ", ") + item.get<std::string>();
    return out.empty() ? none : out;
}

// The rule that holds the next interstitial back, with how far it still has to go.
std::string blockerText(const Json& p) {
    // Call this only when "canPlay" is false: "blockedBy" is null otherwise, and get<std::string>
    // throws on null.
    const std::string blocker = p["blockedBy"].get<std::string>();
    const int level = p["level"].get<int>();
    if (blocker == "showAd") return "ads are switched off (remote show_ad)";
    if (blocker == "startLevel")
        return "level " + std::to_string(level) + " is below the start level " + std::to_string(p["startLevel"].get<int>());
    if (blocker == "rewardedVideoThisLevel") return "a rewarded video was earned on this level";
    // At level 12, with the last interstitial at level 10 and a gap of 3, this reads "2 of 3
    // levels since the last one".
    if (blocker == "levelGap")
        return std::to_string(level - p["lastInterstitialLevel"].get<int>()) + " of " +
               std::to_string(p["levelGap"].get<int>()) + " levels since the last one";
    if (blocker == "interval")
        return secondsText(p["secondsSinceLast"].get<double>()) + " of " + std::to_string(p["interval"].get<int>()) +
               " s since the last one";
    // A rule without a sentence above still shows, by its bare name.
    return blocker;
}

void pacingSection(const Json& p, plat::DevPage& page) {
    page.section("Pacing");
    // The allowed branch must not touch "blockedBy", which is null there.
    if (p["canPlay"].get<bool>())
        page.line("Next interstitial: allowed now", Tone::Good);
    else
        page.line("Next interstitial: blocked by " + p["blockedBy"].get<std::string>() + " (" + blockerText(p) + ")",
                  Tone::Bad);
    const std::string from = ", from level " + std::to_string(p["startLevel"].get<int>());
    if (p["pacedBy"] == "levels")
        page.line("Paced by levels: one every " + std::to_string(p["levelGap"].get<int>()) + " levels" + from, Tone::Dim);
    else
        page.line("Paced by time: one every " + std::to_string(p["interval"].get<int>()) + " s" + from, Tone::Dim);
    // With none played there is no last interstitial to name, so the level is left out and only
    // the elapsed time is given.
    const int played = p["played"].get<int>();
    if (played == 0)
        page.line("None played yet; " + secondsText(p["secondsSinceLast"].get<double>()) + " since start-up");
    else
        page.line("Last interstitial: level " + std::to_string(p["lastInterstitialLevel"].get<int>()) + ", " +
                  secondsText(p["secondsSinceLast"].get<double>()) + " ago (" + std::to_string(played) + " played)");
    page.line("Level now " + std::to_string(p["level"].get<int>()) + "; last rewarded video earned on level " +
                  std::to_string(p["lastRewardVideoLevel"].get<int>()),
              Tone::Dim);
}

void placementsSection(const Ads& ads, const Json& all, plat::DevPage& page) {
    page.section("Placements", {"Placement", "From", "Order"});
    // This list must hold only placements that AdsInspector::Placements writes, because operator[]
    // on a const JSON object needs the key to exist. Walking it also fixes the row order, which
    // the JSON object, sorted by key, would not keep.
    std::vector<AdPlacement> shown{AdPlacement::Banner, AdPlacement::Interstitial};
    shown.insert(shown.end(), ads.rewardedVideoPlacements.begin(), ads.rewardedVideoPlacements.end());
    for (AdPlacement placement : shown) {
        const Json& p = all[ToString(placement)];
        const std::string source = p["source"].get<std::string>();
        // "fallback" means the configuration document did not parse, so its row is marked though
        // an order is still in use.
        page.row({ToString(placement), source, joinedNames(p["order"], "(empty)")},
                 source == "fallback" ? Tone::Warn : Tone::Plain);
    }
}

void networksSection(const Json& all, plat::DevPage& page) {
    page.section("Networks", {"Network", "SDK", "Loaded"});
    for (const Json& n : all) {
        const std::string loaded = joinedNames(n["loaded"], "nothing");
        page.row({n["network"].get<std::string>(), n["sdk"].get<std::string>(), loaded},
                 n["loaded"].empty() ? Tone::Dim : Tone::Plain);
    }
}

// "offered" and "waiting" stay plain, since neither is an answer yet.
Tone offerTone(const std::string& result) {
    if (result == "served") return Tone::Good;
    if (result == "refused") return Tone::Warn;
    if (result == "failed" || result == "no answer") return Tone::Bad;
    return Tone::Plain;
}

// From the records themselves, not their JSON: with a full ring this is most of the page, and
// the page is made every frame the tab is open.
void requestsSection(const AdsInspector& inspector, plat::DevPage& page) {
    page.section("Requests, newest first", {"#", "Request", "Network", "Answer", "After"});
    const auto& tasks = inspector.Tasks();
    // The ring holds the oldest first, so it is walked backwards.
    for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) {
        const AdTaskRecord& t = **it;
        // Rewarded videos are told apart by placement, as in "Gift video"; for the other types the
        // type's name is enough.
        std::string request = t.Type() == AdType::RewardedVideo ? std::string(ToString(t.Placement())) + " video"
                                                                : ToString(t.Type());
        std::string id = "#" + std::to_string(t.Id());
        for (const AdTaskRecord::Offer& o : t.Offers()) {
            // The test is on -1, not on 0, because an answer in the same frame is real and reads
            // like "0.00 s, 0 frames".
            const std::string after =
                o.answerFrames < 0 ? "" : secondsText(o.answerSeconds) + ", " + std::to_string(o.answerFrames) + " frames";
            page.row({id, request, std::string(ToString(o.network)) + "_" + std::to_string(o.idIdx), o.result, after},
                     offerTone(o.result));
            // Only a request's first row carries its number and name. Clearing them here leaves
            // the cells blank in its later offer rows and in the outcome row.
            id.clear();
            request.clear();
        }
        // A running request has no outcome row, so one that has no offers yet gets a row of its
        // own or it would not show at all.
        if (t.Outcome() == "running") {
            if (t.Offers().empty()) page.row({id, request, "", "running", ""});
            continue;
        }
        const bool served = t.Outcome() == "served";
        std::string outcome = t.Outcome();
        if (served) outcome += std::string(" by ") + ToString(t.ServedBy()) + (t.Rewarded() ? ", rewarded" : "");
        // When no network was offered the request, id and request are still filled, so this single
        // row identifies it.
        page.row({id, request, "", outcome, secondsText(t.FinishSeconds())}, served ? Tone::Good : Tone::Bad);
    }
}

} // namespace

// Each section's JSON is built afresh on every call, so the page shows the state of the frame it
// is filled in.
void AdsInspectorView::Fill(const Ads& ads, plat::DevPage& page) {
    const AdsInspector& inspector = ads.Inspector();
    pacingSection(inspector.Pacing(), page);
    placementsSection(ads, inspector.Placements(), page);
    networksSection(inspector.Networks(), page);
    requestsSection(inspector, page);
}

} // namespace pipette
