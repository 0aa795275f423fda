#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdk/AnalyticsTypes.h"

namespace plat {

// The checks the analytics service makes before it accepts an event. Each answers an empty
// string for a valid event, otherwise the reason it would be dropped.
//
// Identifier parts (design id parts, progression strings, item ids, ad SDK names) use letters,
// digits, space and -_.()!? only.
class AnalyticsValidator {
public:
    static constexpr size_t kMaxDesignParts = 5;
    static constexpr size_t kMaxDesignPartLength = 32;
    static constexpr size_t kMaxProgressionLength = 64;
    static constexpr size_t kMaxItemIdLength = 64;
    static constexpr size_t kMaxSdkNameLength = 32;
    static constexpr size_t kMaxPlacementLength = 64;

    static std::string designEvent(const std::string& eventId);
    // Parts are given most general first; a later part needs the earlier ones.
    static std::string progressionEvent(AnalyticsProgressionStatus status, const std::string& p1,
                                        const std::string& p2, const std::string& p3);
    static std::string resourceEvent(const AnalyticsSettings& settings, AnalyticsResourceFlow flow,
                                     const std::string& currency, float amount, const std::string& itemType,
                                     const std::string& itemId);
    static std::string adEvent(AnalyticsAdAction action, AnalyticsAdType type, const std::string& sdkName,
                               const std::string& placement);
    static std::string adDuration(int64_t milliseconds);
    // An empty value clears the dimension and is always allowed.
    static std::string customDimension(const std::vector<std::string>& allowed, const std::string& value);

    static bool isIdentifierPart(const std::string& part, size_t maxLength);
};

} // namespace plat
