#pragma once
#include <glm/glm.hpp>

namespace plat {

class Engine;

// The drawing surface's size in pixels and the scale of the 720 x 1280 reference UI layout on it.
// Screen coordinates everywhere in the engine (pointer events, UI rectangles, camera screen
// points) are pixels with the origin at the bottom-left corner and y pointing up.
//
// Until a window or an offscreen surface reports its size, the screen is the device profile's.
class Screen {
public:
    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1280.0f;

    explicit Screen(Engine& engine);

    int width() const { return m_size.x; }
    int height() const { return m_size.y; }
    glm::ivec2 size() const { return m_size; }
    // Sizes below one pixel are clamped, so UI scales never reach zero.
    void setSize(int width, int height);

    // Pixels per UI unit for the reference layout: the reference rectangle fits the surface
    // whole, keeping its aspect; the longer side of the surface gets extra UI units.
    float uiScale() const { return scaleFor(glm::vec2(kReferenceWidth, kReferenceHeight)); }
    float scaleFor(glm::vec2 referenceSize) const;
    // Bumped on every size change, so layouts can tell a stale cache.
    int generation() const { return m_generation; }

private:
    glm::ivec2 m_size;
    int m_generation = 0;
};

} // namespace plat
