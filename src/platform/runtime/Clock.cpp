/*
 * Converts between calendar readings and milliseconds since 1970 with integer arithmetic, and
 * supplies the current date-time from the system or from a Clock. Both conversions count years
 * from March, which puts the leap day at the end of a year, and split time into 400-year eras of
 * 146097 days. FollowingDateTime relies on the two being inverses: it converts its start to
 * milliseconds, adds the clock's reading and converts back.
 */
#include "platform/runtime/Clock.h"

#include <ctime>

namespace plat {
namespace {
// Days from civil date, after Howard Hinnant's public-domain algorithm.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February belong to the previous March-based year. For 1970-01-01, y becomes
    // 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 gives day 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
} // namespace

int64_t LocalDateTime::toEpochMillis() const {
    int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return ((days * 24 + hour) * 60 + minute) * 60000LL + second * 1000LL + millisecond;
}

LocalDateTime LocalDateTime::fromEpochMillis(int64_t ms) {
    // Rounds down for negative input too, so rest stays within one day: -1 gives day -1 and rest
    // 86399999, which is 23:59:59.999 on 1969-12-31.
    int64_t days = ms >= 0 ? ms / 86400000LL : -((-ms + 86399999LL) / 86400000LL);
    int64_t rest = ms - days * 86400000LL;
    int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days counted so far before dividing, so the last day of a leap year does
    // not spill into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp counts months from March as 0, so 10 and 11 are January and February, which the year line
    // below moves into the next calendar year.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    LocalDateTime t;
    t.year = static_cast<int>(y + (m <= 2));
    t.month = static_cast<int>(m);
    t.day = static_cast<int>(d);
    t.hour = static_cast<int>(rest / 3600000);
    t.minute = static_cast<int>(rest / 60000 % 60);
    t.second = static_cast<int>(rest / 1000 % 60);
    t.millisecond = static_cast<int>(rest % 1000);
    return t;
}

LocalDateTime SystemDateTime::now() const {
    auto now = std::chrono::system_clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&secs, &local);
    LocalDateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    t.millisecond = static_cast<int>(ms % 1000);
    return t;
}

LocalDateTime FollowingDateTime::now() const {
    // The clock's whole reading is added, not the time since construction: a clock already at 5
    // seconds puts the first result 5 seconds past m_start.
    return LocalDateTime::fromEpochMillis(m_start.toEpochMillis() +
                                          static_cast<int64_t>(m_clock.seconds() * 1000.0));
}

} // namespace plat
