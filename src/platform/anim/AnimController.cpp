/*
 * Builds a controller from JSON and resolves the names in it to indexes into its vectors.
 * loadResource parses the file and calls fromJson, which reads the parameters first and then, for
 * each layer, the states, the default state and the transitions. That order matters, because each
 * step looks up names stored by the ones before it. The result is null when there is no layers
 * array or no layer is usable.
 */
#include "platform/anim/AnimController.h"

#include <algorithm>

#include "platform/anim/AnimClip.h"
#include "platform/base/Log.h"
#include "platform/content/Resources.h"

namespace plat {
namespace {
using nlohmann::json;

// Returns a reference, so the empty fallback is static and outlives the call. A missing key and a
// value of another type both look like an empty list to the loops below.
const json& arrayOr(const json& j, const char* key) {
    static const json empty = json::array();
    auto it = j.find(key);
    return it != j.end() && it->is_array() ? *it : empty;
}

bool flag(const json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// An absent key, a value of another type and an empty string all come back as "", so callers test
// only for empty.
std::string str(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
} // namespace

// Returns the first match or -1. fromJson refuses repeated names, so within a layer it loads there
// is at most one match.
int AnimController::Layer::findState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimController::findParameter(const std::string& name) const {
    for (size_t i = 0; i < m_parameters.size(); ++i)
        if (m_parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimController> AnimController::loadResource(Resources& resources, const std::string& path,
                                                             const std::string& file) {
    std::optional<json> j = resources.parseJsonFile(file);
    if (!j) {
        Log::error("cannot read animation controller " + path);
        return nullptr;
    }
    if (j->is_discarded()) {
        Log::error("animation controller " + path + " is not valid JSON");
        return nullptr;
    }
    return fromJson(*j, path, &resources);
}

std::shared_ptr<AnimController> AnimController::fromJson(const json& j, const std::string& path, Resources* resources) {
    auto bad = [&](const std::string& what) { Log::error("animation controller " + path + ": " + what); };
    if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array()) {
        bad("expected an object with \"layers\"");
        return nullptr;
    }
    auto c = std::make_shared<AnimController>();
    c->m_path = path;
    for (const json& p : arrayOr(j, "parameters")) {
        Parameter param;
        // An entry that is not an object gets an empty name and is refused by the same check as a
        // nameless one.
        param.name = p.is_object() ? str(p, "name") : std::string();
        std::string type = p.is_object() ? str(p, "type") : std::string();
        if (param.name.empty() || (type != "bool" && type != "trigger")) {
            bad("a parameter needs a name and the type bool or trigger");
            continue;
        }
        // The first declaration wins. Conditions store parameter indexes, so the order of
        // m_parameters must not change once transitions are read.
        if (c->findParameter(param.name) >= 0) {
            bad("parameter " + param.name + " is declared twice");
            continue;
        }
        param.type = type == "bool" ? ParameterType::Bool : ParameterType::Trigger;
        // A trigger starts unset even if the content gives it a default of true.
        param.defaultValue = param.type == ParameterType::Bool && flag(p, "default", false);
        c->m_parameters.push_back(param);
    }
    for (const json& l : j["layers"]) {
        if (!l.is_object()) {
            bad("a layer is not an object");
            continue;
        }
        Layer layer;
        layer.name = str(l, "name");
        for (const json& s : arrayOr(l, "states")) {
            State state;
            state.name = s.is_object() ? str(s, "name") : std::string();
            if (state.name.empty() || layer.findState(state.name) >= 0) {
                bad("layer " + layer.name + ": a state has no name or a repeated one");
                continue;
            }
            if (s.contains("speed") && s["speed"].is_number()) state.speed = s["speed"].get<float>();
            std::string clip = str(s, "clip");
            if (!clip.empty()) {
                // Without resources no clip can be loaded. The state is kept with an empty clip,
                // so transitions that name it still resolve.
                state.clip = resources ? resources->load<AnimClip>(clip) : nullptr;
                if (!state.clip) bad("state " + state.name + ": clip " + clip + " is missing");
            }
            layer.states.push_back(std::move(state));
        }
        // Dropping a layer without states here guarantees that index 0 exists, which the default
        // state relies on below.
        if (layer.states.empty()) {
            bad("layer " + layer.name + " has no states");
            continue;
        }
        std::string def = str(l, "defaultState");
        // With no default named, the layer starts in its first state.
        if (!def.empty()) {
            layer.defaultState = layer.findState(def);
            if (layer.defaultState < 0) {
                bad("layer " + layer.name + ": default state " + def + " does not exist");
                // The failed lookup left -1 here, which is no valid index, so the first state is
                // put back.
                layer.defaultState = 0;
            }
        }
        std::vector<Transition> anyState, fromState;
        for (const json& t : arrayOr(l, "transitions")) {
            if (!t.is_object()) continue;
            Transition tr;
            std::string from = str(t, "from"), to = str(t, "to");
            // -1 stands for any state but is also what a failed lookup returns, so the check below
            // compares the text with "*" to tell them apart.
            tr.from = from == "*" ? -1 : layer.findState(from);
            tr.to = layer.findState(to);
            if ((from != "*" && tr.from < 0) || tr.to < 0) {
                bad("layer " + layer.name + ": transition " + from + " -> " + to + " names a missing state");
                continue;
            }
            bool ok = true;
            // One bad condition drops the whole transition; dropping just the condition would let
            // the transition fire more easily than the content says.
            for (const json& cond : arrayOr(t, "conditions")) {
                Condition cd;
                cd.parameter = cond.is_object() ? c->findParameter(str(cond, "param")) : -1;
                if (cd.parameter < 0) {
                    bad("transition " + from + " -> " + to + " tests an undeclared parameter");
                    ok = false;
                    break;
                }
                cd.value = flag(cond, "value", true);
                tr.conditions.push_back(cd);
            }
            if (t.contains("exitTime")) {
                // Zero is accepted and can be met at once, while 1 waits for one full play of the
                // clip.
                if (t["exitTime"].is_number() && t["exitTime"].get<float>() >= 0.0f) {
                    tr.hasExitTime = true;
                    tr.exitTime = t["exitTime"].get<float>();
                } else {
                    ok = false;
                    bad("transition " + from + " -> " + to + ": exitTime is not a normalised time");
                }
            }
            // A transition with no test at all would hold at every moment. Testing ok first avoids
            // a second error for one that has already failed.
            if (ok && tr.conditions.empty() && !tr.hasExitTime) {
                bad("transition " + from + " -> " + to + " has neither a condition nor an exit time");
                ok = false;
            }
            // Missing states were skipped above, so a negative from can only mean "*" here.
            if (ok) (tr.from < 0 ? anyState : fromState).push_back(tr);
        }
        // Content order A -> B, * -> C, A -> D is stored as * -> C, A -> B, A -> D.
        layer.transitions = anyState;
        layer.transitions.insert(layer.transitions.end(), fromState.begin(), fromState.end());
        c->m_layers.push_back(std::move(layer));
    }
    if (c->m_layers.empty()) {
        bad("no usable layer");
        return nullptr;
    }
    return c;
}

} // namespace plat
