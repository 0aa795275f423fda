/*
 * Turns clip JSON into tracks of curves and a sorted event list, then maps play time onto them.
 * loadResource parses the file and passes it to fromJson, which has readKeys check and convert the
 * keys of each curve. After loading, clipTime gives the position to show and eventsBetween the
 * events crossed by a step. Both take the total play time, not yet wrapped, and handle looping
 * themselves.
 */
#include "platform/anim/AnimClip.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/base/Log.h"
#include "platform/content/Resources.h"

namespace plat {
namespace {
constexpr int kMaxLoopsPerStep = 64; // a huge step over a tiny looping clip must not spin
constexpr float kHoldStep = 1e-4f;   // how fast a held value jumps to the next key

// The compact key forms of clips, turned into a curve. Keys without slopes get the slopes of
// the straight segments beside them, so the Hermite curve runs straight between them.
bool readKeys(const nlohmann::json& keys, Curve& out, std::string& problem) {
    // slopes says that in and out came from the content and must not be recomputed; hold asks for
    // a flat stretch up to the next key.
    struct Entry {
        float t, v;
        bool slopes, hold;
        float in, out;
    };
    std::vector<Entry> e;
    if (!keys.is_array() || keys.empty()) {
        problem = "\"keys\" is not a non-empty array";
        return false;
    }
    for (const auto& k : keys) {
        Entry x{0, 0, false, false, 0, 0};
        auto num = [](const nlohmann::json& j, float& into) {
            if (!j.is_number()) return false;
            into = j.get<float>();
            return std::isfinite(into);
        };
        bool ok = false;
        if (k.is_array() && k.size() >= 2 && num(k[0], x.t) && num(k[1], x.v)) {
            if (k.size() == 2) ok = true;
            else if (k.size() == 3 && k[2] == "hold") ok = x.hold = true;
            else if (k.size() == 4) ok = x.slopes = num(k[2], x.in) && num(k[3], x.out);
        } else if (k.is_object() && k.contains("t") && k.contains("v") && num(k["t"], x.t) && num(k["v"], x.v)) {
            // An object key counts as having slopes even when it gives none: a missing in or out
            // stays 0, a flat tangent, and is not taken from the neighbouring segment.
            x.slopes = true;
            ok = (!k.contains("in") || num(k["in"], x.in)) && (!k.contains("out") || num(k["out"], x.out));
        }
        if (!ok) {
            problem = "a key is not [time, value], [time, value, in, out], [time, value, \"hold\"] or {\"t\", \"v\"}";
            return false;
        }
        // Equal times pass, so two keys at one time can express a jump.
        if (!e.empty() && x.t < e.back().t) {
            problem = "key times go backwards";
            return false;
        }
        e.push_back(x);
    }
    // A held key keeps its value until just before the next one.
    std::vector<Entry> expanded;
    // Keys [0, 1, "hold"] and [0.5, 3] become (0, 1), (0.4999, 1) and (0.5, 3): flat, then a very
    // short ramp. If the next key is closer than kHoldStep, the max keeps the added key from
    // landing before the held one.
    for (size_t i = 0; i < e.size(); ++i) {
        expanded.push_back(e[i]);
        if (e[i].hold && i + 1 < e.size() && e[i + 1].t > e[i].t)
            expanded.push_back({std::max(e[i].t, e[i + 1].t - kHoldStep), e[i].v, false, false, 0, 0});
    }
    std::vector<Curve::Key> out_keys;
    for (size_t i = 0; i < expanded.size(); ++i) {
        const Entry& x = expanded[i];
        // Two keys at the same time have no slope; 0 avoids the division by zero.
        auto slope = [&](size_t a, size_t b) {
            float span = expanded[b].t - expanded[a].t;
            return span > 0.0f ? (expanded[b].v - expanded[a].v) / span : 0.0f;
        };
        Curve::Key k{x.t, x.v, x.in, x.out};
        // From (0, 1) to (0.5, 0) the slope is -2, used as the out tangent of the first key and
        // the in tangent of the second. The outer sides of the first and last key have no segment
        // and get 0.
        if (!x.slopes) {
            k.inTangent = i > 0 ? slope(i - 1, i) : 0.0f;
            k.outTangent = i + 1 < expanded.size() ? slope(i, i + 1) : 0.0f;
        }
        out_keys.push_back(k);
    }
    out = Curve(std::move(out_keys));
    return true;
}
} // namespace

std::shared_ptr<AnimClip> AnimClip::loadResource(Resources& resources, const std::string& path,
                                                 const std::string& file) {
    std::optional<nlohmann::json> j = resources.parseJsonFile(file);
    if (!j) {
        Log::error("cannot read animation clip " + path);
        return nullptr;
    }
    if (j->is_discarded()) {
        Log::error("animation clip " + path + " is not valid JSON");
        return nullptr;
    }
    return fromJson(*j, path);
}

std::shared_ptr<AnimClip> AnimClip::fromJson(const nlohmann::json& j, const std::string& path) {
    if (!j.is_object()) {
        Log::error("animation clip " + path + " is not a JSON object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimClip>();
    clip->m_path = path;
    clip->m_loop = j.contains("loop") && j["loop"].is_boolean() && j["loop"].get<bool>();
    float end = 0.0f;
    if (j.contains("curves")) {
        if (!j["curves"].is_array()) Log::error("animation clip " + path + ": \"curves\" is not an array");
        for (const auto& c : j["curves"].is_array() ? j["curves"] : nlohmann::json::array()) {
            Track t;
            std::string problem;
            // The property is checked first because the message for bad keys reads it. Missing
            // keys arrive in readKeys as a JSON null, which it refuses as not being an array.
            if (!c.is_object() || !c.contains("property") || !c["property"].is_string())
                problem = "a curve has no property";
            else if (c.contains("path") && !c["path"].is_string())
                problem = "a curve's path is not a string";
            else if (!readKeys(c.value("keys", nlohmann::json()), t.curve, problem))
                problem = c["property"].get<std::string>() + ": " + problem;
            if (!problem.empty()) {
                Log::error("animation clip " + path + ": " + problem);
                continue;
            }
            t.path = c.value("path", std::string());
            t.property = c["property"].get<std::string>();
            // end follows the latest key or event among the accepted entries only, so a dropped
            // curve does not lengthen the clip.
            end = std::max(end, t.curve.endTime());
            clip->m_tracks.push_back(std::move(t));
        }
    }
    if (j.contains("events")) {
        for (const auto& e : j["events"].is_array() ? j["events"] : nlohmann::json::array()) {
            if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("method") ||
                !e["method"].is_string()) {
                Log::error("animation clip " + path + ": an event needs a time and a method");
                continue;
            }
            Event ev{e["time"].get<float>(), e["method"].get<std::string>(), e.value("arg", nlohmann::json())};
            end = std::max(end, ev.time);
            clip->m_events.push_back(std::move(ev));
        }
        // The stable sort keeps events with equal times in content order, which is then the order
        // eventsBetween reports them in.
        std::stable_sort(clip->m_events.begin(), clip->m_events.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
    }
    // The derived length stands unless the content gives a valid one, which may also be shorter
    // than the last key.
    clip->m_length = end;
    if (j.contains("length")) {
        if (j["length"].is_number() && j["length"].get<float>() >= 0.0f)
            clip->m_length = j["length"].get<float>();
        else
            Log::error("animation clip " + path + ": \"length\" is not a number of seconds");
    }
    return clip;
}

// Without a slash rfind returns npos, and npos + 1 wraps to 0, so the whole path is the name.
std::string AnimClip::name() const { return m_path.substr(m_path.rfind('/') + 1); }

float AnimClip::clipTime(double seconds) const {
    // A clip of zero length stays at 0, which also keeps fmod from dividing by zero.
    if (m_length <= 0.0f || seconds <= 0.0) return 0.0f;
    if (!loop()) return static_cast<float>(std::min(seconds, static_cast<double>(m_length)));
    // With length 0.5, 1.25 seconds gives 0.25, and exactly 1.0 gives 0 rather than the end. The
    // wrap is done in double so that long play times keep their precision.
    return static_cast<float>(std::fmod(seconds, static_cast<double>(m_length)));
}

// Appends to out without clearing it. The pointers refer into m_events, so they are valid only as
// long as the clip lives.
void AnimClip::eventsBetween(double from, double to, bool includeFrom, std::vector<const Event*>& out) const {
    if (m_events.empty() || to < from) return;
    auto collect = [&](double offset, double lo, double hi, bool inclusiveLo) {
        for (const Event& e : m_events) {
            double t = offset + e.time;
            if ((t > lo || (inclusiveLo && t == lo)) && t <= hi) out.push_back(&e);
        }
    };
    if (!loop()) {
        // Capping at the length means that a step starting after the end finds nothing, however
        // long play goes on.
        collect(0.0, from, std::min(to, static_cast<double>(m_length)), includeFrom);
        return;
    }
    // loop() is true only for a positive length, so the divisions below are sound.
    double len = m_length;
    double first = std::floor(from / len), last = std::floor(to / len);
    // Keeps the latest passes when a step spans too many; events of the earlier ones are not
    // reported.
    if (last - first > kMaxLoopsPerStep) first = last - kMaxLoopsPerStep;
    // Each pass shifts the events by its own start. With length 0.5, an event at 0.1 and a step
    // from 0.4 to 1.2, passes 0 to 2 put it at 0.1, 0.6 and 1.1, and the last two are reported.
    for (double k = first; k <= last; ++k) collect(k * len, from, to, includeFrom);
}

} // namespace plat
