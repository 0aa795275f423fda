#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/UIFrame.h"

namespace plat {

template <class T>
class ClassBuilder;

// The root of a screen-space UI tree. Its rectangle covers the whole surface; one UI unit is
// uiScale pixels, chosen so the reference layout (720 x 1280 unless set) fits the surface whole
// with its aspect kept. Canvases draw in ascending SortingOrder (equal orders: the one enabled
// first draws first); inside a canvas, parents draw before children and children in order, so
// what comes later is on top. A canvas nested under another one is a separate root of its own.
class UICanvas : public Component {
    PLAT_COMPONENT(UICanvas, Component)
public:
    int SortingOrder = 0;
    glm::vec2 ReferenceSize{Screen::kReferenceWidth, Screen::kReferenceHeight};

    static void describe(ClassBuilder<UICanvas>& c);

    int sortingOrder() const { return SortingOrder; }
    void setSortingOrder(int order) { SortingOrder = order; }
    float scaleFactor() const;
    glm::vec2 sizeInUnits() const { return frame().size; }
    UIFrame frame() const;
    static UIFrame screenFrame(const Screen& screen, glm::vec2 referenceSize);

    void onEnable() override;
    void onDisable() override;
};

} // namespace plat
