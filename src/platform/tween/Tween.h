#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "platform/anim/Curve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTarget.h"

namespace plat {

enum class LoopType {
    Restart, // every loop plays from the start again
    Yoyo,    // every second loop plays backwards (sequences always restart)
};

// Something that plays over time: a value tween or a sequence of them. Created through the
// helpers in TweenHelpers.h, which register it with the engine's TweenManager; callers keep the
// shared pointer to adjust, query or kill it, and it stays valid after the tween has finished.
//
// Timing: a tween plays from the moment it is registered. The manager advances it in the
// Tweens phase of every frame by that frame's game delta (or the real delta with
// setUnscaledTime), so one created before the Tweens phase of frame N has already moved by
// frame N's delta when frame N ends, and one of duration d has finished by the time a routine
// started in the same frame ends its wait of d seconds. Start values are read when the delay
// is over, so a tween that follows another picks up where the first one left off.
class Tween {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& setEase(Ease ease);
    // The curve's time from 0 to its last key spans the tween; its values are the progress.
    Tween& setEase(const Curve& curve);
    Tween& setDelay(float seconds);
    Tween& setLoops(int loops, LoopType type = LoopType::Restart); // -1 loops forever
    Tween& setUnscaledTime(bool unscaled = true);                   // goes on at time scale 0
    Tween& setTarget(const TweenTarget& target);
    Tween& onUpdate(std::function<void()> fn);   // after every step once the delay is over
    Tween& onComplete(std::function<void()> fn); // once, after the last loop

    // Stops now; with complete, first jumps to the end (values and callbacks as if it had played
    // out; an endless tween ends its current loop). Killing a finished tween does nothing.
    void kill(bool complete = false);

    bool isActive() const { return !m_killed && !m_complete; }
    bool isComplete() const { return m_complete; }
    bool isNested() const { return m_nested; }
    bool usesUnscaledTime() const { return m_unscaled; }
    float duration() const { return m_duration; } // one loop, without the delay
    float delay() const { return m_delay; }
    int loops() const { return m_loops; }
    double totalDuration() const; // delay and every loop; a huge number for endless tweens
    double elapsed() const { return m_elapsed; }
    const TweenTarget& target() const { return m_target; }

    // Puts the tween `elapsed` seconds (delay included) after its beginning and applies it.
    // Only forward: the manager and sequences move tweens with it.
    void goTo(double elapsed);

protected:
    Tween(float duration, Ease ease);
    virtual void begin() {}               // the delay is over: read the start values
    virtual void render(float eased) = 0; // show the eased progress through one loop
    virtual void restartLoop() {}         // a new loop starts over (sequences rewind their items)
    virtual void resetToStart() { render(easeAt(0.0f)); }
    virtual void killed() {}
    void setDuration(float seconds) { m_duration = seconds; }
    void disableYoyo() { m_yoyoAllowed = false; }
    float easeAt(float progress) const;
    bool begun() const { return m_begun; }
    // Back to the moment before the first step, start values kept (a sequence's loop restarted).
    void rewind();

private:
    friend class Sequence;
    void renderLoop(int loop, float progress);

    TweenTarget m_target;
    std::function<void()> m_onUpdate;
    std::function<void()> m_onComplete;
    std::optional<Curve> m_curve;
    double m_elapsed = 0.0;
    float m_duration;
    float m_delay = 0.0f;
    int m_loops = 1;
    int m_loop = 0; // the loop shown last
    Ease m_ease;
    LoopType m_loopType = LoopType::Restart;
    bool m_yoyoAllowed = true;
    bool m_unscaled = false;
    bool m_begun = false;
    bool m_complete = false;
    bool m_killed = false;
    bool m_nested = false; // played by a sequence, not by the manager
};

using TweenPtr = std::shared_ptr<Tween>;

} // namespace plat
