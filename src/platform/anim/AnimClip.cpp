#include "platform/anim/AnimClip.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/content/Resources.h"

namespace plat {
namespace {
constexpr int kMaxLoopsPerStep = 64; // a huge step over a tiny looping clip must not spin
}

std::shared_ptr<AnimClip> AnimClip::loadResource(Resources&, const std::string& path, const std::string& file) {
    auto text = Resources::readFile(file);
    if (!text) {
        Log::error("cannot read animation clip " + path);
        return nullptr;
    }
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        Log::error("animation clip " + path + " is not valid JSON");
        return nullptr;
    }
    return fromJson(j, path);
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
            if (!c.is_object() || !c.contains("property") || !c["property"].is_string())
                problem = "a curve has no property";
            else if (c.contains("path") && !c["path"].is_string())
                problem = "a curve's path is not a string";
            else if (!KeyCurve::fromJson(c.value("keys", nlohmann::json()), t.curve, problem))
                problem = c["property"].get<std::string>() + ": " + problem;
            if (!problem.empty()) {
                Log::error("animation clip " + path + ": " + problem);
                continue;
            }
            t.path = c.value("path", std::string());
            t.property = c["property"].get<std::string>();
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
        std::stable_sort(clip->m_events.begin(), clip->m_events.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
    }
    clip->m_length = end;
    if (j.contains("length")) {
        if (j["length"].is_number() && j["length"].get<float>() >= 0.0f)
            clip->m_length = j["length"].get<float>();
        else
            Log::error("animation clip " + path + ": \"length\" is not a number of seconds");
    }
    return clip;
}

std::string AnimClip::name() const { return m_path.substr(m_path.rfind('/') + 1); }

float AnimClip::clipTime(double seconds) const {
    if (m_length <= 0.0f || seconds <= 0.0) return 0.0f;
    if (!loop()) return static_cast<float>(std::min(seconds, static_cast<double>(m_length)));
    return static_cast<float>(std::fmod(seconds, static_cast<double>(m_length)));
}

void AnimClip::eventsBetween(double from, double to, bool includeFrom, std::vector<const Event*>& out) const {
    if (m_events.empty() || to < from) return;
    auto collect = [&](double offset, double lo, double hi, bool inclusiveLo) {
        for (const Event& e : m_events) {
            double t = offset + e.time;
            if ((t > lo || (inclusiveLo && t == lo)) && t <= hi) out.push_back(&e);
        }
    };
    if (!loop()) {
        collect(0.0, from, std::min(to, static_cast<double>(m_length)), includeFrom);
        return;
    }
    double len = m_length;
    double first = std::floor(from / len), last = std::floor(to / len);
    if (last - first > kMaxLoopsPerStep) first = last - kMaxLoopsPerStep;
    for (double k = first; k <= last; ++k) collect(k * len, from, to, includeFrom);
}

} // namespace plat
