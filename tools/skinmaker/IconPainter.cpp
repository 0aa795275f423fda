/*
 * Draws a car as a small RGBA image with a software rasteriser and can save it as a PNG. The
 * ground shadow and the car's meshes pass through one orthographic camera, are fitted together
 * into a square canvas and are filled triangle by triangle, with a depth buffer deciding which
 * facet is in front. The shadow has to be filled before the car, since it writes no depth and is
 * blended over whatever is already there. Colour stays premultiplied until the last step, which
 * averages blocks of samples into pixels and returns to straight alpha.
 */
#include "IconPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

// Samples along each axis of an icon pixel: 4 gives 16 samples per pixel, so memory and fill work
// grow with the square of this.
constexpr int kSupersample = 4;

// right and up are computed from toEye, and members initialise in declaration order, so toEye has
// to stay first.
struct Camera {
    glm::vec3 toEye = glm::normalize(glm::vec3(-0.62f, 0.48f, 0.78f));
    glm::vec3 right = glm::normalize(glm::cross(-toEye, glm::vec3(0, 1, 0)));
    glm::vec3 up = glm::cross(right, -toEye);
    // There is no perspective divide: z is the position along toEye, larger meaning nearer, and it
    // varies linearly across a facet, so fill can interpolate it directly.
    glm::vec3 project(glm::vec3 p) const { return {glm::dot(p, right), glm::dot(p, up), glm::dot(p, toEye)}; }
};

struct Canvas {
    int size;
    std::vector<glm::vec4> color; // premultiplied
    std::vector<float> depth;
    explicit Canvas(int s) : size(s), color(size_t(s) * size_t(s), glm::vec4(0.0f)),
                             depth(size_t(s) * size_t(s), -std::numeric_limits<float>::infinity()) {}

    // Fills a triangle given in pixel coordinates (x right, y down, z towards the eye).
    void fill(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 rgba, bool opaque) {
        // Twice the signed area. Dividing the weights by it makes them positive inside for either
        // winding; a triangle seen edge-on has almost none and is skipped before the division.
        float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::fabs(area) < 1e-9f) return;
        int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
        int x1 = std::min(size - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
        int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
        int y1 = std::min(size - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // Coverage is decided at the pixel's centre: the three weights add up to 1, and a
                // negative one puts the centre outside that edge.
                float px = float(x) + 0.5f, py = float(y) + 0.5f;
                float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
                float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
                float w2 = 1.0f - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                size_t i = size_t(y) * size_t(size) + size_t(x);
                if (!opaque) { // the shadow: blended under whatever comes later, no depth
                    color[i] = glm::vec4(glm::vec3(rgba) * rgba.a, rgba.a) + color[i] * (1.0f - rgba.a);
                    continue;
                }
                float z = w0 * a.z + w1 * b.z + w2 * c.z;
                // Depth starts at minus infinity, so the first facet on a pixel passes; on a tie
                // the facet drawn earlier stays.
                if (z <= depth[i]) continue;
                depth[i] = z;
                color[i] = glm::vec4(glm::vec3(rgba), 1.0f);
            }
    }
};

glm::vec3 shade(glm::vec3 color, glm::vec3 normal) {
    const glm::vec3 sun = glm::normalize(glm::vec3(-0.35f, 0.85f, 0.55f));
    // Ambient light, a little more for facets turned to the sky, and direct sun. A roof facing
    // straight up gets about 0.34 + 0.16 + 0.44 = 0.94, a floor facing straight down only 0.34. A
    // facet facing the sun passes 1, hence the clamp below.
    float light = 0.34f + 0.16f * (normal.y * 0.5f + 0.5f) + 0.55f * std::max(0.0f, glm::dot(normal, sun));
    return glm::min(color * light, glm::vec3(1.0f));
}

} // namespace

