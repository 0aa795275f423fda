#pragma once
#include <vector>

#include <nlohmann/json.hpp>

namespace plat {

// A keyframed float curve of an animation clip. Keys are [time, value] (linear to the next key)
// or [time, value, inTangent, outTangent] (cubic Hermite), or [time, value, "hold"] (the value
// stays until the next key). Outside the keys the curve holds its first and last values.
class KeyCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
        bool hasTangents = false;
    };

    // False (with a reason) when the JSON is not a list of keys in rising time order.
    static bool fromJson(const nlohmann::json& keys, KeyCurve& out, std::string& problem);
    float evaluate(float time) const;
    const std::vector<Key>& keys() const { return m_keys; }
    float endTime() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }

private:
    std::vector<Key> m_keys;
};

} // namespace plat
