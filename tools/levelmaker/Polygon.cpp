/*
 * Cleans, checks and triangulates closed outlines, given as point lists whose last point joins the
 * first. The turn test cross decides nearly everything here: which points are redundant, whether
 * edges meet and which corners can be clipped. The steps build on each other: crossing expects an
 * outline from cleaned, and triangulate expects one that crossing found simple and that runs
 * counter-clockwise.
 */
#include "levelmaker/Polygon.h"

#include <glm/glm.hpp>

#include <cmath>

namespace levelmaker {
namespace {
// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a,
// near zero when the three are collinear.
double cross(glm::dvec2 o, glm::dvec2 a, glm::dvec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
constexpr double kEps = 1e-9;
} // namespace

// Shoelace sum over the edges. The unit square (0, 0), (1, 0), (1, 1), (0, 1) sums to 2 and gives
// 1; listed backwards it gives -1, and an empty list gives 0.
double Polygon::signedArea(const std::vector<glm::dvec2>& pts) {
    double a = 0.0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) {
        const glm::dvec2& p = pts[i];
        const glm::dvec2& q = pts[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5;
}

std::vector<glm::dvec2> Polygon::cleaned(const std::vector<glm::dvec2>& pts) {
    std::vector<glm::dvec2> out;
    for (const glm::dvec2& p : pts)
        if (out.empty() || glm::length(p - out.back()) > 1e-7) out.push_back(p);
    while (out.size() > 1 && glm::length(out.front() - out.back()) <= 1e-7) out.pop_back();
    // Collinear points add triangles of no area; a point where the outline turns straight back
    // (a spike) is kept so the crossing check can name it.
    bool changed = true;
    // Each removal gives two points new neighbours, so the scan restarts. It stops at three points
    // even if they are collinear; the caller's area check has to catch that.
    while (changed && out.size() > 3) {
        changed = false;
        for (size_t i = 0; i < out.size(); ++i) {
            size_t n = out.size();
            glm::dvec2 a = out[(i + n - 1) % n], b = out[i], c = out[(i + 1) % n];
            double len = glm::length(c - a) * glm::length(b - a);
            // The tolerance grows with the edge lengths but never drops below 1e-9. The dot
            // product separates the two collinear cases: (0, 0), (2, 0), (4, 0) runs on and loses
            // its middle point, while (0, 0), (4, 0), (2, 0) turns back and keeps it.
            if (std::fabs(cross(a, b, c)) <= 1e-9 * std::max(len, 1.0) && glm::dot(b - a, c - b) > 0.0) {
                out.erase(out.begin() + static_cast<long>(i));
                changed = true;
                break;
            }
        }
    }
    return out;
}

// Two segments cross properly when each has its ends on opposite sides of the other. Otherwise an
// end lying on the other segment still counts, so mere contact is a touch.
bool Polygon::segmentsTouch(glm::dvec2 a, glm::dvec2 b, glm::dvec2 c, glm::dvec2 d) {
    double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > kEps && d2 < -kEps) || (d1 < -kEps && d2 > kEps)) && ((d3 > kEps && d4 < -kEps) || (d3 < -kEps && d4 > kEps)))
        return true;
    // Only compares bounding boxes, which is enough solely because r is already known to be on the
    // line.
    auto onSegment = [](glm::dvec2 p, glm::dvec2 q, glm::dvec2 r) { // r on segment pq, given collinear
        return r.x >= std::min(p.x, q.x) - kEps && r.x <= std::max(p.x, q.x) + kEps &&
               r.y >= std::min(p.y, q.y) - kEps && r.y <= std::max(p.y, q.y) + kEps;
    };
    if (std::fabs(d1) <= kEps && onSegment(c, d, a)) return true;
    if (std::fabs(d2) <= kEps && onSegment(c, d, b)) return true;
    if (std::fabs(d3) <= kEps && onSegment(a, b, c)) return true;
    if (std::fabs(d4) <= kEps && onSegment(a, b, d)) return true;
    return false;
}

