#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/render/Asset.h"

namespace plat {

class Resources;

class AnimClip;

// An animation controller in content JSON: parameters, and layers of named states (each playing
// a clip) with transitions between them.
//   {"parameters": [{"name": "Next", "type": "bool", "default": false},
//                   {"name": "StartGame", "type": "trigger"}],
//    "layers": [{"name": "Base", "defaultState": "Idle",
//                "states": [{"name": "Idle", "clip": "Animations/Reset/Idle", "speed": 1}, ...],
//                "transitions": [{"from": "Idle", "to": "Notify", "conditions": [{"param": "StartGame"}]},
//                                {"from": "Notify", "to": "Idle", "exitTime": 1},
//                                {"from": "*", "to": "Next", "conditions": [{"param": "Next", "value": true}]}]}]}
// A transition is taken when all its conditions hold (a bool equals "value", default true; a
// trigger is set) and, with an exitTime, once the state's normalised time has reached it; a
// transition needs a condition or an exit time. "from": "*" leaves any state except its own
// target. Taking a transition consumes the triggers it tested. States change at once.
class AnimController {
public:
    enum class ParameterType { Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        bool defaultValue = false;
    };
    struct Condition {
        int parameter = -1;
        bool value = true;
    };
    struct Transition {
        int from = -1; // -1: any state
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
    };
    struct State {
        std::string name;
        std::shared_ptr<AnimClip> clip; // may be empty: the state shows nothing
        float speed = 1.0f;
    };
    struct Layer {
        std::string name;
        std::vector<State> states;
        int defaultState = 0;
        std::vector<Transition> transitions; // any-state ones first, then in content order
        int findState(const std::string& name) const;
    };

    static std::vector<std::string> resourceExtensions() { return {".json", ""}; }
    static std::shared_ptr<AnimController> loadResource(Resources& resources, const std::string& path,
                                                        const std::string& file);
    // Bad parts are dropped with an error line; null when the JSON is not a controller.
    static std::shared_ptr<AnimController> fromJson(const nlohmann::json& json, const std::string& path,
                                                    Resources* resources);

    const std::string& path() const { return m_path; }
    const std::vector<Parameter>& parameters() const { return m_parameters; }
    const std::vector<Layer>& layers() const { return m_layers; }
    int findParameter(const std::string& name) const;

private:
    std::string m_path;
    std::vector<Parameter> m_parameters;
    std::vector<Layer> m_layers;
};

template <>
struct FieldCodec<std::shared_ptr<AnimController>> : SharedResourceCodec<AnimController> {};

} // namespace plat
