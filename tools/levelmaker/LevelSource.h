#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace levelmaker {

// A level as authored: a vector picture on a canvas (x right, y down, default 40 x 56 units)
// whose regions are polygons, circles, ellipses or rectangles, each with the colour it must end
// with and the paint it starts with. See content/LevelSources/README.md for the format.
struct SourceRegion {
    std::string name;
    std::string shape;                 // "polygon", "circle", "ellipse" or "rect"
    std::vector<glm::dvec2> outline;   // canvas units, as authored (n-gons for round shapes)
    std::optional<glm::vec4> target;   // none: needs no paint
    std::optional<glm::vec4> start;    // none: starts empty
    glm::vec4 outlineColour{0.0f};
    bool well = false;                 // a palette well: needs no paint, starts full
    int depth = 0;                     // drawing order: lower depths lie under higher ones, then list order
};

struct LevelSource {
    std::string file; // for messages
    std::string name; // the template's name and resource path under Levels/
    glm::dvec2 canvas{40.0, 56.0};
    bool tutorial = false;
    std::vector<SourceRegion> regions;

    // Region indices from the lowest to the top-most (by depth, then list order).
    std::vector<size_t> drawingOrder() const;

    // Parses and checks everything that can be checked without meshing or solving. On failure
    // returns false with one message that names the file and, where it applies, the region.
    static bool parse(const nlohmann::json& json, const std::string& file, LevelSource& out, std::string& error);
    static bool load(const std::string& file, LevelSource& out, std::string& error);

private:
    static bool parseColour(const nlohmann::json& value, const nlohmann::json& palette, glm::vec4& out,
                            std::string& error);
    static bool parseRegion(const nlohmann::json& value, const nlohmann::json& palette, glm::vec4 outline,
                            size_t index, LevelSource& level, std::string& error);
    static bool parseShape(const nlohmann::json& value, SourceRegion& region, std::string& error);
};

} // namespace levelmaker
