/*
 * Checks analytics events and declared lists against fixed limits and answers the first problem
 * found as text, or an empty string when there is none. Small character and length helpers carry
 * the shared rules, and the event and list checks combine them with their own messages. Nothing is
 * stored between calls: the declared lists come in as arguments. Lengths are in bytes, so a UTF-8
 * character outside ASCII counts more than once.
 */
#include "platform/sdk/AnalyticsValidator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {
namespace {
// Plain ASCII ranges rather than isalpha, so the answer does not depend on the locale and the
// bytes of an accented UTF-8 letter are refused.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isPartChar(char c) {
    // '\0' would pass strchr (it finds the terminator), so it is ruled out explicitly.
    return isLetter(c) || (c >= '0' && c <= '9') || (c != '\0' && std::strchr(" -_.()!?", c) != nullptr);
}

bool isLetters(const std::string& s, size_t maxLength) {
    return !s.empty() && s.size() <= maxLength && std::all_of(s.begin(), s.end(), isLetter);
}

bool isText(const std::string& s, size_t maxLength) {
    return !s.empty() && s.size() <= maxLength && s.find('\0') == std::string::npos;
}

// Exact match, case included: "Gold" is not found in a list holding "gold".
bool listed(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::string inQuotes(const std::string& s) { return "'" + s + "'"; }

// The size is judged before the entries, and the first bad entry ends the search, so one message
// names one problem. Duplicates pass. The rule is only text for the message while valid does the
// checking, so the two must be changed together.
template <class Check>
std::string listProblem(const std::vector<std::string>& list, const std::string& what, const char* rule, Check valid) {
    if (list.empty() || list.size() > AnalyticsValidator::kMaxListEntries)
        return what + " must have 1 to " + std::to_string(AnalyticsValidator::kMaxListEntries) + " entries, not " +
               std::to_string(list.size());
    for (const std::string& entry : list)
        if (!valid(entry)) return what + " has an invalid entry " + inQuotes(entry) + " (" + rule + ")";
    return {};
}
} // namespace

bool AnalyticsValidator::isIdentifierPart(const std::string& part, size_t maxLength) {
    return !part.empty() && part.size() <= maxLength && std::all_of(part.begin(), part.end(), isPartChar);
}

// Walks the id from colon to colon, counting and checking one part per turn. "a:b" gives "a", then
// "b" with no colon after it, and passes with two parts.
std::string AnalyticsValidator::designEvent(const std::string& eventId) {
    if (eventId.empty()) return "design event id is empty";
    size_t parts = 0;
    size_t begin = 0;
    while (true) {
        size_t end = eventId.find(':', begin);
        std::string part = eventId.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        // Counted before the content check, so a sixth part is reported as one too many even when
        // it is also malformed.
        if (++parts > kMaxDesignParts)
            return "design event id " + inQuotes(eventId) + " has more than " + std::to_string(kMaxDesignParts) +
                   " parts";
        if (!isIdentifierPart(part, kMaxDesignPartLength))
            return "design event id " + inQuotes(eventId) + " has an invalid part " + inQuotes(part) +
                   " (1 to 64 letters, digits, space or -_.()!?)";
        if (end == std::string::npos) break;
        // After a trailing colon begin equals the id's length, where substr still answers an empty
        // string; "a:" is thus refused for its empty second part.
        begin = end + 1;
    }
    return {};
}

std::string AnalyticsValidator::progressionEvent(AnalyticsProgressionStatus status, const std::string& p1,
                                                 const std::string& p2, const std::string& p3) {
    using S = AnalyticsProgressionStatus;
    // Listing the accepted values also refuses a number cast to the enum that names none of them.
    if (status != S::Start && status != S::Complete && status != S::Fail)
        return "progression status must be start, complete or fail";
    if (p1.empty()) return "progression event needs its first progression string";
    if (p2.empty() && !p3.empty()) return "progression event has a third string without a second";
    for (const std::string* p : {&p1, &p2, &p3}) {
        // Only p2 and p3 can be empty here, and they are optional; the part check would refuse
        // them.
        if (p->empty()) continue;
        if (!isIdentifierPart(*p, kMaxProgressionLength))
            return "progression string " + inQuotes(*p) + " is invalid (1 to 64 letters, digits, space or -_.()!?)";
    }
    return {};
}

std::string AnalyticsValidator::resourceEvent(const AnalyticsSettings& settings, AnalyticsResourceFlow flow,
                                              const std::string& currency, float amount,
                                              const std::string& itemType, const std::string& itemId) {
    if (flow != AnalyticsResourceFlow::Source && flow != AnalyticsResourceFlow::Sink)
        return "resource flow must be source or sink";
    if (!listed(settings.resourceCurrencies, currency))
        return "resource currency " + inQuotes(currency) + " was not declared at initialisation";
    // isfinite is needed for NaN, for which amount <= 0 is false, as well as for infinity.
    if (!std::isfinite(amount) || amount <= 0.0f) return "resource amount must be a positive number";
    if (!isIdentifierPart(itemType, kMaxItemTypeLength))
        return "resource item type " + inQuotes(itemType) + " is invalid (1 to 64 letters, digits, space or -_.()!?)";
    // An event's type may be 64 bytes long but a declared one only 32, so a 40-byte type passes
    // the check above and fails here if the list went through resourceItemTypes.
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
    if (!isText(sdkName, kMaxSdkNameLength))
        return "ad SDK name " + inQuotes(sdkName) + " must have 1 to 32 characters";
    if (placement.empty() || placement.size() > kMaxPlacementLength)
        return "ad placement " + inQuotes(placement) + " must have 1 to 64 characters";
    return {};
}

std::string AnalyticsValidator::customDimension(const std::vector<std::string>& allowed, const std::string& value) {
    if (value.empty() || listed(allowed, value)) return {};
    return "custom dimension value " + inQuotes(value) + " was not declared at initialisation";
}

std::string AnalyticsValidator::resourceCurrencies(const std::vector<std::string>& list) {
    return listProblem(list, "resource currencies", "1 to 64 letters",
                       [](const std::string& s) { return isLetters(s, kMaxCurrencyLength); });
}

std::string AnalyticsValidator::resourceItemTypes(const std::vector<std::string>& list) {
    return listProblem(list, "resource item types", "1 to 32 letters, digits, space or -_.()!?",
                       [](const std::string& s) { return isIdentifierPart(s, kMaxDeclaredItemTypeLength); });
}

std::string AnalyticsValidator::customDimensionValues(const std::vector<std::string>& list) {
    return listProblem(list, "custom dimension values", "1 to 32 characters",
                       [](const std::string& s) { return isText(s, kMaxDimensionValueLength); });
}

} // namespace plat
