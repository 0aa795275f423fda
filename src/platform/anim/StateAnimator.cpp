/*
 * Runs a controller's layers as independent state machines that share one set of parameter values.
 * Each frame animate brings m_bound in line with the Controller field, restarts the layers if the
 * component was disabled, then steps them in order. A step advances the state's time, fires its
 * events, takes at most one transition and writes the pose. Handlers can play states or swap the
 * controller in the middle of this, so the fresh flag and m_generation tell the step when to stop
 * using what it has looked up.
 */
#include "platform/anim/StateAnimator.h"

#include "platform/anim/AnimClip.h"
#include "platform/anim/AnimController.h"
#include "platform/anim/ClipBinding.h"
#include "platform/base/Log.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"

namespace plat {

PLAT_DEFINE_COMPONENT(StateAnimator)

StateAnimator::StateAnimator() = default;
StateAnimator::~StateAnimator() = default;

void StateAnimator::describe(ClassBuilder<StateAnimator>& c) {
    c.field("Controller", &StateAnimator::Controller)
        .field("Speed", &StateAnimator::Speed)
        .field("UnscaledTime", &StateAnimator::UnscaledTime)
        .method("Play", &StateAnimator::playFromStart)
        .method("SetTrigger", &StateAnimator::setTrigger)
        .method("ResetTrigger", &StateAnimator::resetTrigger);
}

// Binds a controller and starts its layers in their default states, with parameters at their
// default values. Setting the controller that is already bound changes nothing, so running states
// and set triggers survive. With null the runs are emptied, and the layer range checks elsewhere
// then reject each index.
void StateAnimator::setController(std::shared_ptr<AnimController> controller) {
    std::string path = controller ? controller->path() : std::string();
    Controller = Asset<AnimController>(std::move(controller), std::move(path));
    if (Controller.value == m_bound && !m_runs.empty()) return;
    m_bound = Controller.value;
    // Lets a stepLayer that is still on the stack notice that its layer and run references are out
    // of date.
    ++m_generation;
    m_runs.clear();
    m_values.clear();
    if (!m_bound) return;
    for (const auto& p : m_bound->parameters()) m_values.push_back(p.defaultValue);
    m_runs.resize(m_bound->layers().size());
    enterDefaults();
}

// Parameter values are not touched, so bools and pending triggers outlive a disable and enable.
void StateAnimator::enterDefaults() {
    if (!m_bound) return;
    for (size_t i = 0; i < m_runs.size(); ++i) enter(i, m_bound->layers()[i].defaultState, 0.0f);
}

// Puts a layer into a state without writing a pose; `state` must be a valid index in that layer.
// Starting at 0.25 of a clip of 2 seconds sets the time to 0.5. A state without a clip gets time 0
// and no binding.
void StateAnimator::enter(size_t layer, int state, float normalizedTime) {
    LayerRun& run = m_runs[layer];
    const AnimController::State& s = m_bound->layers()[layer].states[static_cast<size_t>(state)];
    run.state = state;
    run.time = s.clip ? static_cast<double>(normalizedTime) * s.clip->length() : 0.0;
    run.fresh = true;
    // Tells the first step whether events at the very start of the clip count as passed.
    run.fromStart = normalizedTime <= 0.0f;
    // Resolved again on each entry, so objects created since the last one are found.
    run.binding = s.clip ? std::make_shared<ClipBinding>(s.clip, object()) : nullptr;
}

// Starts the state even when it is already the current one, which rewinds it to the given time.
// Returns false, with an error logged, when the controller, layer or state is not found.
bool StateAnimator::play(const std::string& state, int layer, float normalizedTime) {
    if (!m_bound) {
        Log::error("animator on " + object().path() + " has no controller to play " + state);
        return false;
    }
    if (layer < 0 || static_cast<size_t>(layer) >= m_runs.size()) {
        Log::error("animator on " + object().path() + ": no layer " + std::to_string(layer) + " to play " + state);
        return false;
    }
    int s = m_bound->layers()[static_cast<size_t>(layer)].findState(state);
    if (s < 0) {
        Log::error("animator on " + object().path() + ": no state " + state + " in " + m_bound->path());
        return false;
    }
    // Left set, this flag would make the next animate put the layers back in their default states
    // and lose this request.
    if (m_resetPending) {
        // Enabled again later: the other layers start over, this one shows what was asked.
        m_resetPending = false;
        enterDefaults();
    }
    enter(static_cast<size_t>(layer), s, normalizedTime < 0.0f ? 0.0f : normalizedTime);
    return true;
}

// Looks up a parameter and checks that it is of the wanted kind. The result is -1, after a
// warning, when it is unknown, of the other kind or there is no controller, so callers must test
// it before indexing m_values.
int StateAnimator::parameter(const std::string& name, bool trigger, const char* what) const {
    int p = m_bound ? m_bound->findParameter(name) : -1;
    if (p < 0 || (m_bound->parameters()[static_cast<size_t>(p)].type == AnimController::ParameterType::Trigger) != trigger) {
        Log::warning("animator on " + object().path() + ": " + what + " " + name + " is not a " +
                     (trigger ? "trigger" : "bool") + " of " + (m_bound ? m_bound->path() : std::string("(no controller)")));
        return -1;
    }
    return p;
}

// The trigger stays set until a transition that tests it is taken or resetTrigger is called.
void StateAnimator::setTrigger(const std::string& name) {
    int p = parameter(name, true, "trigger");
    if (p >= 0) m_values[static_cast<size_t>(p)] = true;
}

void StateAnimator::resetTrigger(const std::string& name) {
    int p = parameter(name, true, "trigger");
    if (p >= 0) m_values[static_cast<size_t>(p)] = false;
}

bool StateAnimator::isTriggerSet(const std::string& name) const {
    int p = parameter(name, true, "trigger");
    return p >= 0 && m_values[static_cast<size_t>(p)];
}

void StateAnimator::setBool(const std::string& name, bool value) {
    int p = parameter(name, false, "bool");
    if (p >= 0) m_values[static_cast<size_t>(p)] = value;
}

bool StateAnimator::getBool(const std::string& name) const {
    int p = parameter(name, false, "bool");
    return p >= 0 && m_values[static_cast<size_t>(p)];
}

int StateAnimator::layerCount() const { return static_cast<int>(m_runs.size()); }

std::string StateAnimator::currentState(int layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= m_runs.size() || m_runs[static_cast<size_t>(layer)].state < 0)
        return {};
    const LayerRun& run = m_runs[static_cast<size_t>(layer)];
    return m_bound->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(run.state)].name;
}

