#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace svgimport {

// An SVG picture made playable: its filled shapes fitted into the level canvas, one region per
// closed outline in drawing order, regions too small or too thin to tap dropped (the shape
// beneath then shows there, so the area goes to its neighbour), and the colours snapped to a
// small palette.
class PictureRegions {
public:
    struct Options {
        glm::dvec2 canvas{40.0, 56.0};
        glm::dvec2 boxMin{2.0, 2.0}, boxMax{38.0, 44.0}; // where the picture goes; the wells sit below
        double flatness = 0.1;      // canvas units a flattened curve may stray
        double simplify = 0.15;     // canvas units an outline may move when points are dropped
        double minTapArea = 2.0;    // canvas units² a region needs where a finger can land on it,
        double tapMargin = 0.5;     // at least this far from any other region
        int maxRegions = 22;        // leaves room for wells under the solver's limit
        int maxColours = 6;
        double colourMerge = 48.0;  // RGB distance under which two colours become one anyway
    };
    struct Region {
        std::vector<glm::dvec2> outline; // canvas units, y down, simple
        int colour = 0;                  // index into palette
        double tappableArea = 0.0; // where a finger can land on it (see Options)
    };

    // False with a message saying why the picture cannot be a level.
    bool build(const std::string& svgText, const Options& options, std::string& error);
    bool build(const std::string& svgText, std::string& error) { return build(svgText, Options{}, error); }
    const std::vector<Region>& regions() const { return m_regions; }
    const std::vector<uint32_t>& palette() const { return m_palette; }
    int droppedSmall() const { return m_droppedSmall; }

private:
    struct Candidate {
        std::vector<glm::dvec2> outline;
        uint32_t rgb = 0;
        double visible = 0.0;
    };
    static std::vector<glm::dvec2> simplified(const std::vector<glm::dvec2>& pts, double tolerance);
    static std::vector<double> tappableAreas(const std::vector<Candidate>& cs, const Options& o);
    void snapColours(const std::vector<Candidate>& cs, const Options& o);

    std::vector<Region> m_regions;
    std::vector<uint32_t> m_palette;
    int m_droppedSmall = 0;
};

} // namespace svgimport
