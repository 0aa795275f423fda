#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "platform/tween/Tween.h"

namespace plat {

// A value carried from its start to an end through a getter and a setter. The getter is read
// once, when the delay is over (unless setFrom gave the start); the setter gets every step's
// value and the exact end value on the last one.
template <class V>
class ValueTween : public Tween {
public:
    using Getter = std::function<V()>;
    using Setter = std::function<void(const V&)>;
    // How a value between start and end is made; plain linear interpolation unless given.
    using Mix = std::function<V(const V& from, const V& to, float t)>;

    ValueTween(Getter get, Setter set, const V& to, float duration, Mix mix = nullptr)
        : Tween(duration, Ease::OutQuad), m_get(std::move(get)), m_set(std::move(set)), m_to(to),
          m_mix(std::move(mix)) {}

    // Start from this value instead of the one the getter reads.
    ValueTween& setFrom(const V& from) {
        m_from = from;
        m_hasFrom = true;
        return *this;
    }
    // The end is the start value plus the `to` given at creation ("move up by 20").
    ValueTween& setRelative(bool relative = true) {
        m_relative = relative;
        return *this;
    }
    const V& startValue() const { return m_from; }
    const V& endValue() const { return m_end; }

protected:
    void begin() override {
        if (!m_hasFrom) m_from = m_get();
        m_end = m_relative ? m_from + m_to : m_to;
    }
    void render(float eased) override {
        if (eased == 1.0f)
            m_set(m_end);
        else if (m_mix)
            m_set(m_mix(m_from, m_end, eased));
        else
            m_set(m_from + (m_end - m_from) * eased);
    }

private:
    Getter m_get;
    Setter m_set;
    V m_to;
    V m_from{};
    V m_end{};
    Mix m_mix;
    bool m_hasFrom = false;
    bool m_relative = false;
};

using FloatTween = ValueTween<float>;
using Vec2Tween = ValueTween<glm::vec2>;
using Vec3Tween = ValueTween<glm::vec3>;
using ColorTween = ValueTween<glm::vec4>;

} // namespace plat