// The clip's own length, which neither Speed nor the state's speed changes; 0 without a clip or a
// current state.
float StateAnimator::currentStateLength(int layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= m_runs.size() || m_runs[static_cast<size_t>(layer)].state < 0)
        return 0.0f;
    const auto& s = m_bound->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(m_runs[static_cast<size_t>(layer)].state)];
    return s.clip ? s.clip->length() : 0.0f;
}

float StateAnimator::normalizedTime(int layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= m_runs.size() || m_runs[static_cast<size_t>(layer)].state < 0)
        return 0.0f;
    const LayerRun& run = m_runs[static_cast<size_t>(layer)];
    const auto& s = m_bound->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(run.state)];
    // A state without a clip counts as finished, the same value stepLayer uses for exit times.
    return s.clip ? static_cast<float>(s.clip->normalizedTime(run.time)) : 1.0f;
}

void StateAnimator::onEnable() { engine().service<AnimationSystem>().add(this); }

// Only marks the restart. Until the next animate or play, currentState and the other queries still
// answer with the old states.
void StateAnimator::onDisable() {
    engine().service<AnimationSystem>().remove(this);
    m_resetPending = true;
}

void StateAnimator::animate(float deltaTime, float unscaledDeltaTime) {
    // Comes first because the rest of the step indexes m_runs and m_values, which must match the
    // bound controller.
    if (Controller.value != m_bound) setController(Controller.value); // the field was set directly
    if (!m_bound || m_runs.empty()) return;
    if (m_resetPending) {
        m_resetPending = false;
        enterDefaults();
    }
    double dt = static_cast<double>(UnscaledTime ? unscaledDeltaTime : deltaTime) * Speed;
    for (size_t i = 0; i < m_runs.size(); ++i)
        if (!stepLayer(i, dt)) return;
}

