#pragma once
#include <string>

namespace plat {

// What the dependency check of the simulated cloud services reports; the numbers are the ones
// the vendor's SDK gives its statuses, and the names are what the game logs.
enum class CloudDependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};

// How the last remote-config fetch ended; Pending until one has finished.
enum class CloudFetchStatus { Success, Failure, Pending };
enum class CloudFetchFailureReason { None, Error, Throttled, Invalid };

const char* toString(CloudDependencyStatus status);
const char* toString(CloudFetchStatus status);
// False for a name that is none of the statuses (the status is then left alone).
bool parseCloudDependencyStatus(const std::string& name, CloudDependencyStatus& status);

} // namespace plat
