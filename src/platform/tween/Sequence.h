#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace plat {

// Tweens and callbacks laid out on one timeline and played as one tween (so sequences nest and
// take eases, delays, loops and kill like any tween; loops always restart, rewinding every item).
// Build it completely before it first plays; a tween placed in a sequence is played by it alone.
//
//   seq->append(moveA /*0.1 s*/).join(fade /*0.05 s*/).appendCallback(cb).append(moveB /*0.05 s*/);
//   timeline: moveA 0-0.1, fade 0-0.05 (joined to moveA), cb at 0.1 (the end so far), moveB 0.1-0.15
//
// Frame by frame at 60 frames/s, built before the Tweens phase of frame N (the sequence moves
// like any tween; each step visits the items in order of their start times):
//   frame  timeline  what happens in the Tweens phase
//   N      0.017     moveA and fade read their start values; moveA 1/6 of the way, fade 1/3
//   N+1    0.033     moveA 2/6, fade 2/3
//   N+2    0.050     moveA 3/6; fade lands (its onComplete runs)
//   N+3    0.067     moveA 4/6
//   N+4    0.083     moveA 5/6
//   N+5    0.100     moveA lands, then cb runs, then moveB reads its start value
//   N+6    0.117     moveB 1/3
//   N+7    0.133     moveB 2/3
//   N+8    0.150     moveB lands; the sequence's onComplete runs
// A long frame that jumps past several items still runs each of them to its end, and every
// callback it passed, in timeline order.
class Sequence : public Tween {
public:
    Sequence();

    Sequence& append(TweenPtr tween);                // after everything placed so far
    Sequence& join(TweenPtr tween);                  // at the start of the tween placed last
    Sequence& insert(float at, TweenPtr tween);      // at a time of the timeline
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& insertCallback(float at, std::function<void()> fn);

    // Kills the tweens inside (at any depth) whose target key is `key`; their count.
    int killTarget(const void* key, bool complete);

protected:
    void render(float eased) override;
    void restartLoop() override { resetToStart(); }
    void resetToStart() override;
    void killed() override;

private:
    struct Item {
        double start = 0.0;
        TweenPtr tween;
        std::function<void()> callback;
        bool fired = false;
    };
    void place(double start, TweenPtr tween, std::function<void()> callback, double length);

    std::vector<Item> m_items; // by start time; equal starts in the order they were placed
    double m_lastStart = 0.0;
};

using SequencePtr = std::shared_ptr<Sequence>;

} // namespace plat
