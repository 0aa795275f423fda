#pragma once
#include <array>
#include <glm/glm.hpp>

namespace plat {

// An axis-aligned rectangle in screen pixels (origin bottom-left, y up).
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    // The part both rectangles cover; an empty overlap has no area (max == min).
    ScreenRect overlap(const ScreenRect& o) const {
        ScreenRect r{glm::max(min, o.min), glm::min(max, o.max)};
        r.max = glm::max(r.max, r.min);
        return r;
    }
    bool operator==(const ScreenRect& o) const { return min == o.min && max == o.max; }
    bool operator!=(const ScreenRect& o) const { return !(*this == o); }
};

// Where one UI element ended up after layout: its own space has the origin at its pivot and
// measures in UI units; toCanvas maps that space into canvas units, and canvasScale turns
// canvas units into pixels. The rectangle runs from localMin() to localMax().
struct UIFrame {
    glm::mat3 toCanvas{1.0f};
    glm::vec2 size{0.0f};
    glm::vec2 pivot{0.5f};
    float canvasScale = 1.0f;

    glm::vec2 localMin() const { return -size * pivot; }
    glm::vec2 localMax() const { return size * (glm::vec2(1.0f) - pivot); }
    glm::mat3 toScreen() const;
    glm::vec2 localToScreen(glm::vec2 local) const;
    glm::vec2 screenToLocal(glm::vec2 screen) const;
    bool containsScreenPoint(glm::vec2 screen) const;
    // Bottom-left, bottom-right, top-right, top-left, in pixels.
    std::array<glm::vec2, 4> screenCorners() const;
    ScreenRect screenBounds() const;

    // translate * rotate * scale in the plane; angle in radians, counter-clockwise.
    static glm::mat3 affine(glm::vec2 translation, float angle, glm::vec2 scale);
};

} // namespace plat