// Steps one layer. True lets animate go on to the next layer; false ends the frame because the
// controller was swapped or this component was destroyed or disabled.
bool StateAnimator::stepLayer(size_t i, double dt) {
    const int generation = m_generation;
    // Events run game code that may play states, swap the controller or disable us; after each
    // batch the layer is looked at afresh.
    auto stillOurs = [&] { return generation == m_generation && !isDestroyed() && isActiveAndEnabled(); };
    if (m_runs[i].state < 0) return true;
    const AnimController::Layer& layer = m_bound->layers()[i];
    // Remembered before the flag is cleared below, for the transition loop.
    bool entered = m_runs[i].fresh;
    {
        LayerRun& run = m_runs[i];
        const AnimController::State& s = layer.states[static_cast<size_t>(run.state)];
        double from = run.time;
        bool inclusive = false;
        if (run.fresh) {
            run.fresh = false;
            inclusive = run.fromStart;
        } else {
            // The animator's Speed is already in dt, so the two speeds multiply: 2 and 0.5 cancel
            // out.
            run.time += dt * s.speed;
        }
        // A handler that plays a state replaces run.binding, so this copy keeps the binding alive
        // until fireEvents returns.
        std::shared_ptr<ClipBinding> binding = run.binding;
        if (binding && !binding->fireEvents(from, run.time, inclusive, *this)) return stillOurs();
        // Must come before m_runs or `layer` is used again, as a swap replaces both.
        if (!stillOurs()) return false;
        if (m_runs[i].fresh) return true; // an event played a state: it shows next frame
    }
    LayerRun& run = m_runs[i];
    const double normalized = layer.states[static_cast<size_t>(run.state)].clip
                                  ? layer.states[static_cast<size_t>(run.state)].clip->normalizedTime(run.time)
                                  : 1.0;
    // A state just played shows for at least one frame (playing at normalised time 1 must show
    // the end pose even when an exit time would leave it at once).
    for (const AnimController::Transition& t : layer.transitions) {
        if (entered) break;
        // A transition with a negative `from` applies in each state except its own target, which
        // keeps it from restarting that state over and over.
        if (t.from >= 0 ? t.from != run.state : t.to == run.state) continue;
        if (t.hasExitTime && normalized < t.exitTime) continue;
        bool holds = true;
        // All conditions must match; an empty list always does, so such a transition waits only
        // for its exit time. The first transition that qualifies wins, which makes their order in
        // the controller matter.
        for (const AnimController::Condition& c : t.conditions)
            if (m_values[static_cast<size_t>(c.parameter)] != c.value) holds = false;
        if (!holds) continue;
        // Triggers are used up only when the transition is really taken. They are then off for the
        // layers stepped later in this frame too.
        for (const AnimController::Condition& c : t.conditions)
            if (m_bound->parameters()[static_cast<size_t>(c.parameter)].type == AnimController::ParameterType::Trigger)
                m_values[static_cast<size_t>(c.parameter)] = false;
        // The state being left shows where it got to (its end, past an exit time of 1) so what
        // the next state does not animate keeps the final values.
        if (run.binding) run.binding->apply(run.binding->clip()->clipTime(run.time));
        enter(i, t.to, 0.0f);
        // enter set the flag, but time 0 is shown in this very frame, so the next one should
        // advance. Clearing it before the events also means that finding it set afterwards proves
        // a handler played a state.
        m_runs[i].fresh = false;
        std::shared_ptr<ClipBinding> binding = m_runs[i].binding;
        // The range from 0 to 0, start included, fires just the events at the beginning of the new
        // state.
        if (binding && !binding->fireEvents(0.0, 0.0, true, *this)) return stillOurs();
        if (!stillOurs()) return false;
        if (m_runs[i].fresh) return true;
        break;
    }
    // Fetched again, since after a transition this is the new state. Layers write in order, so a
    // later one overrides an earlier one where both animate the same property.
    LayerRun& now = m_runs[i];
    if (now.binding) now.binding->apply(now.binding->clip()->clipTime(now.time));
    return true;
}

} // namespace plat
