/*
 * Rasterises two series of level rows into an RGB image in memory and saves it as a PNG. The
 * canvas is sized from the row counts and the highest tap count, then painted back to front: grid
 * and labels, line b, line a, and last the dots and rings of a. Coordinates are whole pixels with
 * y growing downwards, and the shapes end in dot, which clips at the edges.
 */
#include "levelcurve/CurvePlot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

// Static, so this copy never clashes with another tool's when a binary links both.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace pipette {
namespace {
using Rgb = std::array<uint8_t, 3>;

// Digits 0-9 as 3 x 5 bitmaps, rows top first, three bits each: enough for axis labels.
constexpr std::array<uint16_t, 10> kDigits = {0x7B6F, 0x2C97, 0x73E7, 0x72CF, 0x5BC9, 0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};

// A white image of 3 bytes per pixel, rows from the top without padding, which is what the stride
// of w * 3 tells the PNG writer.
struct Canvas {
    int w, h;
    std::vector<uint8_t> px;
    Canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width * height * 3), 255) {}
    void dot(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        uint8_t* d = &px[static_cast<size_t>((y * w + x) * 3)];
        d[0] = c[0], d[1] = c[1], d[2] = c[2];
    }
    void box(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) dot(x, y, c);
    }
    void line(double x0, double y0, double x1, double y1, Rgb c, int thick) {
        // One step more than the longer side keeps samples less than a pixel apart, so the line
        // has no gaps. It also keeps steps above 0 when both ends coincide.
        int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int i = 0; i <= steps; ++i) {
            double t = static_cast<double>(i) / steps;
            int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t)), y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
            box(x - thick / 2, y - thick / 2, x + thick / 2, y + thick / 2, c);
        }
    }
    void disc(int cx, int cy, int r, Rgb c) {
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
                if (x * x + y * y <= r * r) dot(cx + x, cy + y, c);
    }
    // Keeps pixels whose squared distance lies between (r - 2)^2 and r^2: r = 9 paints distances 7
    // to 9 and leaves the inside as it was.
    void ring(int cx, int cy, int r, Rgb c) {
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
                if (int d = x * x + y * y; d <= r * r && d >= (r - 2) * (r - 2)) dot(cx + x, cy + y, c);
    }
    // A number whose right edge is at x (alignRight) or centred on x, 3 pixels per font pixel.
    void number(int value, int x, int y, bool alignRight, Rgb c) {
        std::string s = std::to_string(value);
        const int scale = 3, advance = 4 * scale;
        // A digit takes 9 pixels plus a gap of 3, with no gap after the last: "25" is 2 * 12 - 3 =
        // 21 wide. The value must not be negative, since kDigits has no minus sign.
        int width = static_cast<int>(s.size()) * advance - scale;
        int left = alignRight ? x - width : x - width / 2;
        for (size_t i = 0; i < s.size(); ++i) {
            uint16_t bits = kDigits[static_cast<size_t>(s[i] - '0')];
            // Bit 14 is the top left font pixel and bit 0 the bottom right.
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (bits & (1u << (14 - row * 3 - col)))
                        box(left + static_cast<int>(i) * advance + col * scale, y + row * scale,
                            left + static_cast<int>(i) * advance + col * scale + scale - 1, y + row * scale + scale - 1, c);
        }
    }
};
} // namespace

bool CurvePlot::write(const std::vector<DifficultyCurve::Row>& a, const std::vector<DifficultyCurve::Row>& b,
                      const std::string& file, std::string& error) {
    // At least 1, so that two empty tables do not divide by zero in step.
    size_t levels = std::max<size_t>(1, std::max(a.size(), b.size()));
    // The highest tap count rounded up to a multiple of 5: 12 gives 15, 10 stays 10. Starting at 5
    // keeps yAt from dividing by 0.
    int top = 5;
    for (const auto* rows : {&a, &b})
        for (const DifficultyCurve::Row& r : *rows) top = std::max(top, (r.taps + 4) / 5 * 5);
    const int left = 60, right = 20, upper = 20, lower = 50, plotH = 500;
    // Up to 350 levels share 1400 pixels, so 100 levels get 14 each; beyond that each level keeps
    // 4 and the picture widens.
    const double step = std::max(4.0, 1400.0 / static_cast<double>(levels));
    const int plotW = static_cast<int>(step * static_cast<double>(levels));
    Canvas c(left + plotW + right, upper + plotH + lower);
    // The half step puts a level in the middle of its column, so the vertical grid line for 25
    // falls between levels 25 and 26.
    auto xAt = [&](size_t i) { return left + step * (static_cast<double>(i) + 0.5); };
    auto yAt = [&](int taps) { return upper + plotH - static_cast<double>(taps) * plotH / top; };

    const Rgb grid{225, 225, 225}, axis{60, 60, 60};
    for (int t = 0; t <= top; t += 5) {
        int y = static_cast<int>(std::lround(yAt(t)));
        c.box(left, y, left + plotW, y, t ? grid : axis);
        c.number(t, left - 8, y - 7, true, axis);
    }
    for (size_t l = 0; l <= levels; l += 25) {
        int x = static_cast<int>(std::lround(left + step * static_cast<double>(l)));
        c.box(x, upper, x, upper + plotH, l ? grid : axis);
        c.number(static_cast<int>(l), x, upper + plotH + 10, false, axis);
    }
    auto polyline = [&](const std::vector<DifficultyCurve::Row>& rows, Rgb col, int thick) {
        for (size_t i = 1; i < rows.size(); ++i)
            c.line(xAt(i - 1), yAt(rows[i - 1].taps), xAt(i), yAt(rows[i].taps), col, thick);
    };
    polyline(b, {185, 185, 195}, 3);
    polyline(a, {50, 50, 70}, 2);
    const std::array<Rgb, 4> depthColour = {Rgb{0, 0, 0}, Rgb{60, 170, 80}, Rgb{240, 150, 30}, Rgb{220, 50, 50}};
    int radius = std::max(2, std::min(5, static_cast<int>(step / 2)));
    for (size_t i = 0; i < a.size(); ++i) {
        int x = static_cast<int>(std::lround(xAt(i))), y = static_cast<int>(std::lround(yAt(a[i].taps)));
        // An unsolved row keeps depth 0 and 0 taps, so it shows as a black dot on the bottom axis.
        c.disc(x, y, radius, depthColour[static_cast<size_t>(std::clamp(a[i].dropperDepth, 0, 3))]);
        if (a[i].challenge) c.ring(x, y, radius + 4, {120, 60, 200});
    }
    if (!stbi_write_png(file.c_str(), c.w, c.h, 3, c.px.data(), c.w * 3)) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

} // namespace pipette
