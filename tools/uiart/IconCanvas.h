#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

// A square RGBA picture painted with anti-aliased discs, strokes and glyph masks, in straight
// (not premultiplied) alpha, written as PNG. Coordinates are pixels from the top-left corner.
class IconCanvas {
public:
    explicit IconCanvas(int size) : m_size(size), m_pixels(static_cast<size_t>(size * size), glm::vec4(0.0f)) {}

    int size() const { return m_size; }
    void disc(glm::vec2 centre, float radius, const glm::vec4& colour);
    // A line of the given width with round ends.
    void stroke(glm::vec2 a, glm::vec2 b, float width, const glm::vec4& colour);
    // A stroked circular arc from angle `from` to `to` (radians, clockwise on screen from +x).
    void arc(glm::vec2 centre, float radius, float from, float to, float width, const glm::vec4& colour);
    // A filled rectangle from `min` to `max` with corners rounded by `radius`.
    void roundedRect(glm::vec2 min, glm::vec2 max, float radius, const glm::vec4& colour);
    // A coverage mask (0..255, w x h) laid with its top-left corner at `at`.
    void mask(const std::vector<uint8_t>& coverage, int w, int h, glm::ivec2 at, const glm::vec4& colour);
    // Everything outside the disc becomes transparent, with an anti-aliased edge.
    void clipToDisc(glm::vec2 centre, float radius);
    bool writePng(const std::string& file) const;

private:
    void blend(int x, int y, const glm::vec4& colour, float coverage);
    int m_size;
    std::vector<glm::vec4> m_pixels;
};
