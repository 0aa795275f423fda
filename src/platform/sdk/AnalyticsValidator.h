#pragma once
#include <string>
#include <vector>

#include "platform/sdk/AnalyticsTypes.h"

namespace plat {

// The checks the analytics service makes before it accepts an event or a declared list. Each
// answers an empty string for a valid one, otherwise the reason it would be refused.
//
// Identifier parts (design id parts, progression strings, item types and ids) use letters,
// digits, space and -_.()!? only. The real service's pattern takes any white space there; ours
// takes the space alone, as a tab or a line break inside an id only ever comes from a bug and
// would split the lines of every report built from it. Likewise no string may hold a NUL byte
// (the service's C side would cut the string there) and an amount must be finite: those are
// ours too, where the service lets them through.
class AnalyticsValidator {
public:
    static constexpr size_t kMaxDesignParts = 5;
    static constexpr size_t kMaxDesignPartLength = 64;
    static constexpr size_t kMaxProgressionLength = 64;
    static constexpr size_t kMaxItemTypeLength = 64; // in an event; a declared one is shorter still
    static constexpr size_t kMaxItemIdLength = 64;
    static constexpr size_t kMaxSdkNameLength = 32;
    static constexpr size_t kMaxPlacementLength = 64;
    static constexpr size_t kMaxListEntries = 20;
    static constexpr size_t kMaxCurrencyLength = 64;
    static constexpr size_t kMaxDeclaredItemTypeLength = 32;
    static constexpr size_t kMaxDimensionValueLength = 32;

    static std::string designEvent(const std::string& eventId);
    // Parts are given most general first; a later part needs the earlier ones.
    static std::string progressionEvent(AnalyticsProgressionStatus status, const std::string& p1,
                                        const std::string& p2, const std::string& p3);
    static std::string resourceEvent(const AnalyticsSettings& settings, AnalyticsResourceFlow flow,
                                     const std::string& currency, float amount, const std::string& itemType,
                                     const std::string& itemId);
    // The network name may be any text of 1 to 32 bytes (a product name, not an id); a duration,
    // when one is sent, is not checked.
    static std::string adEvent(AnalyticsAdAction action, AnalyticsAdType type, const std::string& sdkName,
                               const std::string& placement);
    // An empty value clears the dimension and is always allowed.
    static std::string customDimension(const std::vector<std::string>& allowed, const std::string& value);

    // The lists declared at initialisation: 1 to 20 entries each. Currencies are 1 to 64 letters,
    // item types 1 to 32 identifier characters, dimension values any 1 to 32 bytes.
    static std::string resourceCurrencies(const std::vector<std::string>& list);
    static std::string resourceItemTypes(const std::vector<std::string>& list);
    static std::string customDimensionValues(const std::vector<std::string>& list);

    static bool isIdentifierPart(const std::string& part, size_t maxLength);
};

} // namespace plat
