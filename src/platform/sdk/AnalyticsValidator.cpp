#include "platform/sdk/AnalyticsValidator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {
namespace {
bool isPartChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::strchr(" -_.()!?", c) != nullptr;
}

bool listed(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::string inQuotes(const std::string& s) { return "'" + s + "'"; }
} // namespace

bool AnalyticsValidator::isIdentifierPart(const std::string& part, size_t maxLength) {
    // '\0' would pass strchr (it finds the terminator), so it is ruled out explicitly.
    return !part.empty() && part.size() <= maxLength &&
           std::all_of(part.begin(), part.end(), [](char c) { return c != '\0' && isPartChar(c); });
}

std::string AnalyticsValidator::designEvent(const std::string& eventId) {
    if (eventId.empty()) return "design event id is empty";
    size_t parts = 0;
    size_t begin = 0;
    while (true) {
        size_t end = eventId.find(':', begin);
        std::string part = eventId.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        if (++parts > kMaxDesignParts)
            return "design event id " + inQuotes(eventId) + " has more than " + std::to_string(kMaxDesignParts) +
                   " parts";
        if (!isIdentifierPart(part, kMaxDesignPartLength))
            return "design event id " + inQuotes(eventId) + " has an invalid part " + inQuotes(part) +
                   " (1 to 32 letters, digits, space or -_.()!?)";
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    return {};
}

std::string AnalyticsValidator::progressionEvent(AnalyticsProgressionStatus status, const std::string& p1,
                                                 const std::string& p2, const std::string& p3) {
    if (status == AnalyticsProgressionStatus::Undefined) return "progression status is undefined";
    if (p1.empty()) return "progression event needs its first progression string";
    if (p2.empty() && !p3.empty()) return "progression event has a third string without a second";
    for (const std::string* p : {&p1, &p2, &p3}) {
        if (p->empty()) continue;
        if (!isIdentifierPart(*p, kMaxProgressionLength))
            return "progression string " + inQuotes(*p) + " is invalid (1 to 64 letters, digits, space or -_.()!?)";
    }
    return {};
}

std::string AnalyticsValidator::resourceEvent(const AnalyticsSettings& settings, AnalyticsResourceFlow flow,
                                              const std::string& currency, float amount,
                                              const std::string& itemType, const std::string& itemId) {
    if (flow == AnalyticsResourceFlow::Undefined) return "resource flow is undefined";
    if (!listed(settings.resourceCurrencies, currency))
        return "resource currency " + inQuotes(currency) + " was not declared at initialisation";
    if (!std::isfinite(amount) || amount <= 0.0f) return "resource amount must be a positive number";
    if (!listed(settings.resourceItemTypes, itemType))
        return "resource item type " + inQuotes(itemType) + " was not declared at initialisation";
    if (!isIdentifierPart(itemId, kMaxItemIdLength))
        return "resource item id " + inQuotes(itemId) + " is invalid (1 to 64 letters, digits, space or -_.()!?)";
    return {};
}

std::string AnalyticsValidator::adEvent(AnalyticsAdAction action, AnalyticsAdType type, const std::string& sdkName,
                                        const std::string& placement) {
    if (action == AnalyticsAdAction::Undefined) return "ad action is undefined";
    if (type == AnalyticsAdType::Undefined) return "ad type is undefined";
    if (!isIdentifierPart(sdkName, kMaxSdkNameLength))
        return "ad SDK name " + inQuotes(sdkName) + " is invalid (1 to 32 letters, digits, space or -_.()!?)";
    if (placement.empty() || placement.size() > kMaxPlacementLength)
        return "ad placement " + inQuotes(placement) + " must have 1 to 64 characters";
    return {};
}

std::string AnalyticsValidator::adDuration(int64_t milliseconds) {
    return milliseconds < 0 ? "ad duration must not be negative" : std::string();
}

std::string AnalyticsValidator::customDimension(const std::vector<std::string>& allowed, const std::string& value) {
    if (value.empty() || listed(allowed, value)) return {};
    return "custom dimension value " + inQuotes(value) + " was not declared at initialisation";
}

} // namespace plat
