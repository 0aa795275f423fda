#pragma once
#include "platform/runtime/Component.h"

namespace plat {

template <class T>
class ClassBuilder;

// Keeps what lies under its object inside the object's rectangle: the descendants are drawn
// only where they overlap it, and the pointer reaches them only there (a part of a button that
// is cut off cannot be tapped). The object's own image or text is not cut. Clips nest: under two
// of them an element shows where both rectangles overlap. A rotated rectangle clips to its
// upright bounds. Without a UIRect on its object, or while disabled, it cuts nothing.
//
// Sliding pages, scrolled lists and anything that moves in and out of a window use it.
class UIClipRect : public Component {
    PLAT_COMPONENT(UIClipRect, Component)
public:
    static void describe(ClassBuilder<UIClipRect>&) {}
};

} // namespace plat
