#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// The vocabulary of the analytics service: what an event may say, in the service's own terms.

enum class AnalyticsProgressionStatus { Undefined, Start, Complete, Fail };

enum class AnalyticsResourceFlow { Undefined, Source, Sink };

enum class AnalyticsAdAction { Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded };

enum class AnalyticsAdType { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

// Why an ad could not be shown, sent with a failed-show event.
enum class AnalyticsAdError { Undefined, Unknown, Offline, NoFill, InternalError, InvalidRequest, UnableToPrecache };

// What the game declares once, at initialisation: the only resource currencies and item types
// the service accepts, and the only values each custom dimension may take.
struct AnalyticsSettings {
    std::vector<std::string> resourceCurrencies;
    std::vector<std::string> resourceItemTypes;
    std::vector<std::string> customDimensions01;
    std::vector<std::string> customDimensions02;
};

// Lower-case names as they appear in the event log.
const char* toString(AnalyticsProgressionStatus status);
const char* toString(AnalyticsResourceFlow flow);
const char* toString(AnalyticsAdAction action);
const char* toString(AnalyticsAdType type);
const char* toString(AnalyticsAdError error);

} // namespace plat
