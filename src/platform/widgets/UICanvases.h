#pragma once
#include <vector>

#include "platform/widgets/UIFrame.h"

namespace plat {

class Engine;
class SceneObject;
class UICanvas;
class UIGraphic;
class UIRect;

// One laid-out element of the UI, in draw order.
struct UILayoutEntry {
    SceneObject* object = nullptr;
    UIRect* rect = nullptr;       // none: the object passes its container's frame through
    UIGraphic* graphic = nullptr; // the image or text drawn for it, if any
    const UICanvas* canvas = nullptr;
    UIFrame frame;
    // Set under a UIClipRect: only the part inside `clip` (screen pixels) is drawn or hit.
    bool clipped = false;
    ScreenRect clip;
    // Whether a painter draws it: an enabled graphic that shows something.
    bool drawable() const;
    // Whether a screen point may reach it: always, unless a clip leaves the point out.
    bool reaches(glm::vec2 screen) const { return !clipped || clip.contains(screen); }
};

// The enabled canvases of the world and the walk over their trees in draw order, shared by the
// painter (which draws the entries first to last) and the pointer router (which hit-tests them
// last to first, so what is drawn on top gets the pointer). The walk also hands each entry the
// clip of the UIClipRects above it.
class UICanvases {
public:
    explicit UICanvases(Engine&) {}

    void add(UICanvas* canvas);
    void remove(UICanvas* canvas);
    // Ascending sorting order; equal orders keep the order in which they were enabled.
    std::vector<UICanvas*> sorted() const;
    void sortedInto(std::vector<UICanvas*>& out) const;
    // Every active object under the enabled canvases, laid out now.
    std::vector<UILayoutEntry> layout() const;
    void layoutInto(std::vector<UILayoutEntry>& out) const;

private:
    struct Item {
        UICanvas* canvas;
        long serial;
    };
    std::vector<Item> m_items;
    long m_serial = 0;
    // Scratch lists of the walk, kept for their capacity so a frame's layout allocates nothing.
    mutable std::vector<Item> m_sorting;
    mutable std::vector<UICanvas*> m_canvases;
};

} // namespace plat
