#pragma once
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace plat {

class Engine;

// The engine service that plays every tween: engine.service<plat::TweenManager>(). It steps the
// registered tweens in the frame's Tweens phase (after routines and delayed calls) and forgets
// them once they finish or are killed.
class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Starts playing `tween` (from this frame's Tweens phase if that has not run yet).
    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> tween) {
        m_tweens.push_back(tween);
        return tween;
    }

    // Kills every tween of this target key, also inside sequences; how many were killed.
    int killTarget(const void* key, bool complete = false);
    int killAll(bool complete = false);
    int activeCount() const; // top-level tweens still playing

    void step();

private:
    Engine& m_engine;
    std::vector<TweenPtr> m_tweens;
};

} // namespace plat
