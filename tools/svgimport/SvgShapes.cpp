#include "svgimport/SvgShapes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include <rapidxml_ns/rapidxml_ns.hpp>
#include <svgpp/policy/xml/rapidxml_ns.hpp>
#include <svgpp/svgpp.hpp>

namespace svgimport {

// Receives svgpp's events for one document. Each element's own state (transform, fill) is kept
// on a stack so children inherit it; path points are collected raw and placed when the element
// closes, because its transform and fill may be read after its outline.
class SvgShapesContext {
public:
    SvgShapesContext(SvgShapes& out, double flatness) : m_out(out), m_flatness(flatness) { m_stack.push_back(State{}); }

    template <class Element> void on_enter_element(Element) {
        m_stack.push_back(m_stack.back());
        m_stack.back().ownFillSet = false;
        m_subpaths.clear();
        m_closed.clear();
    }
    void on_exit_element() {
        finishShape();
        m_stack.pop_back();
    }

    void transform_matrix(const boost::array<double, 6>& m) {
        glm::dmat3 t(m[0], m[1], 0.0, m[2], m[3], 0.0, m[4], m[5], 1.0);
        m_stack.back().transform = m_stack.back().transform * t;
    }

    void path_move_to(double x, double y, svgpp::tag::coordinate::absolute) {
        m_subpaths.push_back({glm::dvec2(x, y)});
        m_closed.push_back(false);
    }
    void path_line_to(double x, double y, svgpp::tag::coordinate::absolute) { point(glm::dvec2(x, y)); }
    void path_cubic_bezier_to(double x1, double y1, double x2, double y2, double x, double y,
                              svgpp::tag::coordinate::absolute) {
        if (m_subpaths.empty()) return;
        glm::dvec2 p0 = m_subpaths.back().back(), p1(x1, y1), p2(x2, y2), p3(x, y);
        // Enough pieces that each stays within the flatness, from the control polygon's length.
        double length = glm::distance(p0, p1) + glm::distance(p1, p2) + glm::distance(p2, p3);
        int pieces = piecesFor(std::sqrt(length / std::max(m_flatness, 1e-6)));
        for (int i = 1; i <= pieces; ++i) {
            double t = static_cast<double>(i) / pieces, u = 1.0 - t;
            point(u * u * u * p0 + 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t * p3);
        }
    }
    // Arcs are flattened here rather than by the library's arc-to-curve step, which gives NaN on
    // a zero radius. Endpoint to centre form as SVG defines it: a zero radius is a straight line,
    // radii too small to reach the end point grow until they do.
    void path_elliptical_arc_to(double rx, double ry, double rotation, bool largeArc, bool sweep, double x, double y,
                                svgpp::tag::coordinate::absolute) {
        if (m_subpaths.empty()) return;
        const glm::dvec2 from = m_subpaths.back().back(), to(x, y);
        rx = std::fabs(rx), ry = std::fabs(ry);
        const double phi = rotation * 3.14159265358979323846 / 180.0, c = std::cos(phi), s = std::sin(phi);
        const glm::dvec2 h = (from - to) * 0.5, p(c * h.x + s * h.y, -s * h.x + c * h.y);
        if (!(rx > 1e-12 && ry > 1e-12) || from == to || !std::isfinite(rx * ry + p.x + p.y)) {
            point(to);
            return;
        }
        const double grow = p.x * p.x / (rx * rx) + p.y * p.y / (ry * ry);
        if (grow > 1.0) rx *= std::sqrt(grow), ry *= std::sqrt(grow);
        const double num = rx * rx * ry * ry - rx * rx * p.y * p.y - ry * ry * p.x * p.x;
        const double den = rx * rx * p.y * p.y + ry * ry * p.x * p.x;
        const double k = (largeArc != sweep ? 1.0 : -1.0) * std::sqrt(std::max(0.0, den > 0.0 ? num / den : 0.0));
        const glm::dvec2 cp(k * rx * p.y / ry, -k * ry * p.x / rx);
        const glm::dvec2 centre = glm::dvec2(c * cp.x - s * cp.y, s * cp.x + c * cp.y) + (from + to) * 0.5;
        const double start = std::atan2((p.y - cp.y) / ry, (p.x - cp.x) / rx);
        double sweepAngle = std::atan2((-p.y - cp.y) / ry, (-p.x - cp.x) / rx) - start;
        if (sweep && sweepAngle < 0.0) sweepAngle += 2.0 * 3.14159265358979323846;
        if (!sweep && sweepAngle > 0.0) sweepAngle -= 2.0 * 3.14159265358979323846;
        // Each piece's chord stays within the flatness of the larger radius.
        const double r = std::max(rx, ry), step = 2.0 * std::acos(std::clamp(1.0 - m_flatness / r, -1.0, 1.0));
        const int pieces = piecesFor(std::fabs(sweepAngle) / std::max(step, 1e-3));
        for (int i = 1; i < pieces; ++i) {
            double t = start + sweepAngle * i / pieces;
            point(centre + glm::dvec2(rx * c * std::cos(t) - ry * s * std::sin(t), rx * s * std::cos(t) + ry * c * std::sin(t)));
        }
        point(to);
    }
    void path_close_subpath() {
        if (!m_closed.empty()) m_closed.back() = true;
    }
    void path_exit() {}

