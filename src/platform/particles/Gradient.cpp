/*
 * Evaluates colour and alpha over time from two independent key lists, and converts those lists to
 * and from JSON. Both lists go through the same blend helper, which scans them for the keys around
 * the requested time. Loading fills a fresh gradient and moves it into the target at the end, so
 * input that is not an object leaves the target as it was.
 */
#include "platform/particles/Gradient.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/FieldCodec.h"

namespace plat {
namespace {

// Keys may come in any order: take the nearest key on each side of t (no sorting, no copies:
// this runs for every particle every frame).
template <class Key, class Get> auto blend(const std::vector<Key>& keys, float t, Get get) {
    // The list must not be empty; evaluate checks this first. When keys share a time, the first
    // listed serves as the end of the stretch before it and the last listed as the start of the
    // stretch after it, so two keys at 0.5 make a hard step.
    const Key* before = nullptr;
    const Key* after = nullptr;
    for (const Key& k : keys) {
        if (k.time <= t && (!before || k.time >= before->time)) before = &k;
        if (k.time >= t && (!after || k.time < after->time)) after = &k;
    }
    if (!before && !after) return get(keys.front()); // t is not a number
    if (!before) return get(*after);
    if (!after) return get(*before);
    float span = after->time - before->time;
    // With keys at 0 and 0.5, t = 0.2 gives f = 0.4. When t falls exactly on a key the span is 0,
    // and f = 0 avoids dividing by it.
    float f = span > 1e-6f ? (t - before->time) / span : 0.0f;
    return get(*before) + (get(*after) - get(*before)) * f;
}

} // namespace

glm::vec4 Gradient::evaluate(float t) const {
    glm::vec3 rgb(1.0f);
    float a = 1.0f;
    if (!colorKeys.empty()) rgb = blend(colorKeys, t, [](const ColorKey& k) { return glm::vec3(k.color); });
    if (!alphaKeys.empty()) a = blend(alphaKeys, t, [](const AlphaKey& k) { return k.alpha; });
    return {rgb, a};
}

// Compares the keys in list order and exactly, so the same keys in another order count as
// different even though evaluate does not need them sorted.
bool Gradient::operator==(const Gradient& o) const {
    if (colorKeys.size() != o.colorKeys.size() || alphaKeys.size() != o.alphaKeys.size()) return false;
    for (size_t i = 0; i < colorKeys.size(); ++i)
        if (colorKeys[i].color != o.colorKeys[i].color || colorKeys[i].time != o.colorKeys[i].time)
            return false;
    for (size_t i = 0; i < alphaKeys.size(); ++i)
        if (alphaKeys[i].alpha != o.alphaKeys[i].alpha || alphaKeys[i].time != o.alphaKeys[i].time)
            return false;
    return true;
}

Json FieldCodec<Gradient>::save(const Gradient& g) {
    Json c = Json::array(), a = Json::array();
    for (const auto& k : g.colorKeys)
        c.push_back({{"color", {k.color.r, k.color.g, k.color.b, k.color.a}}, {"time", k.time}});
    for (const auto& k : g.alphaKeys)
        a.push_back({{"alpha", k.alpha}, {"time", k.time}});
    return {{"colorKeys", c}, {"alphaKeys", a}};
}

void FieldCodec<Gradient>::load(Gradient& g, const Json& j, FieldContext& ctx) {
    if (!j.is_object()) {
        ctx.error("expected a gradient {\"colorKeys\": [...], \"alphaKeys\": [...]}");
        return;
    }
    Gradient out;
    if (j.contains("colorKeys") && j["colorKeys"].is_array())
        for (const Json& k : j["colorKeys"]) {
            Gradient::ColorKey key;
            if (k.is_object() && k.contains("color")) FieldCodec<glm::vec4>::load(key.color, k["color"], ctx);
            // value() yields null when the field is absent, so a missing or non-numeric time keeps
            // the default 0. An entry that is not an object still adds a key, with default values.
            if (k.is_object() && k.value("time", Json()).is_number()) key.time = k["time"].get<float>();
            out.colorKeys.push_back(key);
        }
    if (j.contains("alphaKeys") && j["alphaKeys"].is_array())
        for (const Json& k : j["alphaKeys"]) {
            Gradient::AlphaKey key;
            if (k.is_object() && k.value("alpha", Json()).is_number()) key.alpha = k["alpha"].get<float>();
            if (k.is_object() && k.value("time", Json()).is_number()) key.time = k["time"].get<float>();
            out.alphaKeys.push_back(key);
        }
    g = std::move(out);
}

} // namespace plat
