#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/Curve.h"

#include "platform/render/Asset.h"

namespace plat {

class Resources;

// An animation clip in content JSON:
//   {"length": 0.5, "loop": false,
//    "curves": [{"path": "Icon", "property": "scale.x", "keys": [[0, 1], [0.5, 0]]}, ...],
//    "events": [{"time": 0.5, "method": "OnAnimFinished", "arg": 1}]}
// path is the animated object relative to the animator's object ("" for that object itself).
// Properties: position.x|y|z (local), rotation.x|y|z (local Euler degrees), scale.x|y|z,
// anchoredPosition.x|y and sizeDelta.x|y (UI rect), color.r|g|b|a and alpha (the UI image or
// text), active (on at 0.5 and above), and any declared field of a component by type:
// "Level.euler.x" (an element of a vector field) or "PaintFloor.FillAmount" (a number or bool).
// Keys are [time, value] (straight to the next key), [time, value, inSlope, outSlope], [time,
// value, "hold"] (the value stays until the next key) or the curve form {"t", "v", "in", "out"}.
// Events call the method by name on every component of the animator's object that has it.
// length defaults to the last key or event time.
class AnimClip {
public:
    struct Track {
        std::string path;
        std::string property;
        Curve curve;
    };
    struct Event {
        float time = 0.0f;
        std::string method;
        nlohmann::json arg;
    };

    static std::vector<std::string> resourceExtensions() { return {".json", ""}; }
    static std::shared_ptr<AnimClip> loadResource(Resources& resources, const std::string& path,
                                                  const std::string& file);
    // Bad tracks or events are dropped with an error line; null when the JSON is not a clip.
    static std::shared_ptr<AnimClip> fromJson(const nlohmann::json& json, const std::string& path);

    const std::string& path() const { return m_path; }
    std::string name() const; // the last part of the path
    float length() const { return m_length; }
    bool loop() const { return m_loop && m_length > 0.0f; }
    const std::vector<Track>& tracks() const { return m_tracks; }
    const std::vector<Event>& events() const { return m_events; }

    // The clip time shown after playing for `seconds`: wrapped when looping, else held at the end.
    float clipTime(double seconds) const;
    double normalizedTime(double seconds) const { return m_length > 0.0f ? seconds / m_length : 1.0; }
    // Events passed while play went from `from` to `to` seconds, in order: times in (from, to],
    // or [from, to] with includeFrom (the first step after starting at the clip's beginning).
    void eventsBetween(double from, double to, bool includeFrom, std::vector<const Event*>& out) const;

private:
    std::string m_path;
    float m_length = 0.0f;
    bool m_loop = false;
    std::vector<Track> m_tracks;
    std::vector<Event> m_events; // sorted by time
};

template <>
struct FieldCodec<std::shared_ptr<AnimClip>> : SharedResourceCodec<AnimClip> {};

} // namespace plat