    void set(svgpp::tag::attribute::fill, svgpp::tag::value::none) { fill(Fill::None, 0); }
    void set(svgpp::tag::attribute::fill, svgpp::tag::value::currentColor) { fill(Fill::Colour, 0); }
    void set(svgpp::tag::attribute::fill, svgpp::tag::value::inherit) {}
    void set(svgpp::tag::attribute::fill, int rgb) { fill(Fill::Colour, static_cast<uint32_t>(rgb) & 0xffffffu); }
    template <class Icc> void set(svgpp::tag::attribute::fill, int rgb, const Icc&) { set(svgpp::tag::attribute::fill(), rgb); }
    template <class Tag, class Iri> void set(svgpp::tag::attribute::fill, Tag, const Iri&) { fill(Fill::Reference, 0); }
    // A reference with a fallback colour is painted in that colour: gradients are not followed.
    template <class Tag, class Iri> void set(svgpp::tag::attribute::fill, Tag, const Iri&, int rgb) {
        set(svgpp::tag::attribute::fill(), rgb);
    }
    template <class Tag, class Iri, class Icc> void set(svgpp::tag::attribute::fill, Tag, const Iri&, int rgb, const Icc&) {
        set(svgpp::tag::attribute::fill(), rgb);
    }
    template <class Range> void set(svgpp::tag::attribute::fill, const boost::iterator_range<Range>&) {
        fill(Fill::Reference, 0);
    }
    template <class Tag, class Iri, class Fallback> void set(svgpp::tag::attribute::fill, Tag, const Iri&, Fallback) {
        fill(Fill::Reference, 0);
    }

private:
    enum class Fill { Colour, None, Reference };
    struct State {
        glm::dmat3 transform{1.0};
        Fill fill = Fill::Colour; // SVG's initial fill is black
        uint32_t rgb = 0;
        bool ownFillSet = false;
    };

