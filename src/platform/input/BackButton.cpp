/*
 * Counts back presses and, in the input phase, offers each one to the handlers from newest to
 * oldest until one returns true. The list stays in the order of adding, so walking it backwards
 * gives that priority. An owner is watched through a weak life token, which tells whether the raw
 * owner pointer may still be read.
 */
#include "platform/input/BackButton.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"

namespace plat {

BackButton::BackButton(Engine& engine) {
    engine.addPhaseHook(FramePhase::Input, [this] { processQueue(); });
}

int BackButton::add(Handler handler, const Component* owner) {
    Entry e{m_nextId++, std::move(handler), owner, {}};
    if (owner) e.token = owner->token();
    m_handlers.push_back(std::move(e));
    return m_handlers.back().id;
}

// The closure refers to the caller's handle instead of copying it, so that handle must live as
// long as the entry. Passing the component that holds the handle as owner ties the two together.
int BackButton::addWayOut(const Handle<SceneObject>& button, std::function<void()> press, const Component* owner) {
    return add(
        [&button, press = std::move(press)] {
            if (button && button->activeInHierarchy()) press();
            return true;
        },
        owner);
}

void BackButton::remove(int id) {
    m_handlers.erase(std::remove_if(m_handlers.begin(), m_handlers.end(), [id](const Entry& e) { return e.id == id; }),
                     m_handlers.end());
}

bool BackButton::asks(const Entry& e) const {
    if (!e.owner) return true;
    auto token = e.token.lock();
    // The token is tested first: once the component is gone, the owner pointer dangles and must
    // not be followed.
    return token && token->alive && e.owner->isActiveAndEnabled();
}

void BackButton::processQueue() {
    // A handler may press again (replaying the press for what lies under it): that press waits
    // for the next frame.
    int presses = m_queued;
    m_queued = 0;
    for (int i = 0; i < presses; ++i)
        if (!deliver()) Log::info("back button: nothing on screen takes it");
}

bool BackButton::deliver() {
    m_handlers.erase(std::remove_if(m_handlers.begin(), m_handlers.end(),
                                    [](const Entry& e) {
                                        // Entries without an owner stay until remove() is called
                                        // with their id.
                                        if (!e.owner) return false;
                                        auto token = e.token.lock();
                                        return !token || !token->alive;
                                    }),
                     m_handlers.end());
    // Handlers may add or remove handlers (a screen that closes, one that opens): walk a copy,
    // and skip those removed meanwhile.
    const std::vector<Entry> handlers = m_handlers;
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
        const int id = it->id;
        const bool still = std::any_of(m_handlers.begin(), m_handlers.end(), [id](const Entry& e) { return e.id == id; });
        // The call goes through the copy, so a handler that removes itself does not destroy the
        // function while it is running.
        if (still && asks(*it) && it->fn()) return true;
    }
    return false;
}

} // namespace plat