std::vector<uint8_t> IconPainter::paint(const CarModel& car) const {
    const Camera cam;
    const int big = m_size * kSupersample;

    // The ground shadow, an ellipse a little larger than the car.
    std::vector<glm::vec3> shadow;
    for (int i = 0; i < 32; ++i) {
        float a = 6.2831853f * float(i) / 32.0f;
        shadow.push_back({std::cos(a) * (car.width() * 0.5f + 0.12f), 0.002f, std::sin(a) * (car.length() * 0.5f + 0.10f)});
    }

    // Fit everything into the square with a margin.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    auto grow = [&](glm::vec3 p) {
        glm::vec3 q = cam.project(p);
        lo = glm::min(lo, glm::vec2(q));
        hi = glm::max(hi, glm::vec2(q));
    };
    for (const auto& part : car.parts())
        for (glm::vec3 p : part.mesh.positions) grow(p);
    for (glm::vec3 p : shadow) grow(p);
    const float margin = 0.07f * float(big);
    // Dividing by the larger span makes both axes fit without distortion. For a 256 pixel icon the
    // canvas is 1024 wide, the margin 71.68, and the longer span covers the remaining 880.64.
    const float scale = (float(big) - 2.0f * margin) / std::max(hi.x - lo.x, hi.y - lo.y);
    const glm::vec2 mid = (lo + hi) * 0.5f;
    // y is flipped because rows run downwards. z stays in model units, as the depth test only
    // compares values with each other.
    auto toPixel = [&](glm::vec3 p) {
        glm::vec3 q = cam.project(p);
        return glm::vec3(float(big) * 0.5f + (q.x - mid.x) * scale, float(big) * 0.5f - (q.y - mid.y) * scale, q.z);
    };

    Canvas canvas(big);
    glm::vec3 centre = toPixel({0, 0.002f, 0});
    for (size_t i = 0; i < shadow.size(); ++i)
        canvas.fill(centre, toPixel(shadow[i]), toPixel(shadow[(i + 1) % shadow.size()]), {0.0f, 0.0f, 0.0f, 0.22f}, false);
    for (const auto& part : car.parts()) {
        const MeshBuilder& m = part.mesh;
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            unsigned i0 = m.indices[t], i1 = m.indices[t + 1], i2 = m.indices[t + 2];
            // One normal speaks for the whole triangle because the corners of a flat face share
            // it. It comes from the winding, so a face wound the wrong way would vanish here.
            if (glm::dot(m.normals[i0], cam.toEye) <= 0.0f) continue; // facing away
            canvas.fill(toPixel(m.positions[i0]), toPixel(m.positions[i1]), toPixel(m.positions[i2]),
                        glm::vec4(shade(part.color, m.normals[i0]), 1.0f), true);
        }
    }

    std::vector<uint8_t> out(size_t(m_size) * size_t(m_size) * 4);
    for (int y = 0; y < m_size; ++y)
        for (int x = 0; x < m_size; ++x) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < kSupersample; ++sy)
                for (int sx = 0; sx < kSupersample; ++sx)
                    sum += canvas.color[size_t(y * kSupersample + sy) * size_t(big) + size_t(x * kSupersample + sx)];
            sum /= float(kSupersample * kSupersample);
            // Averaging premultiplied samples keeps empty ones from darkening the edges. With 4 of
            // 16 samples opaque red, the sum is (0.25, 0, 0, 0.25); dividing by alpha gives full
            // red at alpha 0.25, stored as 64. Fully empty pixels skip the division by zero.
            glm::vec3 rgb = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
            uint8_t* px = &out[(size_t(y) * size_t(m_size) + size_t(x)) * 4];
            for (int k = 0; k < 3; ++k) px[k] = uint8_t(std::lround(std::clamp(rgb[k], 0.0f, 1.0f) * 255.0f));
            px[3] = uint8_t(std::lround(std::clamp(sum.a, 0.0f, 1.0f) * 255.0f));
        }
    return out;
}

// The folder must already exist, as the PNG writer only opens the file.
bool IconPainter::writePng(const CarModel& car, const std::string& file) const {
    std::vector<uint8_t> rgba = paint(car);
    return stbi_write_png(file.c_str(), m_size, m_size, 4, rgba.data(), m_size * 4) != 0;
}