    // Pieces for a curve from an estimate that may be huge or not a number on hostile input.
    static int piecesFor(double estimate) {
        return std::isfinite(estimate) ? static_cast<int>(std::clamp(std::ceil(estimate), 1.0, 64.0)) : 1;
    }
    void fill(Fill f, uint32_t rgb) {
        m_stack.back().fill = f;
        m_stack.back().rgb = rgb;
        m_stack.back().ownFillSet = true;
    }
    void point(glm::dvec2 p) {
        if (!m_subpaths.empty()) m_subpaths.back().push_back(p);
    }
    void finishShape() {
        if (m_subpaths.empty()) return;
        const State& s = m_stack.back();
        if (s.fill == Fill::None) ++m_out.m_counts.unfilled;
        if (s.fill == Fill::Reference) ++m_out.m_counts.gradientFills;
        SvgShape shape;
        shape.rgb = s.rgb;
        for (size_t i = 0; i < m_subpaths.size(); ++i) {
            std::vector<glm::dvec2>& pts = m_subpaths[i];
            bool closed = m_closed[i] || (pts.size() > 2 && glm::distance(pts.front(), pts.back()) < 1e-9);
            if (pts.size() < 3) continue;
            if (!closed) {
                m_out.m_counts.openPaths += s.fill == Fill::Colour ? 1 : 0;
                continue;
            }
            for (glm::dvec2& p : pts) p = glm::dvec2(s.transform * glm::dvec3(p, 1.0));
            if (pts.size() > 3 && glm::distance(pts.front(), pts.back()) < 1e-9) pts.pop_back();
            shape.outlines.push_back(pts);
        }
        m_subpaths.clear();
        m_closed.clear();
        if (s.fill == Fill::Colour && !shape.outlines.empty()) m_out.m_shapes.push_back(std::move(shape));
    }

    SvgShapes& m_out;
    double m_flatness;
    std::vector<State> m_stack;
    std::vector<std::vector<glm::dvec2>> m_subpaths;
    std::vector<bool> m_closed;
};

namespace {
using ShapeElements = boost::mpl::set<svgpp::tag::element::svg, svgpp::tag::element::g, svgpp::tag::element::path,
                                      svgpp::tag::element::rect, svgpp::tag::element::circle, svgpp::tag::element::ellipse,
                                      svgpp::tag::element::polygon>::type;
using ShapeAttributes = boost::mpl::insert<
    boost::mpl::insert<svgpp::traits::shapes_attributes_by_element, svgpp::tag::attribute::transform>::type,
    svgpp::tag::attribute::fill>::type;

// Absolute coordinates and no shorthands, as the minimal form gives them, but arcs as arcs.
struct ArcsAsTheyCome : svgpp::policy::path::minimal {
    static const bool arc_as_cubic_bezier = false;
};

// Drawing programs leave attributes and style properties of their own everywhere; they say
// nothing about the shapes, so they are passed over rather than refusing the picture.
struct PassOverUnknown : svgpp::policy::error::raise_exception<SvgShapesContext> {
    template <class Attribute, class Name, class... Rest>
    static bool unknown_attribute(const SvgShapesContext&, const Attribute&, const Name&, Rest&&...) {
        return true;
    }
};

// Elements nested deeper than this are refused before parsing: the XML reader recurses per level.
constexpr int kMaxNesting = 64;

bool nestingTooDeep(const std::string& text) {
    int depth = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '<') continue;
        char next = text[i + 1];
        if (next == '/') --depth;
        else if (next != '!' && next != '?' && ++depth > kMaxNesting) return true;
        size_t end = text.find('>', i);
        if (end != std::string::npos && end > i && text[end - 1] == '/') --depth;
    }
    return false;
}
} // namespace

bool SvgShapes::parse(const std::string& text, double flatness, std::string& error) {
    m_shapes.clear();
    m_counts = Counts{};
    if (nestingTooDeep(text)) {
        error = "elements are nested more than " + std::to_string(kMaxNesting) + " deep";
        return false;
    }
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    try {
        rapidxml_ns::xml_document<> doc;
        doc.parse<rapidxml_ns::parse_no_string_terminators>(buffer.data());
        rapidxml_ns::xml_node<>* root = doc.first_node("svg");
        if (!root) {
            error = "has no svg element";
            return false;
        }
        SvgShapesContext context(*this, flatness);
        svgpp::document_traversal<svgpp::processed_elements<ShapeElements>, svgpp::processed_attributes<ShapeAttributes>,
                                  svgpp::path_policy<ArcsAsTheyCome>,
                                  svgpp::error_policy<PassOverUnknown>>::load_document(root, context);
    } catch (const rapidxml_ns::parse_error& e) {
        error = std::string("is not well-formed XML: ") + e.what();
        return false;
    } catch (const std::exception& e) {
        error = std::string("is not a readable SVG picture: ") + e.what();
        return false;
    }
    return true;
}

} // namespace svgimport
