#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define PIPETTE_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define PIPETTE_LEAK_CHECKS 1
#endif
#endif
#ifdef PIPETTE_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

namespace plat {

// Mesa's GL dispatch keeps allocations made while windows and contexts are created, made
// current and destroyed, and never frees them; in sanitizer builds the leak checker is told to
// look away for exactly the scope of one of these, so it keeps watching everything of ours.
class DriverAllocations {
public:
#ifdef PIPETTE_LEAK_CHECKS
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
#else
    DriverAllocations() = default;
#endif
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

} // namespace plat
