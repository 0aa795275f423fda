#pragma once
#include "platform/runtime/Clock.h"

namespace pipette::test {

// A wall clock stuck at one reading, so millisecond-seeded draws are exact.
class FixedDateTime : public plat::DateTimeSource {
public:
    explicit FixedDateTime(plat::LocalDateTime t) : m_t(t) {}
    plat::LocalDateTime now() const override { return m_t; }
    void setMillisecond(int ms) { m_t.millisecond = ms; }

private:
    plat::LocalDateTime m_t;
};

} // namespace pipette::test
