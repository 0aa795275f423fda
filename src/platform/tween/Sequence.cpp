/*
 * Keeps tweens and callbacks sorted by start time and drives them from the sequence's own
 * position. The building calls place items and stretch the duration; then goTo of the base class
 * calls render, which hands each started tween its local time and fires each started callback once
 * per loop. Building has to end before the first play, since render holds references into the item
 * list.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <cassert>

#include "platform/runtime/GameTime.h"

namespace plat {

// Yoyo is off because items cannot play backwards: goTo never lowers a tween's elapsed time.
Sequence::Sequence() : Tween(0.0f, Ease::Linear) { disableYoyo(); }

void Sequence::place(double start, TweenPtr tween, std::function<void()> callback, double length) {
    assert(!begun() && "a sequence is built before it first plays");
    Item item;
    item.start = std::max(0.0, start);
    item.tween = std::move(tween);
    item.callback = std::move(callback);
    // upper_bound lands behind equal starts, so items with the same start run in the order they
    // were placed.
    auto at = std::upper_bound(m_items.begin(), m_items.end(), item.start,
                               [](double s, const Item& i) { return s < i.start; });
    m_items.insert(at, std::move(item));
    setDuration(std::max(duration(), static_cast<float>(start + length)));
}

Sequence& Sequence::insert(float at, TweenPtr tween) {
    assert(tween && "a sequence item needs a tween");
    assert(tween.get() != this && "a sequence cannot contain itself");
    assert(!tween->isNested() && "a tween belongs to one sequence");
    assert(!tween->begun() && "a tween goes into a sequence before it first plays");
    assert(tween->loops() >= 0 && "an endless tween cannot be placed in a sequence");
    // Repeats checks for builds where the asserts are compiled out: the tween is turned away and
    // the timeline stays as it was.
    if (!tween || tween.get() == this || tween->isNested() || tween->loops() < 0) return *this;
    tween->m_nested = true;
    m_lastStart = std::max(0.0f, at);
    // Read before the pointer is moved away in the next call. It includes delay and loops: a delay
    // of 0.1 and three loops of 0.2 take 0.7.
    double length = tween->totalDuration();
    place(m_lastStart, std::move(tween), nullptr, length);
    return *this;
}

Sequence& Sequence::append(TweenPtr tween) { return insert(duration(), std::move(tween)); }

// Only tweens move m_lastStart, so a join after an interval or a callback still goes to the last
// tween's start, or to 0 when there is none.
Sequence& Sequence::join(TweenPtr tween) { return insert(static_cast<float>(m_lastStart), std::move(tween)); }

Sequence& Sequence::appendInterval(float seconds) {
    assert(!begun() && "a sequence is built before it first plays");
    setDuration(duration() + std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) { return insertCallback(duration(), std::move(fn)); }

Sequence& Sequence::insertCallback(float at, std::function<void()> fn) {
    if (fn) place(at, nullptr, std::move(fn), 0.0);
    return *this;
}

void Sequence::render(float eased) {
    // An ease that overshoots is held at the ends of the timeline.
    double t = std::clamp(eased, 0.0f, 1.0f) * static_cast<double>(duration());
    for (size_t i = 0; i < m_items.size(); ++i) {
        Item& item = m_items[i];
        // Items are sorted, so the rest start later still. The tolerance lets an item due exactly
        // now run despite rounding.
        if (item.start > t + GameTime::kTimeTolerance) break;
        if (!target().alive()) {
            kill(); // a callback destroyed what we animate
            return;
        }
        if (item.tween)
            item.tween->goTo(t - item.start);
        else if (!item.fired) {
            // Set before the call, so a callback that completes this sequence by kill(true) is not
            // run again by the nested render.
            item.fired = true;
            item.callback();
        }
        if (!isActive()) return; // a callback killed the sequence
    }
}

void Sequence::resetToStart() {
    // Latest first, so where items overlap the earliest one's start values win.
    for (size_t i = m_items.size(); i-- > 0;) {
        if (m_items[i].tween)
            m_items[i].tween->rewind();
        else
            m_items[i].fired = false;
    }
}

// Reached when the sequence is stopped early, not when it completes. The items get a plain kill,
// so their onComplete does not run.
void Sequence::killed() {
    for (Item& item : m_items)
        if (item.tween) item.tween->kill();
}

// A nested sequence whose own key matches is killed whole and counts as one; otherwise its items
// are searched. The duration stays, so a killed tween leaves a gap and later items keep their
// times.
int Sequence::killTarget(const void* key, bool complete) {
    int n = 0;
    if (!key) return n;
    for (Item& item : m_items) {
        if (!item.tween || !item.tween->isActive()) continue;
        if (item.tween->target().key == key) {
            item.tween->kill(complete);
            ++n;
        } else if (auto* inner = dynamic_cast<Sequence*>(item.tween.get())) {
            n += inner->killTarget(key, complete);
        }
    }
    return n;
}

} // namespace plat
