/*
 * Reads an animation clip's keys from JSON and evaluates them as a float curve. Unlike Curve, it
 * does not sort or skip: a bad key or a backward time fails the whole list. Linear, Hermite and
 * held segments share one formula, told apart by the tangents stored in the keys.
 */
#include "platform/anim/KeyCurve.h"

#include <algorithm>
#include <cmath>

namespace plat {

// On false, `out` may still hold the keys read before the bad one, so use it only on true.
bool KeyCurve::fromJson(const nlohmann::json& keys, KeyCurve& out, std::string& problem) {
    out.m_keys.clear();
    if (!keys.is_array() || keys.empty()) {
        problem = "\"keys\" is not a non-empty array";
        return false;
    }
    for (const auto& k : keys) {
        Key key;
        if (k.is_array() && k.size() == 3 && k[0].is_number() && k[1].is_number() && k[2] == "hold") {
            key.time = k[0].get<float>();
            key.value = k[1].get<float>();
            // An infinite slope marks the hold; evaluate tests for it before doing arithmetic.
            key.outTangent = INFINITY;
            key.hasTangents = true;
        } else if (k.is_array() && (k.size() == 2 || k.size() == 4)) {
            for (const auto& n : k)
                if (!n.is_number()) {
                    problem = "a key holds something other than numbers";
                    return false;
                }
            key.time = k[0].get<float>();
            key.value = k[1].get<float>();
            if (k.size() == 4) {
                key.inTangent = k[2].get<float>();
                key.outTangent = k[3].get<float>();
                key.hasTangents = true;
            }
        } else {
            problem = "a key is not [time, value], [time, value, in, out] or [time, value, \"hold\"]";
            return false;
        }
        // Equal times are allowed and make a step in the value.
        if (!out.m_keys.empty() && key.time < out.m_keys.back().time) {
            problem = "key times go backwards";
            return false;
        }
        out.m_keys.push_back(key);
    }
    return true;
}

float KeyCurve::evaluate(float t) const {
    if (m_keys.empty()) return 0.0f;
    if (t <= m_keys.front().time) return m_keys.front().value;
    if (t >= m_keys.back().time) return m_keys.back().value;
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), t, [](float x, const Key& k) { return x < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    float slope = (b.value - a.value) / span;
    // A key without tangents uses the slope of the straight line between the two. With [0, 0] and
    // [2, 10] both ends get 5, and the value at 0.5 is 2.5.
    float m0 = a.hasTangents ? a.outTangent : slope;
    float m1 = b.hasTangents ? b.inTangent : slope;
    // Must come before the formula, where infinity times a zero weight would give NaN.
    if (std::isinf(m0) || std::isinf(m1)) return a.value;
    float u = (t - a.time) / span;
    float u2 = u * u, u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * span * m0 + (-2 * u3 + 3 * u2) * b.value +
           (u3 - u2) * span * m1;
}

} // namespace plat
