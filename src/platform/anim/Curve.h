#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Reflection.h"

namespace plat {

// A float curve of keyframes with Hermite segments between them, as content authors draw easing
// and tuning shapes. Outside its keys it holds the first or last value; an empty curve reads 0.
//
// Content JSON: {"keys": [{"t": 0, "v": 0, "in": 0, "out": 1}, {"t": 1, "v": 1, "in": 1, "out": 0}]}
// ("in" and "out" are the slopes arriving at and leaving the key; both default to 0).
class Curve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static Curve linear(float t0, float v0, float t1, float v1);
    // Flat at both ends, so it starts and stops gently.
    static Curve easeInOut(float t0, float v0, float t1, float v1);
    // Bad entries are skipped with an error line naming `source`.
    static Curve fromJson(const Json& json, const std::string& source);
    Json toJson() const;

    float evaluate(float time) const;
    void addKey(const Key& key); // keeps the keys sorted by time
    const std::vector<Key>& keys() const { return m_keys; }
    bool empty() const { return m_keys.empty(); }
    float startTime() const { return m_keys.empty() ? 0.0f : m_keys.front().time; }
    float endTime() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }

private:
    void sortKeys();
    std::vector<Key> m_keys;
};

template <>
struct FieldCodec<Curve> {
    static Json save(const Curve& c);
    static void load(Curve& c, const Json& j, FieldContext& ctx);
};

} // namespace plat
