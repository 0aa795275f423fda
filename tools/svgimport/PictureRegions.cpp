/*
 * Turns an SVG picture into flat-coloured regions for a level. build parses the text, fits the
 * shapes into the given box and reduces them to simple outlines, the candidates, in drawing order.
 * tappableAreas then measures on a raster how much of each can be tapped; those with too little
 * are dropped and the rest measured again until the set is stable. Only then does snapColours run,
 * since it weighs colours by those areas, and it fills the palette and the regions. If build
 * fails, both stay empty and error says why.
 */
#include "svgimport/PictureRegions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "levelmaker/Polygon.h"
#include "svgimport/SvgShapes.h"

namespace svgimport {
namespace {
using levelmaker::Polygon;

constexpr double kCell = 0.25; // canvas units per raster cell when measuring what shows

// Counts how many edges a ray from p towards +x crosses; an odd count is inside. Comparing with >
// at both ends counts a corner shared by two edges once and skips level edges, so the division
// never meets a zero height.
bool inside(const std::vector<glm::dvec2>& poly, glm::dvec2 p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    return in;
}

double segmentDistance(glm::dvec2 p, glm::dvec2 a, glm::dvec2 b) {
    glm::dvec2 ab = b - a;
    double len = glm::dot(ab, ab);
    // Clamped so that a point beyond an end is measured to that end; a segment of no length acts
    // as the point a.
    double t = len > 0.0 ? std::clamp(glm::dot(p - a, ab) / len, 0.0, 1.0) : 0.0;
    return glm::distance(p, a + t * ab);
}

// Marks the points between first and last that must stay; the caller marks the two ends. tol must
// not be negative: with no point in between, worst stays 0, and the comparison with tol is what
// ends the recursion.
void douglasPeucker(const std::vector<glm::dvec2>& pts, size_t first, size_t last, double tol, std::vector<bool>& keep) {
    double worst = 0.0;
    size_t at = first;
    for (size_t i = first + 1; i < last; ++i)
        if (double d = segmentDistance(pts[i], pts[first], pts[last]); d > worst) worst = d, at = i;
    if (worst <= tol) return;
    keep[at] = true;
    douglasPeucker(pts, first, at, tol, keep);
    douglasPeucker(pts, at, last, tol, keep);
}

// Straight-line distance in RGB: 0xFF0000 and 0xFF0304 differ by 0, 3 and 4, which gives 5. The
// largest value, black to white, is about 441.7.
double colourDistance(uint32_t a, uint32_t b) {
    double d = 0.0;
    for (int shift : {16, 8, 0}) {
        double x = static_cast<double>((a >> shift) & 0xff) - static_cast<double>((b >> shift) & 0xff);
        d += x * x;
    }
    return std::sqrt(d);
}
} // namespace

std::vector<glm::dvec2> PictureRegions::simplified(const std::vector<glm::dvec2>& pts, double tolerance) {
    if (pts.size() < 4) return pts;
    // Split the ring at its first point and the point farthest from it, simplify both halves.
    size_t far = 0;
    for (size_t i = 1; i < pts.size(); ++i)
        if (glm::distance(pts[i], pts[0]) > glm::distance(pts[far], pts[0])) far = i;
    std::vector<glm::dvec2> ring(pts);
    // The first point is repeated so the second half can run back to it; the output loop leaves
    // this copy out again.
    ring.push_back(pts[0]);
    std::vector<bool> keep(ring.size(), false);
    keep[0] = keep[far] = keep[ring.size() - 1] = true;
    douglasPeucker(ring, 0, far, tolerance, keep);
    douglasPeucker(ring, far, ring.size() - 1, tolerance, keep);
    std::vector<glm::dvec2> out;
    for (size_t i = 0; i + 1 < ring.size(); ++i)
        if (keep[i]) out.push_back(ring[i]);
    return Polygon::cleaned(out);
}

std::vector<double> PictureRegions::tappableAreas(const std::vector<Candidate>& cs, const Options& o) {
    // The top-most outline over each cell centre owns that cell (scanlines, painted in drawing order).
    const int w = static_cast<int>(std::ceil(o.canvas.x / kCell)), h = static_cast<int>(std::ceil(o.canvas.y / kCell));
    // -1 marks a cell no outline covers.
    std::vector<int> owner(static_cast<size_t>(w * h), -1);
    // Later candidates overwrite earlier ones, so the order of cs has to remain the drawing order.
    for (size_t k = 0; k < cs.size(); ++k) {
        const auto& poly = cs[k].outline;
        for (int row = 0; row < h; ++row) {
            double y = (row + 0.5) * kCell;
            std::vector<double> xs;
            for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
                if ((poly[i].y > y) != (poly[j].y > y))
                    xs.push_back((poly[j].x - poly[i].x) * (y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x);
            std::sort(xs.begin(), xs.end());
            // Sorted crossings pair up as entry and exit, which also handles outlines that bend
            // back on themselves.
            for (size_t s = 0; s + 1 < xs.size(); s += 2) {
                // Column c has its centre at (c + 0.5) * kCell, so this takes the centres within
                // the span. From 1.0 to 2.0 the bounds are 3.5 and 7.5, giving columns 4 to 7. A
                // span between two centres gives c0 > c1 and paints nothing.
                int c0 = std::max(0, static_cast<int>(std::ceil(xs[s] / kCell - 0.5)));
                int c1 = std::min(w - 1, static_cast<int>(std::floor(xs[s + 1] / kCell - 0.5)));
                for (int c = c0; c <= c1; ++c) owner[static_cast<size_t>(row * w + c)] = static_cast<int>(k);
            }
        }
    }
    // Only cells with their own region all round them count: a thin strip left between the
    // shapes above it shows, but no finger lands on it.
    const int margin = std::max(0, static_cast<int>(std::lround(o.tapMargin / kCell)));
    std::vector<double> areas(cs.size(), 0.0);
    // Starting margin cells in keeps the window below within the grid, so cells close to the
    // canvas edge do not count.
    for (int row = margin; row < h - margin; ++row)
        for (int col = margin; col < w - margin; ++col) {
            int k = owner[static_cast<size_t>(row * w + col)];
            // One cell of another owner, or of none, in the square around it rules the cell out.
            // With a margin of 4 cells, a lone square of 20 by 20 cells keeps 12 by 12, an area of
            // 9 out of 25.
            bool whole = k >= 0;
            for (int dy = -margin; whole && dy <= margin; ++dy)
                for (int dx = -margin; whole && dx <= margin; ++dx)
                    whole = owner[static_cast<size_t>((row + dy) * w + col + dx)] == k;
            if (whole) areas[static_cast<size_t>(k)] += kCell * kCell;
        }
    return areas;
}

void PictureRegions::snapColours(const std::vector<Candidate>& cs, const Options& o) {
    // Each distinct colour weighs what it covers; the two closest merge (the heavier one's colour
    // stays) while there are too many, or while two are too alike to tell apart.
    struct Swatch {
        uint32_t rgb;
        double weight;
    };
    std::vector<Swatch> swatches;
    // For each candidate, the index of its swatch. Swatches are never removed, only redirected, so
    // these indices stay valid through the merging.
    std::vector<size_t> of(cs.size());
    for (size_t i = 0; i < cs.size(); ++i) {
        auto it = std::find_if(swatches.begin(), swatches.end(), [&](const Swatch& s) { return s.rgb == cs[i].rgb; });
        if (it == swatches.end()) it = swatches.insert(swatches.end(), Swatch{cs[i].rgb, 0.0});
        it->weight += cs[i].visible;
        of[i] = static_cast<size_t>(it - swatches.begin());
    }
    // A swatch pointing to itself is still alive; a merged one points to the one that took it in,
    // and root follows that chain.
    std::vector<size_t> into(swatches.size());
    for (size_t i = 0; i < into.size(); ++i) into[i] = i;
    auto root = [&](size_t i) {
        while (into[i] != i) i = into[i];
        return i;
    };
    for (;;) {
        double best = std::numeric_limits<double>::max();
        size_t a = 0, b = 0, live = 0;
        for (size_t i = 0; i < swatches.size(); ++i) {
            if (root(i) != i) continue;
            ++live;
            for (size_t j = i + 1; j < swatches.size(); ++j)
                if (root(j) == j)
                    if (double d = colourDistance(swatches[i].rgb, swatches[j].rgb); d < best) best = d, a = i, b = j;
        }
        // Too many colours force a merge however far apart the closest two are; within the limit
        // only pairs nearer than colourMerge merge. Each round removes one live swatch, so the
        // loop ends at the latest with one left.
        if (live < 2 || (static_cast<int>(live) <= o.maxColours && best >= o.colourMerge)) break;
        // a becomes the heavier one, whose colour survives. It also takes over the weight, so a
        // colour built from several merges counts with all of its area later on.
        if (swatches[b].weight > swatches[a].weight) std::swap(a, b);
        swatches[a].weight += swatches[b].weight;
        into[b] = a;
    }
    m_palette.clear();
    // Only surviving swatches get a palette index, so a candidate's colour has to be looked up
    // through root.
    std::vector<int> index(swatches.size(), -1);
    for (size_t i = 0; i < swatches.size(); ++i)
        if (root(i) == i) {
            index[i] = static_cast<int>(m_palette.size());
            m_palette.push_back(swatches[i].rgb);
        }
    for (size_t i = 0; i < cs.size(); ++i)
        m_regions.push_back({cs[i].outline, index[root(of[i])], cs[i].visible});
}

bool PictureRegions::build(const std::string& svgText, const Options& o, std::string& error) {
    m_regions.clear();
    m_palette.clear();
    m_droppedSmall = 0;
    // First pass at a coarse flatness only to learn the picture's size, then the real one.
    SvgShapes svg;
    if (!svg.parse(svgText, 1.0, error)) return false;
    glm::dvec2 lo(std::numeric_limits<double>::max()), hi(-std::numeric_limits<double>::max());
    auto grow = [&](const SvgShapes& s) {
        // The bounds restart on each call, so the second parse is measured afresh.
        lo = glm::dvec2(std::numeric_limits<double>::max());
        hi = -lo;
        for (const SvgShape& shape : s.shapes())
            for (const auto& outline : shape.outlines)
                for (glm::dvec2 p : outline) lo = glm::min(lo, p), hi = glm::max(hi, p);
    };
    grow(svg);
    if (svg.shapes().empty()) {
        if (svg.counts().gradientFills > 0)
            error = "has only gradient or pattern fills (" + std::to_string(svg.counts().gradientFills) +
                    "); a level needs flat colours";
        else
            error = "has no closed filled shape" +
                    (svg.counts().openPaths ? " (" + std::to_string(svg.counts().openPaths) + " open paths)" : std::string());
        return false;
    }
    glm::dvec2 size = hi - lo, box = o.boxMax - o.boxMin;
    // Also catches shapes without points: lo and hi then keep their starting values, and the
    // difference overflows to infinity. A picture with no width or height would divide by zero
    // below.
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x <= 1e-9 || size.y <= 1e-9 || size.x > 1e9 || size.y > 1e9) {
        error = "has no shape with an area";
        return false;
    }
    double scale = std::min(box.x / size.x, box.y / size.y);
    // Flatness is given in canvas units, but the parser works in the picture's. A picture 200 wide
    // and 100 high in a box of 100 by 100 has scale 0.5, so a flatness of 0.1 becomes 0.2.
    if (!svg.parse(svgText, o.flatness / scale, error)) return false;
    grow(svg);
    // Measured again because finer curves can reach slightly further than the coarse ones.
    scale = std::min(box.x / (hi.x - lo.x), box.y / (hi.y - lo.y));
    // Centres the picture along the axis with room to spare: in the same example it is 50 high, so
    // it starts 25 into the box.
    glm::dvec2 offset = o.boxMin + (box - (hi - lo) * scale) * 0.5;

    std::vector<Candidate> cs;
    for (const SvgShape& shape : svg.shapes()) {
        // Starts empty for each shape, so an outline lying inside a different shape is kept as a
        // region of its own.
        std::vector<std::vector<glm::dvec2>> placed;
        for (const auto& outline : shape.outlines) {
            std::vector<glm::dvec2> pts;
            // Rounded as the level source stores them, so the checks below see what the maker will.
            for (glm::dvec2 p : outline) pts.push_back(glm::round((offset + (p - lo) * scale) * 100.0) / 100.0);
            pts = simplified(pts, o.simplify);
            // Rounding and simplifying can collapse a tiny outline to a line or less; it is
            // skipped and not counted in m_droppedSmall.
            if (pts.size() < 3 || std::fabs(Polygon::signedArea(pts)) < 1e-6) continue;
            // A ring inside an earlier ring of the same shape is its hole: the shape beneath shows
            // there in the picture, but a region has no holes, so the hole is filled over.
            bool hole = std::any_of(placed.begin(), placed.end(), [&](const auto& outer) { return inside(outer, pts[0]); });
            if (hole || !Polygon::crossing(pts).empty()) continue;
            placed.push_back(pts);
            cs.push_back({pts, shape.rgb, 0.0});
        }
    }
    // Dropping a small shape uncovers what lies beneath, so measure again until nothing changes.
    for (bool dropped = true; dropped;) {
        // A round either drops a candidate or is the last, so this ends. The last round drops
        // nothing, which leaves each visible area measured against the final set.
        std::vector<double> areas = tappableAreas(cs, o);
        dropped = false;
        std::vector<Candidate> kept;
        for (size_t i = 0; i < cs.size(); ++i) {
            cs[i].visible = areas[i];
            if (areas[i] >= o.minTapArea) kept.push_back(cs[i]);
            else dropped = true, ++m_droppedSmall;
        }
        cs.swap(kept);
    }
    if (cs.empty()) {
        error = "has no shape big enough to tap";
        return false;
    }
    // Checked after the small shapes are gone, so only regions that would reach the level count
    // against the limit.
    if (static_cast<int>(cs.size()) > o.maxRegions) {
        error = "has " + std::to_string(cs.size()) + " regions big enough to tap; a level takes at most " +
                std::to_string(o.maxRegions);
        return false;
    }
    snapColours(cs, o);
    return true;
}

} // namespace svgimport
