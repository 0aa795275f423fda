/*
 * Draws a level twice into one RGB buffer, with its goal paint on the left and its start paint on
 * the right, and saves it as a PNG. write owns the buffer and calls drawLevel once per half;
 * drawLevel reduces canvas, regions and outlines to triangles for Image::fillTriangle. There is no
 * depth test, so whatever is drawn later covers what came before. The source and the built level
 * must belong together, since one region index is used for both.
 */
#include "levelmaker/Preview.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Static, so this copy never clashes with the engine layer's when the tests link both.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "levelmaker/Polygon.h"

namespace levelmaker {
namespace {
// The picture is 4 units wide, so it takes 400 of the 440 pixels in its half.
constexpr int kPixelsPerUnit = 100; // world units

struct Image {
    int w, h;
    std::vector<unsigned char> rgb;
    void fillTriangle(glm::dvec2 a, glm::dvec2 b, glm::dvec2 c, const glm::vec4& col, int xOffset) {
        // w / 4 is the middle of the left half, and y is flipped because image rows run downwards.
        // The world origin lands on (220, 300), or (660, 300) with the right half's offset.
        auto px = [&](glm::dvec2 p) { return glm::dvec2(p.x * kPixelsPerUnit + w / 4.0 + xOffset, h / 2.0 - p.y * kPixelsPerUnit); };
        glm::dvec2 A = px(a), B = px(b), C = px(c);
        int x0 = std::max(0, static_cast<int>(std::floor(std::min({A.x, B.x, C.x}))));
        int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({A.x, B.x, C.x}))));
        int y0 = std::max(0, static_cast<int>(std::floor(std::min({A.y, B.y, C.y}))));
        int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({A.y, B.y, C.y}))));
        double area = (B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x);
        if (std::fabs(area) < 1e-12) return;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                glm::dvec2 p(x + 0.5, y + 0.5);
                // Weights of the pixel centre relative to the corners. Dividing by the signed area
                // makes them positive inside for either winding, so the flip in px does no harm.
                double w0 = ((B.x - p.x) * (C.y - p.y) - (B.y - p.y) * (C.x - p.x)) / area;
                double w1 = ((C.x - p.x) * (A.y - p.y) - (C.y - p.y) * (A.x - p.x)) / area;
                double w2 = 1.0 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                unsigned char* d = &rgb[static_cast<size_t>((y * w + x) * 3)];
                // Blends by the colour's alpha: opaque paint replaces the pixel, and black at
                // alpha 0.5 turns 100 into 50.
                for (int k = 0; k < 3; ++k)
                    d[k] = static_cast<unsigned char>(std::lround(std::clamp(col[k] * col.w + d[k] / 255.0f * (1 - col.w), 0.0f, 1.0f) * 255));
            }
    }
};

void drawLevel(Image& img, const LevelSource& source, const LevelBuilder::Built& built, bool goal, int xOffset) {
    const glm::vec4 paper(0.95f, 0.93f, 0.88f, 1.0f), canvas(0.99f, 0.98f, 0.96f, 1.0f);
    // Half sizes in world units; the default 40 x 56 canvas gives 2 and 2.8, or 560 of the 600
    // rows.
    double hw = 2.0, hh = 2.0 * source.canvas.y / source.canvas.x;
    img.fillTriangle({-hw, -hh}, {hw, -hh}, {hw, hh}, canvas, xOffset);
    img.fillTriangle({-hw, -hh}, {hw, hh}, {-hw, hh}, canvas, xOffset);
    for (size_t i : source.drawingOrder()) {
        const SourceRegion& r = source.regions[i];
        const auto& w = built.worldOutlines[i];
        // A region without paint is shown in the paper tone, slightly darker than the canvas.
        // Wells have no target, so they look unpainted in the goal half.
        glm::vec4 col = goal ? r.target.value_or(paper) : r.start.value_or(paper);
        std::vector<int> tris = Polygon::triangulate(w);
        for (size_t t = 0; t + 2 < tris.size(); t += 3)
            img.fillTriangle(w[static_cast<size_t>(tris[t])], w[static_cast<size_t>(tris[t + 1])], w[static_cast<size_t>(tris[t + 2])], col, xOffset);
        // The outline as thin quads along each edge.
        for (size_t k = 0; k < w.size(); ++k) {
            glm::dvec2 a = w[k], b = w[(k + 1) % w.size()];
            // n is square to the edge and 0.025 long, so the line is 0.05 units or 5 pixels wide,
            // centred on the edge. Neighbouring points must differ, as normalizing a zero vector
            // gives no usable direction.
            glm::dvec2 d = glm::normalize(b - a), n(-d.y * 0.025, d.x * 0.025);
            img.fillTriangle(a - n, b - n, b + n, r.outlineColour, xOffset);
            img.fillTriangle(a - n, b + n, a + n, r.outlineColour, xOffset);
        }
    }
}
} // namespace

bool Preview::write(const LevelSource& source, const LevelBuilder::Built& built, const std::string& file, std::string& error) {
    Image img{2 * 440, 600, {}};
    // Fills every channel with 70, a dark grey that stays visible around both pictures.
    img.rgb.assign(static_cast<size_t>(img.w * img.h * 3), 70);
    drawLevel(img, source, built, true, 0);
    drawLevel(img, source, built, false, img.w / 2);
    // Returns 0 on failure; the last argument is the row length in bytes, with no padding.
    if (!stbi_write_png(file.c_str(), img.w, img.h, 3, img.rgb.data(), img.w * 3)) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

} // namespace levelmaker
