#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace levelmaker {

// Closed 2D outlines on the picture plane (u along world x, v along world z) and their checks.
class Polygon {
public:
    // Counter-clockwise means positive area here (u right, v up).
    static double signedArea(const std::vector<glm::dvec2>& pts);
    // Drops repeated and collinear points; keeps the outline otherwise unchanged.
    static std::vector<glm::dvec2> cleaned(const std::vector<glm::dvec2>& pts);
    // Empty when the outline is simple; otherwise which edges meet ("edges 2 and 5 cross").
    static std::string crossing(const std::vector<glm::dvec2>& pts);
    // Ear clipping of a simple counter-clockwise outline; three point indices per triangle.
    static std::vector<int> triangulate(const std::vector<glm::dvec2>& pts);
    // Largest distance between two outline points (the farthest a paint disc must reach).
    static double diameter(const std::vector<glm::dvec2>& pts);

private:
    static bool segmentsTouch(glm::dvec2 a, glm::dvec2 b, glm::dvec2 c, glm::dvec2 d);
    static bool insideTriangle(glm::dvec2 p, glm::dvec2 a, glm::dvec2 b, glm::dvec2 c);
};

} // namespace levelmaker
