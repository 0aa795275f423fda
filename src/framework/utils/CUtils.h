#pragma once
#include <iterator>
#include <list>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"

namespace plat {
class SceneObject;
class SpriteDrawer;
class UIGraphic;
class UIImage;
} // namespace plat

namespace pipette {

class CUtils {
public:
    // The device model, lower-cased and trimmed, starts with "ipad".
    static bool IsIpad();

    // Keep the colour, set its alpha.
    static void SetOpacity(plat::UIImage& image, float opacity);
    static void SetOpacity(plat::SpriteDrawer& sprite, float opacity);
    // The sprite of the object and of each direct child (those that have one).
    static void SetSpriteOpacityWithChildren(plat::SceneObject& object, float opacity);

    // Routines that move a graphic's alpha to `alpha` over `duration` seconds of game time, for
    // the caller to start on its own component (both fade the same way; the names say which way
    // the caller means). Frame by frame:
    //   start   remember the current alpha, t = 0
    //   frame   t >= duration: set alpha, end; else t += last frame's deltaTime,
    //           alpha = start + (alpha - start) * min(1, t / duration), wait for the end of frame
    // A graphic destroyed on the way ends the fade.
    static plat::Routine FadeIn(plat::Handle<plat::UIGraphic> group, float alpha, float duration);
    static plat::Routine FadeOut(plat::Handle<plat::UIGraphic> group, float alpha, float duration);

    // Neighbours in a linked list that wrap around: after the last comes the first, before the
    // first the last.
    template <class T>
    static typename std::list<T>::const_iterator Next(const std::list<T>& list, typename std::list<T>::const_iterator node) {
        auto next = std::next(node);
        return next == list.end() ? list.begin() : next;
    }
    template <class T>
    static typename std::list<T>::const_iterator Previous(const std::list<T>& list, typename std::list<T>::const_iterator node) {
        return node == list.begin() ? std::prev(list.end()) : std::prev(node);
    }
};

} // namespace pipette
