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
class AnimClip;
class ClipBinding;

// Plays single clips on its object, without a state machine: Clip is the default one, Clips
// the others it knows by name (a clip's name is the last part of its path). One clip plays at a
// time. play() goes on from the clip's current time (0 after stop() or once a clip that does not
// loop has ended, its last pose kept); stop() rewinds the time but leaves the pose; sample()
// shows the pose at the current time at once, playing or not. With PlayAutomatically the
// default clip starts whenever the player is enabled. Stepped in the animation phase like the
// state animator: a clip just started shows its current time without advancing first.
class ClipPlayer : public Component, public AnimationSystem::Player {
    PLAT_COMPONENT(ClipPlayer, Component)
public:
    Asset<AnimClip> Clip;
    std::vector<Asset<AnimClip>> Clips;
    bool PlayAutomatically = true;
    bool UnscaledTime = false;

    ClipPlayer();
    ~ClipPlayer() override;
    static void describe(ClassBuilder<ClipPlayer>& c);

    void setClip(std::shared_ptr<AnimClip> clip); // the default one
    void addClip(std::shared_ptr<AnimClip> clip);
    // By name: the default clip or one of Clips; null when unknown.
    std::shared_ptr<AnimClip> clip(const std::string& name) const;
    bool play(); // the default clip
    bool play(const std::string& name);
    void stop();
    bool isPlaying() const { return m_playing; }
    bool isPlaying(const std::string& name) const;
    // Selects the clip (the default one for "") and moves its time, without playing it.
    void setNormalizedTime(float t, const std::string& name = "");
    float normalizedTime() const;
    const std::shared_ptr<AnimClip>& current() const { return m_clip; }
    void sample();
    void sampleAt(float normalizedTime, const std::string& name = "");

    void animate(float deltaTime, float unscaledDeltaTime) override;
    void onEnable() override;
    void onDisable() override;

private:
    void playByName(const std::string& name) { name.empty() ? play() : play(name); }
    bool select(const std::shared_ptr<AnimClip>& clip);

    std::shared_ptr<AnimClip> m_clip;
    std::shared_ptr<ClipBinding> m_binding;
    double m_time = 0.0;
    bool m_playing = false;
    bool m_fresh = false;
};

} // namespace plat
