/*
 * Checks how MobileNotifications reads the stored LastLoginTime text as a local time, and that a
 * second component gives way to the first. Each read passes in a fixed time to fall back on, so
 * results do not depend on the clock.
 */
#include <gtest/gtest.h>

#include "device/notifications/MobileNotifications.h"
#include "platform/base/Log.h"
#include "platform/store/KeyValueStore.h"
#include "support/ProfileWorld.h"

namespace pipette {
namespace {

// Compares down to the second and ignores the last field, because the stored text has nothing
// finer.
bool same(const plat::LocalDateTime& a, const plat::LocalDateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second;
}

TEST(MobileNotifications, ReadsTheStoredLoginTimeOrFallsBackToNow) {
    test::ProfileWorld world;
    auto* notes = world.engine.createObject("MobileNotifications")->addComponent<MobileNotifications>();
    const plat::LocalDateTime now{2026, 3, 9, 7, 5, 2, 640};
    EXPECT_TRUE(same(notes->Test(now), now));
    EXPECT_FALSE(world.store().has(MobileNotifications::LastLoginTime)); // reading writes nothing

    world.store().setString("LastLoginTime", "2025-12-31 23:59:58");
    EXPECT_TRUE(same(notes->Test(now), plat::LocalDateTime{2025, 12, 31, 23, 59, 58, 0}));

    // Each text breaks one rule: not a date at all, 29 February in a year that is not a leap year,
    // hour 24, and a trailing space.
    for (const char* bad : {"yesterday", "2025-02-29 10:00:00", "2025-12-31 24:00:00", "2025-12-31 23:59:58 "}) {
        SCOPED_TRACE(bad);
        world.store().setString("LastLoginTime", bad);
        // A fresh capture for each text, so an error logged for an earlier one cannot satisfy the
        // check.
        plat::LogCapture log;
        EXPECT_TRUE(same(notes->Test(now), now));
        EXPECT_TRUE(log.contains(plat::LogLevel::Error, "LastLoginTime"));
    }
    // Single digits are padded to two, and the 640 is dropped.
    EXPECT_EQ(MobileNotifications::Format(now), "2026-03-09 07:05:02");
}

TEST(MobileNotifications, ALaterInstanceRemovesItself) {
    test::ProfileWorld world;
    auto* first = world.engine.createObject("MobileNotifications")->addComponent<MobileNotifications>();
    auto* second = world.engine.createObject("MobileNotifications")->addComponent<MobileNotifications>();
    EXPECT_EQ(MobileNotifications::Instance.get(), first);
    EXPECT_TRUE(second->object().isDestroyed());
    EXPECT_TRUE(first->object().keptAcrossLoads());
}

} // namespace
} // namespace pipette
