/*
 * Reads the last login time from the key-value store and turns its text into a local date and
 * time. Test is the way in: Format supplies the fallback text, Parse checks what came back, and a
 * text that fails is logged and replaced by the caller's time. Nothing here writes the entry.
 */
#include "device/notifications/MobileNotifications.h"

#include <cstdio>

#include "platform/base/Log.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/store/KeyValueStore.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(MobileNotifications)

void MobileNotifications::onCreate() {
    if (Instance && Instance.get() != this) {
        engine().destroy(&object());
        return;
    }
    Instance = handle<MobileNotifications>();
    object().keepAcrossLoads();
}

void MobileNotifications::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

std::string MobileNotifications::Format(const plat::LocalDateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

std::optional<plat::LocalDateTime> MobileNotifications::Parse(const std::string& text) {
    plat::LocalDateTime t;
    char tail = 0;
    // The closing %c counts a leftover character: "2024-1-05 10:00:00x" has 19 characters but
    // gives 7 conversions, so it is refused; without the x it fails the size test.
    if (text.size() != 19 || std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour,
                                         &t.minute, &t.second, &tail) != 6)
        return std::nullopt;
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month's range is tested before it indexes kDays, which keeps the index within 0 to 11.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > kDays[t.month - 1] || t.hour > 23 || t.minute > 59 ||
        t.second > 59 || t.hour < 0 || t.minute < 0 || t.second < 0)
        return std::nullopt;
    // February passes the table with 29 days, so this decides: 29 February is accepted in 2000 but
    // not in 1900.
    const bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
    if (t.month == 2 && t.day == 29 && !leap) return std::nullopt;
    return t;
}

plat::LocalDateTime MobileNotifications::Test(const plat::LocalDateTime& now) {
    // With no entry, the formatted `now` comes back and parses like a stored time, so a first run
    // logs no error.
    const std::string stored = engine().service<plat::KeyValueStore>().getString(LastLoginTime, Format(now));
    if (auto t = Parse(stored)) return *t;
    std::string message = "MobileNotifications: \"";
    message += LastLoginTime;
    message += "\" holds \"" + stored + "\", not a yyyy-MM-dd HH:mm:ss time";
    plat::Log::error(message);
    return now;
}

} // namespace pipette
