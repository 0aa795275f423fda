/*
 * Converts points between an element's own units, canvas units and screen pixels. Local points
 * pass through toCanvas and then canvasScale; the way back undoes the scale first. Hit tests and
 * bounds build on these two conversions.
 */
#include "platform/widgets/UIFrame.h"

#include <cmath>

namespace plat {

glm::mat3 UIFrame::affine(glm::vec2 translation, float angle, glm::vec2 scale) {
    float c = std::cos(angle), s = std::sin(angle);
    glm::mat3 m(1.0f);
    // glm indexes by column: the first two hold the rotated, scaled axes, the third the
    // translation.
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    m[2] = glm::vec3(translation, 1.0f);
    return m;
}

glm::mat3 UIFrame::toScreen() const {
    glm::mat3 s(1.0f);
    s[0][0] = canvasScale;
    s[1][1] = canvasScale;
    return s * toCanvas;
}

glm::vec2 UIFrame::localToScreen(glm::vec2 local) const {
    return glm::vec2(toCanvas * glm::vec3(local, 1.0f)) * canvasScale;
}

glm::vec2 UIFrame::screenToLocal(glm::vec2 screen) const {
    // A zero scale collapses the element; nothing maps back into it.
    float det = glm::determinant(glm::mat2(toCanvas));
    // Infinity fails the upper bound test in containsScreenPoint, so a collapsed element is not
    // hit.
    if (std::abs(det) < 1e-12f || canvasScale <= 0.0f) return glm::vec2(INFINITY);
    return glm::vec2(glm::inverse(toCanvas) * glm::vec3(screen / canvasScale, 1.0f));
}

bool UIFrame::containsScreenPoint(glm::vec2 screen) const {
    // Testing in local space keeps the hit area exact for a rotated element.
    glm::vec2 p = screenToLocal(screen);
    glm::vec2 lo = localMin(), hi = localMax();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

std::array<glm::vec2, 4> UIFrame::screenCorners() const {
    glm::vec2 lo = localMin(), hi = localMax();
    return {localToScreen(lo), localToScreen({hi.x, lo.y}), localToScreen(hi), localToScreen({lo.x, hi.y})};
}

ScreenRect UIFrame::screenBounds() const {
    auto c = screenCorners();
    // Rotation or negative scale can make any corner the extreme, so all four are compared.
    ScreenRect r{c[0], c[0]};
    for (const glm::vec2& p : c) {
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

} // namespace plat
