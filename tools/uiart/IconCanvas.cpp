/*
 * Paints shapes into a square of float RGBA pixels and saves it as an 8-bit PNG. Each shape turns
 * the distance from a pixel's centre to its outline into a coverage from 0 to 1 and hands it to
 * blend, which lays the colour over what is already there, so call order is stacking order.
 * clipToDisc bypasses blend and cuts the alpha of whatever was painted before it.
 */
#include "IconCanvas.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

void IconCanvas::blend(int x, int y, const glm::vec4& colour, float coverage) {
    if (x < 0 || y < 0 || x >= m_size || y >= m_size || coverage <= 0.0f) return;
    glm::vec4& d = m_pixels[static_cast<size_t>(y * m_size + x)];
    const float a = colour.a * std::min(coverage, 1.0f);
    const float out = a + d.a * (1.0f - a);
    if (out <= 0.0f) return;
    // Straight alpha needs the division by out: half-covered red on an empty pixel stays full red
    // at alpha 0.5 instead of turning dark.
    const glm::vec3 rgb = (glm::vec3(colour) * a + glm::vec3(d) * d.a * (1.0f - a)) / out;
    d = glm::vec4(rgb, out);
}

void IconCanvas::disc(glm::vec2 centre, float radius, const glm::vec4& colour) {
    for (int y = 0; y < m_size; ++y)
        for (int x = 0; x < m_size; ++x) {
            const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - centre);
            // The edge is one pixel wide: for radius 10, coverage is 1 at distance 9.5, 0.5 at 10
            // and 0 at 10.5.
            blend(x, y, colour, std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
        }
}

void IconCanvas::stroke(glm::vec2 a, glm::vec2 b, float width, const glm::vec4& colour) {
    const glm::vec2 ab = b - a;
    // The floor avoids dividing by zero when a equals b; t is then 0 and the stroke becomes a dot.
    const float len2 = std::max(glm::dot(ab, ab), 1e-6f);
    for (int y = 0; y < m_size; ++y)
        for (int x = 0; x < m_size; ++x) {
            const glm::vec2 p(x + 0.5f, y + 0.5f);
            const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
            const float d = glm::length(p - (a + ab * t));
            blend(x, y, colour, std::clamp(width * 0.5f - d + 0.5f, 0.0f, 1.0f));
        }
}

void IconCanvas::arc(glm::vec2 centre, float radius, float from, float to, float width, const glm::vec4& colour) {
    // Short chords with round ends: where they overlap, opaque ink leaves no seam.
    constexpr int kSteps = 24;
    auto at = [&](int i) {
        const float t = from + (to - from) * static_cast<float>(i) / kSteps;
        return centre + radius * glm::vec2(std::cos(t), std::sin(t));
    };
    for (int i = 0; i < kSteps; ++i) stroke(at(i), at(i + 1), width, colour);
}

void IconCanvas::roundedRect(glm::vec2 min, glm::vec2 max, float radius, const glm::vec4& colour) {
    const glm::vec2 centre = (min + max) * 0.5f;
    const glm::vec2 half = (max - min) * 0.5f;
    radius = std::min(radius, std::min(half.x, half.y));
    for (int y = 0; y < m_size; ++y)
        for (int x = 0; x < m_size; ++x) {
            // Distance outside the rectangle shrunk by the radius, less the radius.
            const glm::vec2 q = glm::abs(glm::vec2(x + 0.5f, y + 0.5f) - centre) - half + radius;
            // Past a corner the first term measures to the corner's circle; inside, the second
            // gives the negative depth to the nearest side.
            const float d = glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
            blend(x, y, colour, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
}

void IconCanvas::mask(const std::vector<uint8_t>& coverage, int w, int h, glm::ivec2 at, const glm::vec4& colour) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) blend(at.x + x, at.y + y, colour, coverage[static_cast<size_t>(y * w + x)] / 255.0f);
}

void IconCanvas::clipToDisc(glm::vec2 centre, float radius) {
    for (int y = 0; y < m_size; ++y)
        for (int x = 0; x < m_size; ++x) {
            const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - centre);
            // Only alpha shrinks; the colour stays, as straight alpha requires.
            m_pixels[static_cast<size_t>(y * m_size + x)].a *= std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
        }
}

bool IconCanvas::writePng(const std::string& file) const {
    std::vector<uint8_t> rgba(m_pixels.size() * 4);
    for (size_t i = 0; i < m_pixels.size(); ++i)
        for (int c = 0; c < 4; ++c)
            rgba[i * 4 + static_cast<size_t>(c)] =
                static_cast<uint8_t>(std::lround(std::clamp(m_pixels[i][c], 0.0f, 1.0f) * 255.0f));
    return stbi_write_png(file.c_str(), m_size, m_size, 4, rgba.data(), m_size * 4) != 0;
}
