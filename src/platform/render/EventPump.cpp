/*
 * Empties SDL's event queue in one poll() and returns the translated events in the order they
 * arrived. Mouse positions arrive in window points and finger positions as fractions of the
 * window; both become drawable pixels first, and pointer() then turns them into screen points.
 * Between polls the pump remembers whether the left button is held and which finger owns which
 * pointer slot, so a drag or release can be matched to its press.
 */
#include "platform/render/EventPump.h"

#include <SDL2/SDL.h>

#include "platform/render/Window.h"

namespace plat {

// Expects drawable pixels, not SDL's window points, so callers scale first: at 2 pixels per point
// a mouse at (100, 50) is passed as (200, 100).
void EventPump::pointer(std::vector<DisplayEvent>& out, DisplayEvent::Kind kind, int id,
                        glm::vec2 drawablePixel) const {
    DisplayEvent e;
    e.kind = kind;
    e.pointer = id;
    e.position = m_window.windowToScreen(drawablePixel);
    out.push_back(e);
}

// Returns the slot that holds this finger, or -1 when it is unknown and allocate is false. The
// search for the finger runs over all slots before a free one is taken, so a finger already down
// cannot get a second slot. With slots {7, 9}, lifting 7 leaves {-1, 9}; a new finger 12 then
// takes slot 0 and 9 stays in slot 1.
int EventPump::fingerSlot(long long finger, bool allocate) {
    for (size_t i = 0; i < m_fingers.size(); ++i)
        if (m_fingers[i] == finger) return static_cast<int>(i);
    if (!allocate) return -1;
    for (size_t i = 0; i < m_fingers.size(); ++i)
        if (m_fingers[i] == -1) {
            m_fingers[i] = finger;
            return static_cast<int>(i);
        }
    m_fingers.push_back(finger);
    return static_cast<int>(m_fingers.size() - 1);
}

std::vector<DisplayEvent> EventPump::poll() {
    std::vector<DisplayEvent> out;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
        case SDL_QUIT:
            out.push_back({DisplayEvent::Kind::Quit});
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            out.push_back({DisplayEvent::Kind::Pause});
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            out.push_back({DisplayEvent::Kind::Resume});
            break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The layout is refreshed before any later event in this loop is converted, since
                // pointer() and pixelsPerPoint() go through the window.
                m_window.refreshLayout();
                out.push_back({DisplayEvent::Kind::Resized});
            } else if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                out.push_back({DisplayEvent::Kind::Pause});
            } else if (ev.window.event == SDL_WINDOWEVENT_RESTORED) {
                out.push_back({DisplayEvent::Kind::Resume});
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive on their own below; SDL's mouse copies of them are skipped.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            // Set from the event type so that the motion case can tell a drag from a plain hover,
            // which is dropped.
            m_mouseDown = ev.type == SDL_MOUSEBUTTONDOWN;
            glm::vec2 scale = m_window.pixelsPerPoint();
            pointer(out, m_mouseDown ? DisplayEvent::Kind::PointerDown : DisplayEvent::Kind::PointerUp, 0,
                    {static_cast<float>(ev.button.x) * scale.x, static_cast<float>(ev.button.y) * scale.y});
            break;
        }
        case SDL_MOUSEMOTION: {
            if (ev.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) break;
            glm::vec2 scale = m_window.pixelsPerPoint();
            pointer(out, DisplayEvent::Kind::PointerDrag, 0,
                    {static_cast<float>(ev.motion.x) * scale.x, static_cast<float>(ev.motion.y) * scale.y});
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
            glm::vec2 scale = m_window.pixelsPerPoint();
            pointer(out, DisplayEvent::Kind::Wheel, 0,
                    {static_cast<float>(ev.wheel.mouseX) * scale.x, static_cast<float>(ev.wheel.mouseY) * scale.y});
            // A flipped wheel reports its amount with the sign reversed, so it is negated to give
            // one direction for both settings. pointer() has just appended the event, which is why
            // back() is the right one.
            out.back().wheel = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.preciseY : ev.wheel.preciseY;
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Only a finger going down may claim a slot; a move or lift of a finger that was never
            // seen going down gives -1 and is ignored.
            int slot = fingerSlot(static_cast<long long>(ev.tfinger.fingerId), ev.type == SDL_FINGERDOWN);
            if (slot < 0) break;
            glm::ivec2 drawable = m_window.drawableSize();
            // SDL gives touch positions from 0 to 1, so 0.5 on a drawable 1080 wide is pixel 540.
            glm::vec2 px{ev.tfinger.x * static_cast<float>(drawable.x), ev.tfinger.y * static_cast<float>(drawable.y)};
            DisplayEvent::Kind k = ev.type == SDL_FINGERDOWN ? DisplayEvent::Kind::PointerDown
                                   : ev.type == SDL_FINGERUP ? DisplayEvent::Kind::PointerUp
                                                             : DisplayEvent::Kind::PointerDrag;
            pointer(out, k, slot, px);
            // Freed after the event is queued, so the PointerUp still carries the finger's slot.
            // The vector is never shortened, which keeps the slot numbers of the other fingers
            // unchanged.
            if (ev.type == SDL_FINGERUP) m_fingers[static_cast<size_t>(slot)] = -1;
            break;
        }
        case SDL_KEYDOWN:
            // A held key sends repeated downs; only the first counts, so holding Escape gives one
            // Back.
            if (ev.key.repeat) break;
            if (ev.key.keysym.scancode == SDL_SCANCODE_ESCAPE || ev.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                out.push_back({DisplayEvent::Kind::Back});
            } else {
                DisplayEvent e;
                e.kind = DisplayEvent::Kind::Key;
                e.key = SDL_GetKeyName(ev.key.keysym.sym);
                out.push_back(e);
            }
            break;
        default:
            break;
        }
    }
    return out;
}

} // namespace plat
