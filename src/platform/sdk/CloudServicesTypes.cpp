/*
 * Converts the cloud status enums to names, and a dependency status back from its name. Parsing
 * compares its input with what toString returns, so both directions share one spelling.
 */
#include "platform/sdk/CloudServicesTypes.h"

namespace plat {

namespace {
// Parsing searches this table only: a status added to the enum but not here would have a name that
// is never recognised.
constexpr CloudDependencyStatus kAllDependencyStatuses[] = {
    CloudDependencyStatus::Available,           CloudDependencyStatus::UnavailableDisabled,
    CloudDependencyStatus::UnavailableInvalid,  CloudDependencyStatus::UnavailableMissing,
    CloudDependencyStatus::UnavailablePermission, CloudDependencyStatus::UnavailableUpdateRequired,
    CloudDependencyStatus::UnavailableUpdating, CloudDependencyStatus::UnavailableOther,
};
} // namespace

const char* toString(CloudDependencyStatus status) {
    switch (status) {
    case CloudDependencyStatus::Available: return "Available";
    case CloudDependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case CloudDependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case CloudDependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case CloudDependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case CloudDependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case CloudDependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case CloudDependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as one cast from 9.
    return "UnavailableOther";
}

const char* toString(CloudFetchStatus status) {
    switch (status) {
    case CloudFetchStatus::Success: return "Success";
    case CloudFetchStatus::Failure: return "Failure";
    case CloudFetchStatus::Pending: return "Pending";
    }
    return "Pending";
}

bool parseCloudDependencyStatus(const std::string& name, CloudDependencyStatus& status) {
    // The match is exact, so "available" in lower case returns false, just as an empty name does.
    for (CloudDependencyStatus s : kAllDependencyStatuses)
        if (name == toString(s)) {
            status = s;
            return true;
        }
    return false;
}

} // namespace plat
