#pragma once
#include <iterator>
#include <list>

namespace plat {
class SceneObject;
class SpriteDrawer;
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
