#pragma once
#include <optional>
#include <string>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Component.h"

namespace pipette {

// The home of local notifications (none are scheduled yet). It can read back the last login
// time kept in the store. One instance lives for the whole run; a later one removes itself.
class MobileNotifications : public plat::Component {
    PLAT_COMPONENT(MobileNotifications, plat::Component)
public:
    static inline plat::Handle<MobileNotifications> Instance;
    static constexpr const char* LastLoginTime = "LastLoginTime";

    static void describe(plat::ClassBuilder<MobileNotifications>&) {}

    // The stored last login time, or `now` when none is stored. A stored text that is not a
    // "yyyy-MM-dd HH:mm:ss" reading is logged and reads as `now`.
    plat::LocalDateTime Test(const plat::LocalDateTime& now);

    static std::string Format(const plat::LocalDateTime& t);
    static std::optional<plat::LocalDateTime> Parse(const std::string& text);

    void onCreate() override;
    void onDestroy() override;
};

} // namespace pipette
