#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace svgimport {

// The filled outlines of an SVG picture in drawing order, flattened to polylines in the
// picture's own user units (y down), with every transform applied.
struct SvgShape {
    std::vector<std::vector<glm::dvec2>> outlines; // the closed subpaths of one element
    uint32_t rgb = 0;                              // flat fill, 0xRRGGBB
};

class SvgShapes {
public:
    struct Counts {
        int gradientFills = 0; // shapes painted only by a reference (gradient or pattern)
        int openPaths = 0;     // filled subpaths that never close
        int unfilled = 0;      // shapes with fill none
    };

    // Parses `text`; `flatness` is the largest distance a flattened curve may stray from the
    // real one, in user units. False with `error` when the text is not a readable SVG document.
    bool parse(const std::string& text, double flatness, std::string& error);
    const std::vector<SvgShape>& shapes() const { return m_shapes; }
    const Counts& counts() const { return m_counts; }

private:
    friend class SvgShapesContext;
    std::vector<SvgShape> m_shapes;
    Counts m_counts;
};

} // namespace svgimport