std::string Polygon::crossing(const std::vector<glm::dvec2>& pts) {
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        // Neighbouring edges share a point; they only fail when one folds back over the other.
        glm::dvec2 a = pts[(i + n - 1) % n], b = pts[i], c = pts[(i + 1) % n];
        if (std::fabs(cross(a, b, c)) <= kEps && glm::dot(b - a, c - b) < 0.0)
            return "the outline turns straight back at point " + std::to_string(i);
    }
    // Tests each pair of edges that share no point. The bow tie (0, 0), (2, 2), (2, 0), (0, 2)
    // gives "edges 0 and 2 cross".
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue; // these two are neighbours too
            if (segmentsTouch(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n]))
                return "edges " + std::to_string(i) + " and " + std::to_string(j) + " cross";
        }
    return {};
}

// Needs a, b, c counter-clockwise. Points on the border count as inside, so a vertex lying on the
// cut blocks an ear.
bool Polygon::insideTriangle(glm::dvec2 p, glm::dvec2 a, glm::dvec2 b, glm::dvec2 c) {
    return cross(a, b, p) >= -kEps && cross(b, c, p) >= -kEps && cross(c, a, p) >= -kEps;
}

std::vector<int> Polygon::triangulate(const std::vector<glm::dvec2>& pts) {
    std::vector<int> out;
    std::vector<int> ring;
    for (size_t i = 0; i < pts.size(); ++i) ring.push_back(static_cast<int>(i));
    // Clip the ear whose triangle is best shaped (largest smallest angle proxy): fewer slivers
    // than clipping the first ear found, and deterministic.
    while (ring.size() > 3) {
        size_t n = ring.size();
        int best = -1;
        double bestScore = -1.0;
        for (size_t i = 0; i < n; ++i) {
            glm::dvec2 a = pts[static_cast<size_t>(ring[(i + n - 1) % n])], b = pts[static_cast<size_t>(ring[i])],
                       c = pts[static_cast<size_t>(ring[(i + 1) % n])];
            double area = cross(a, b, c);
            if (area <= kEps) continue; // reflex or flat corner
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                if (k == i || k == (i + n - 1) % n || k == (i + 1) % n) continue;
                glm::dvec2 p = pts[static_cast<size_t>(ring[k])];
                // A vertex at the same place as a corner would count as inside through the border
                // rule and block the ear.
                if (p == a || p == b || p == c) continue;
                empty = !insideTriangle(p, a, b, c);
            }
            if (!empty) continue;
            double perim = glm::length(b - a) + glm::length(c - b) + glm::length(a - c);
            // Independent of size and highest for an equilateral triangle; slivers come close to
            // 0.
            double score = area / (perim * perim);
            // The margin keeps rounding noise from deciding ties, so the first ear wins: a square
            // gives 3, 0, 1 and then 1, 2, 3.
            if (score > bestScore + 1e-12) {
                bestScore = score;
                best = static_cast<int>(i);
            }
        }
        if (best < 0) break; // only for outlines that are not simple; callers check first
        size_t i = static_cast<size_t>(best);
        out.push_back(ring[(i + n - 1) % n]);
        out.push_back(ring[i]);
        out.push_back(ring[(i + 1) % n]);
        ring.erase(ring.begin() + static_cast<long>(i));
    }
    // After an early break more than three points remain and are left out, so the list is then
    // incomplete.
    if (ring.size() == 3) out.insert(out.end(), ring.begin(), ring.end());
    return out;
}

// Comparing corners is enough, because the two farthest points of a polygon are always corners.
double Polygon::diameter(const std::vector<glm::dvec2>& pts) {
    double d = 0.0;
    for (size_t i = 0; i < pts.size(); ++i)
        for (size_t j = i + 1; j < pts.size(); ++j) d = std::max(d, glm::length(pts[i] - pts[j]));
    return d;
}

} // namespace levelmaker
