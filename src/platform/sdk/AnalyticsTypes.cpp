/*
 * Maps the analytics enums to the fixed texts used in the event log, with a value that has no text
 * of its own falling through to "undefined".
 */
#include "platform/sdk/AnalyticsTypes.h"

namespace plat {

// The switch has no default, so compilers that check enum switches can point out an enumerator
// added without a text. The return after it serves Undefined and also a number cast to the enum
// that matches no enumerator. The answer is a string literal, so callers may keep the pointer and
// must not free it.
const char* toString(AnalyticsProgressionStatus status) {
    switch (status) {
    case AnalyticsProgressionStatus::Start: return "start";
    case AnalyticsProgressionStatus::Complete: return "complete";
    case AnalyticsProgressionStatus::Fail: return "fail";
    case AnalyticsProgressionStatus::Undefined: break;
    }
    return "undefined";
}

const char* toString(AnalyticsResourceFlow flow) {
    switch (flow) {
    case AnalyticsResourceFlow::Source: return "source";
    case AnalyticsResourceFlow::Sink: return "sink";
    case AnalyticsResourceFlow::Undefined: break;
    }
    return "undefined";
}

const char* toString(AnalyticsAdAction action) {
    switch (action) {
    case AnalyticsAdAction::Clicked: return "clicked";
    case AnalyticsAdAction::Show: return "show";
    case AnalyticsAdAction::FailedShow: return "failed_show";
    case AnalyticsAdAction::RewardReceived: return "reward_received";
    case AnalyticsAdAction::Request: return "request";
    case AnalyticsAdAction::Loaded: return "loaded";
    case AnalyticsAdAction::Undefined: break;
    }
    return "undefined";
}

const char* toString(AnalyticsAdType type) {
    switch (type) {
    case AnalyticsAdType::Video: return "video";
    case AnalyticsAdType::RewardedVideo: return "rewarded_video";
    case AnalyticsAdType::Playable: return "playable";
    case AnalyticsAdType::Interstitial: return "interstitial";
    case AnalyticsAdType::OfferWall: return "offer_wall";
    case AnalyticsAdType::Banner: return "banner";
    case AnalyticsAdType::Undefined: break;
    }
    return "undefined";
}

// Unknown and Undefined are separate values with separate texts, so the log can tell "unknown"
// from "undefined".
const char* toString(AnalyticsAdError error) {
    switch (error) {
    case AnalyticsAdError::Unknown: return "unknown";
    case AnalyticsAdError::Offline: return "offline";
    case AnalyticsAdError::NoFill: return "no_fill";
    case AnalyticsAdError::InternalError: return "internal_error";
    case AnalyticsAdError::InvalidRequest: return "invalid_request";
    case AnalyticsAdError::UnableToPrecache: return "unable_to_precache";
    case AnalyticsAdError::Undefined: break;
    }
    return "undefined";
}

} // namespace plat
