/*
 * Keeps the enabled canvases and flattens their object trees into one list in draw order.
 * sortedInto orders the canvases, then layoutInto walks each tree through visit, which hands frame
 * and clip down to the children. The const calls share mutable scratch lists, so they must not run
 * concurrently on one instance.
 */
#include "platform/widgets/UICanvases.h"

#include <algorithm>

#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UICanvas.h"
#include "platform/widgets/UIClipRect.h"
#include "platform/widgets/UIGraphic.h"
#include "platform/widgets/UIRect.h"

namespace plat {
namespace {
struct Clip {
    bool on = false;
    ScreenRect rect;
};

void visit(SceneObject& o, const UIFrame& parent, const UICanvas* canvas, const Clip& clip,
           std::vector<UILayoutEntry>& out) {
    UILayoutEntry e;
    e.object = &o;
    e.rect = o.getComponent<UIRect>();
    e.graphic = o.getComponent<UIGraphic>();
    e.canvas = canvas;
    e.frame = e.rect ? e.rect->frameIn(parent) : parent;
    // The entry takes the clip from above, before its own is added, so a clipping object's graphic
    // stays whole.
    e.clipped = clip.on;
    e.clip = clip.rect;
    out.push_back(e);
    const UIFrame frame = e.frame; // out may reallocate below
    Clip inner = clip;
    const UIClipRect* cut = o.getComponent<UIClipRect>();
    if (cut && cut->enabled() && e.rect) {
        const ScreenRect own = frame.screenBounds();
        // An unset clip is a zero rectangle; intersecting with it would cut everything away.
        inner.rect = clip.on ? clip.rect.overlap(own) : own;
        inner.on = true;
    }
    for (Transform* child : o.transform().children()) {
        SceneObject& c = child->object();
        // A nested canvas has its own registration, so descending into it here would list its tree
        // twice.
        if (!c.activeSelf() || c.isDestroyed() || c.getComponent<UICanvas>()) continue;
        visit(c, frame, canvas, inner, out);
    }
}
} // namespace

bool UILayoutEntry::drawable() const {
    return graphic && graphic->isActiveAndEnabled() && graphic->hasVisibleContent();
}

void UICanvases::add(UICanvas* canvas) {
    // Removing first keeps one entry per canvas and gives a canvas added again a fresh serial,
    // placing it after its equals.
    remove(canvas);
    m_items.push_back({canvas, m_serial++});
}

void UICanvases::remove(UICanvas* canvas) {
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(), [&](const Item& i) { return i.canvas == canvas; }),
                  m_items.end());
}

std::vector<UICanvas*> UICanvases::sorted() const {
    std::vector<UICanvas*> out;
    sortedInto(out);
    return out;
}

void UICanvases::sortedInto(std::vector<UICanvas*>& out) const {
    // The serial makes the order total, so a plain sort (which needs no buffer, unlike the
    // stable one) gives the one answer.
    m_sorting = m_items;
    // Orders 5, 0, 5 with serials 0, 1, 2 come out as serials 1, 0, 2.
    std::sort(m_sorting.begin(), m_sorting.end(), [](const Item& a, const Item& b) {
        if (a.canvas->sortingOrder() != b.canvas->sortingOrder())
            return a.canvas->sortingOrder() < b.canvas->sortingOrder();
        return a.serial < b.serial;
    });
    out.clear();
    for (const Item& i : m_sorting)
        if (i.canvas->isActiveAndEnabled()) out.push_back(i.canvas);
}

std::vector<UILayoutEntry> UICanvases::layout() const {
    std::vector<UILayoutEntry> out;
    layoutInto(out);
    return out;
}

void UICanvases::layoutInto(std::vector<UILayoutEntry>& out) const {
    out.clear();
    sortedInto(m_canvases);
    for (UICanvas* c : m_canvases) visit(c->object(), c->frame(), c, Clip{}, out);
}

} // namespace plat
