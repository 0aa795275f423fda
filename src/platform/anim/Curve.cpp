/*
 * Evaluates keyframed float curves with cubic Hermite segments and converts them to and from JSON.
 * The constructor and addKey both sort the keys by time, an order that evaluate needs for its
 * binary search. Reflected fields of this type load and save through the codec at the end, which
 * uses the same JSON form.
 */
#include "platform/anim/Curve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/runtime/FieldContext.h"

namespace plat {

Curve::Curve(std::vector<Key> keys) : m_keys(std::move(keys)) { sortKeys(); }

Curve Curve::linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope is then 0. From (0, 0) to (2, 10) it is 5,
    // and using it at both ends makes the Hermite segment a straight line.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::easeInOut(float t0, float v0, float t1, float v1) {
    // From 0 to 1, a quarter of the way gives 0.15625 and halfway gives 0.5.
    return Curve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

Curve Curve::fromJson(const Json& json, const std::string& source) {
    if (!json.is_object() || !json.contains("keys") || !json["keys"].is_array()) {
        Log::error(source + ": a curve must be {\"keys\": [...]}");
        return Curve();
    }
    std::vector<Key> keys;
    for (const Json& k : json["keys"]) {
        // Returns false when the key must be dropped: a required number is missing, or a value is
        // not a finite number. A missing optional one passes and leaves its default of 0.
        auto number = [&k](const char* name, bool required, float& out) {
            auto it = k.find(name);
            if (it == k.end()) return !required;
            if (!it->is_number()) return false;
            out = it->get<float>();
            return std::isfinite(out);
        };
        Key key;
        if (!k.is_object() || !number("t", true, key.time) || !number("v", true, key.value) ||
            !number("in", false, key.inTangent) || !number("out", false, key.outTangent)) {
            Log::error(source + ": skipped a curve key that is not {\"t\", \"v\", \"in\", \"out\"} numbers");
            continue;
        }
        keys.push_back(key);
    }
    return Curve(std::move(keys));
}

Json Curve::toJson() const {
    Json keys = Json::array();
    for (const Key& k : m_keys)
        keys.push_back({{"t", k.time}, {"v", k.value}, {"in", k.inTangent}, {"out", k.outTangent}});
    return Json{{"keys", keys}};
}

void Curve::addKey(const Key& key) {
    m_keys.push_back(key);
    sortKeys();
}

void Curve::sortKeys() {
    // Stable, so keys at the same time keep the order they were given in. Two such keys between
    // others make a jump: the curve arrives at the first and leaves from the last.
    std::stable_sort(m_keys.begin(), m_keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float Curve::evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    // The first key after `time`; the clamps above guarantee one before it too.
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    // Never zero, since a.time <= time < b.time here.
    float span = b.time - a.time;
    float s = (time - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, so they are scaled by span.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

Json FieldCodec<Curve>::save(const Curve& c) { return c.toJson(); }
// Replaces the whole curve; JSON of the wrong shape leaves it empty, with an error logged.
void FieldCodec<Curve>::load(Curve& c, const Json& j, FieldContext& ctx) { c = Curve::fromJson(j, ctx.source()); }

} // namespace plat
