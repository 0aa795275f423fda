#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/render/Asset.h"
#include "platform/runtime/Component.h"

namespace plat {

template <class T>
class ClassBuilder;
class AnimController;
class ClipBinding;

// Runs an animation controller on its object: each layer is in one state whose clip it plays
// (later layers win where they animate the same property), bool and trigger parameters drive
// the transitions, and clip events call methods by name on the object's components.
//
// Each frame, per layer (game time unless UnscaledTime):
//   a state just played (or the default one at the start) is shown at the time it was played
//   at, without advancing and without looking at transitions, and its events at time 0 fire if
//   it started at the beginning;
//   otherwise its time advances by dt * Speed * the state's speed, the events passed fire, and
//   the first transition that holds is taken: the old state is shown at the time it reached,
//   then the new one at time 0 (with its events at 0);
//   then the state's clip is applied.
// play() takes effect on the next animation phase. Disabling the animator (or deactivating its
// object) freezes it; enabling it again starts over from the default states, unless a state
// was played meanwhile. Parameters keep their values.
class StateAnimator : public Component, public AnimationSystem::Player {
    PLAT_COMPONENT(StateAnimator, Component)
public:
    Asset<AnimController> Controller;
    float Speed = 1.0f;
    bool UnscaledTime = false;

    StateAnimator();
    ~StateAnimator() override;
    static void describe(ClassBuilder<StateAnimator>& c);

    void setController(std::shared_ptr<AnimController> controller);
    const std::shared_ptr<AnimController>& controller() const { return Controller.value; }

    // False (with an error line) when the layer or state does not exist.
    bool play(const std::string& state, int layer = 0, float normalizedTime = 0.0f);
    void playFromStart(const std::string& state) { play(state, 0, 0.0f); }
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const;
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;

    int layerCount() const;
    std::string currentState(int layer = 0) const; // "" without a controller
    bool isInState(const std::string& state, int layer = 0) const { return currentState(layer) == state; }
    // Seconds in the state divided by its clip's length (past 1 once a clip that does not loop
    // has ended; 1 for a state without a clip).
    float normalizedTime(int layer = 0) const;
    float currentStateLength(int layer = 0) const;

    void animate(float deltaTime, float unscaledDeltaTime) override;
    void onFieldsLoaded() override { setController(Controller.value); }
    void onEnable() override;
    void onDisable() override;

private:
    struct LayerRun {
        int state = -1;
        double time = 0.0;
        bool fresh = true;
        bool fromStart = true;
        std::shared_ptr<ClipBinding> binding;
    };
    void enterDefaults();
    void enter(size_t layer, int state, float normalizedTime);
    bool stepLayer(size_t layer, double dt);
    int parameter(const std::string& name, bool trigger, const char* what) const;

    std::shared_ptr<AnimController> m_bound; // the controller the runs below belong to
    std::vector<LayerRun> m_runs;
    std::vector<bool> m_values;
    int m_generation = 0;       // bumped when the runs are rebuilt
    bool m_resetPending = false;
};

} // namespace plat
