/*
 * Turns a drawn level into the JSON tree of a level template, but only once the solver has found a
 * solution. build converts the outlines to world units, has checkBalance count the paint, solves
 * the puzzle, and then stacks the regions with layers and writes a node with a slab and a border
 * for each. Outlines, paintFloors, slabs and centres all follow the order of source.regions; the
 * drawing order affects height alone. The first problem ends the build with error set, and out may
 * then be partly filled.
 */
#include "levelmaker/LevelBuilder.h"

#include <cmath>
#include <cstdio>

#include "contentkit/TemplateJson.h"
#include "levelmaker/Polygon.h"
#include "levelmaker/RegionMesh.h"

namespace levelmaker {
namespace {
using contentkit::Json;
using contentkit::JsonWriter;

using contentkit::TemplateJson;
// The component points at the MeshHolder and MeshDrawer of the node at path, so the caller must
// put both on that node and give its path from the template root.
Json dynamicMesh(const std::string& path, const std::string& material, const contentkit::MeshData& mesh,
                 const glm::vec4& colour, bool outline) {
    Json f;
    f["meshFilter"] = TemplateJson::ref(path, "MeshHolder");
    f["meshRenderer"] = TemplateJson::ref(path, "MeshDrawer");
    f["baseMaterial"] = material;
    f["vertices"] = mesh.vertexList();
    f["normals"] = mesh.normalList();
    f["indices"] = mesh.indices;
    f["color"] = TemplateJson::colour(colour);
    f["isOutline"] = outline;
    return TemplateJson::component("DynamicMesh", f);
}
// Area centroid by the shoelace sum. a ends up as twice the signed area, hence the division by 3a,
// and the signs cancel for either winding. The unit square from (0, 0) sums to a = 2 and c = (3,
// 3), giving (0.5, 0.5). The outline must enclose some area, or this divides by zero.
glm::dvec2 centroid(const std::vector<glm::dvec2>& pts) {
    double a = 0.0;
    glm::dvec2 c(0.0);
    for (size_t i = 0, n = pts.size(); i < n; ++i) {
        const glm::dvec2& p = pts[i];
        const glm::dvec2& q = pts[(i + 1) % n];
        double w = p.x * q.y - q.x * p.y;
        a += w;
        c += (p + q) * w;
    }
    return c / (3.0 * a);
}
} // namespace

// Channels are clamped to 0..1 and rounded, and alpha is written only when below 1: (1, 0.5, 0, 1)
// gives #ff8000, and with alpha 0.5 it gives #ff800080.
std::string LevelBuilder::hex(const glm::vec4& c) {
    char buf[16];
    auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    if (c.w >= 1.0f)
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", b(c.x), b(c.y), b(c.z));
    else
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", b(c.x), b(c.y), b(c.z), b(c.w));
    return buf;
}

std::vector<int> LevelBuilder::layers(const std::vector<std::vector<glm::dvec2>>& outlines,
                                     const std::vector<size_t>& order) const {
    // Later regions lie over earlier ones (painter's order). A region is raised one step above
    // the highest earlier region whose bounds it meets, so the ray of a tap hits the one on top
    // and outlines of touching regions never share a height.
    std::vector<glm::dvec4> boxes;
    for (const auto& o : outlines) {
        glm::dvec4 b(1e9, 1e9, -1e9, -1e9);
        for (const glm::dvec2& p : o) b = {std::min(b.x, p.x), std::min(b.y, p.y), std::max(b.z, p.x), std::max(b.w, p.y)};
        boxes.push_back(b);
    }
    // Indexed by region, not by place in the order. Walking in drawing order means out[j] is final
    // when region i reads it: if the second region meets the first and the third meets only the
    // second, they get 0, 1 and 2. A region that meets no earlier one stays at 0.
    std::vector<int> out(boxes.size(), 0);
    for (size_t k = 0; k < order.size(); ++k) {
        size_t i = order[k];
        for (size_t m = 0; m < k; ++m) {
            size_t j = order[m];
            const glm::dvec4 &a = boxes[i], &b = boxes[j];
            // The margin of 1e-6 makes boxes that share an edge count as meeting despite rounding.
            // Boxes can meet where the shapes do not, which only costs an extra step of height.
            bool meet = a.x <= b.z + 1e-6 && b.x <= a.z + 1e-6 && a.y <= b.w + 1e-6 && b.y <= a.w + 1e-6;
            if (meet) out[i] = std::max(out[i], out[j] + 1);
        }
    }
    return out;
}

bool LevelBuilder::checkBalance(const LevelSource& source, std::string& error) {
    // Every unit of paint must end in a region that needs it. Then the dropper is empty whenever a
    // level is solved, which matters because the dropper keeps its colours into the next level.
    std::vector<glm::vec4> colours;
    std::vector<int> have, need;
    // Finds the entry for a colour or adds one to all three lists, which must grow together
    // because one index serves them. Matching goes through the solver's sameColour, so both agree
    // on which colours are the same.
    auto slot = [&](const glm::vec4& c) {
        for (size_t i = 0; i < colours.size(); ++i)
            if (pipette::LevelSolver::sameColour(colours[i], c)) return i;
        colours.push_back(c);
        have.push_back(0);
        need.push_back(0);
        return colours.size() - 1;
    };
    for (const SourceRegion& r : source.regions) {
        // A region counts as one unit whatever its size. One that starts with its target colour
        // adds to both sides, and two red starts with a single red target fail as 2 against 1.
        if (r.start) ++have[slot(*r.start)];
        if (r.target) ++need[slot(*r.target)];
    }
    for (size_t i = 0; i < colours.size(); ++i)
        if (have[i] != need[i]) {
            error = source.file + ": paint does not balance: " + std::to_string(have[i]) + " region(s) start with " +
                    hex(colours[i]) + " but " + std::to_string(need[i]) +
                    " need it (every unit of paint must end in a region that needs it, so that a solved level "
                    "leaves the dropper empty)";
            return false;
        }
    return true;
}

bool LevelBuilder::build(const LevelSource& source, Built& out, pipette::LevelSolver::Result& solution,
                         std::string& error) const {
    out = Built{};
    const Settings& s = m_settings;
    // One factor for both axes keeps the picture's proportions. With a 1000 x 500 canvas and a
    // pictureWidth of 10 it is 0.01, and the canvas corner (0, 0) lands at (-5, 2.5).
    double scale = s.pictureWidth / source.canvas.x;
    for (const SourceRegion& r : source.regions) {
        std::vector<glm::dvec2> w;
        for (const glm::dvec2& p : r.outline)
            // The engine's cameras look along +z from the player's side, so the top of the picture
            // (canvas y = 0) lies at +z, far from the player, and canvas x runs along +x.
            w.push_back({(p.x - source.canvas.x * 0.5) * scale, (source.canvas.y * 0.5 - p.y) * scale});
        // Turning y over reverses the winding, and sources may be drawn either way round. Making
        // the area positive here gives later steps one winding and lets the threshold be compared
        // directly.
        if (Polygon::signedArea(w) < 0.0) std::reverse(w.begin(), w.end());
        if (Polygon::signedArea(w) < s.regionDiscardThreshold) {
            char limit[32];
            std::snprintf(limit, sizeof limit, "%g", s.regionDiscardThreshold);
            error = source.file + ": region \"" + r.name + "\": too small to tap (under " + limit + " square world units)";
            return false;
        }
        out.worldOutlines.push_back(w);
    }
    // Counting comes before solving, so an unbalanced level is reported by colour and not as a
    // solver failure.
    if (!checkBalance(source, error)) return false;

    std::vector<glm::vec4> targets, paints;
    for (const SourceRegion& r : source.regions) {
        // A region without a target or a start gets the all-zero colour, the same value that the
        // PaintFloor fields and emptyColor use below.
        targets.push_back(r.target.value_or(glm::vec4(0.0f)));
        paints.push_back(r.start.value_or(glm::vec4(0.0f)));
    }
    out.puzzle = pipette::LevelSolver::fromColours(targets, paints, {});
    solution = pipette::LevelSolver::solve(out.puzzle);
    if (solution.status == pipette::LevelSolver::Status::AlreadySolved) {
        error = source.file + ": every region already holds its target colour at the start: nothing to do";
        return false;
    }
    if (solution.status != pipette::LevelSolver::Status::Solved) {
        error = source.file + ": " + pipette::LevelSolver::statusName(solution.status) + ": " + solution.message;
        return false;
    }

    std::vector<int> layer = layers(out.worldOutlines, source.drawingOrder());
    Json root = TemplateJson::node(source.name);
    Json floors = Json::array();
    Json children = Json::array();
    for (size_t i = 0; i < source.regions.size(); ++i) {
        const SourceRegion& r = source.regions[i];
        const std::vector<glm::dvec2>& w = out.worldOutlines[i];
        glm::dvec2 lo(1e9), hi(-1e9);
        for (const glm::dvec2& p : w) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // The middle of the bounds becomes the node's position and the mesh is stored relative to
        // it, so position plus local point gives the world outline again. The outline's y becomes
        // z in the node.
        glm::dvec2 centre = (lo + hi) * 0.5;
        std::vector<glm::dvec2> local;
        for (const glm::dvec2& p : w) local.push_back(p - centre);
        double top = s.zSize + layer[i] * s.layerStep;
        contentkit::MeshData slab = RegionMesh::slab(local, top);
        contentkit::MeshData border = RegionMesh::border(local, top, s.borderWidth, s.borderLift, s.borderHeight);

        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "Region%02zu_", i);
        // The index keeps names distinct when two regions share one, as references find nodes by
        // path: region 3 called "leaf" becomes Region03_leaf.
        std::string name = prefix + r.name;
        std::string outlinePath = name + "/Outline";

        // The paint disc spreads from the tap point; its radius is _Radius times the bounding
        // circle diameter (2.222727 x the largest half-extent), so a long region needs a larger
        // maxRadius to be covered from any point inside it.
        double halfExtent = std::max({(hi.x - lo.x) * 0.5, (hi.y - lo.y) * 0.5, top * 0.5});
        double reach = Polygon::diameter(w) * 1.05 / (2.222727 * halfExtent);
        // Rounded up to hundredths so that rounding cannot shorten the reach, and held at 1 or
        // more. A diameter of 2.83 with a half-extent of 1 gives 1.337 and so 1.34; 4.12 with a
        // half-extent of 2 gives 0.98 and so 1.
        double maxRadius = std::max(1.0, std::ceil(reach * 100.0) / 100.0);

        Json region = TemplateJson::node(name, {centre.x, 0.0, centre.y});
        Json comps = Json::array();
        comps.push_back(TemplateJson::component("MeshHolder", Json::object()));
        comps.push_back(TemplateJson::component("MeshDrawer", Json{{"material", "Materials/Region"}}));
        comps.push_back(TemplateJson::component("MeshShape", Json::object()));
        comps.push_back(dynamicMesh(name, "Materials/Region", slab, glm::vec4(1.0f), false));
        Json pf;
        // originPaintColor takes the colour the region must end with, currentPaintColor the one it
        // starts with.
        pf["originPaintColor"] = TemplateJson::colour(r.target.value_or(glm::vec4(0.0f)));
        pf["currentPaintColor"] = TemplateJson::colour(r.start.value_or(glm::vec4(0.0f)));
        pf["maxRadius"] = JsonWriter::round(maxRadius);
        comps.push_back(TemplateJson::component("PaintFloor", pf));
        comps.push_back(TemplateJson::component("BorderColorSetter", Json{{"meshRenderers", Json::array({TemplateJson::ref(outlinePath, "MeshDrawer")})}}));
        region["components"] = comps;

        // This name must match the end of outlinePath, or the references to the border's
        // components miss. The node stays at the region's origin because the border is built from
        // the same local points.
        Json outline = TemplateJson::node("Outline");
        Json ocomps = Json::array();
        ocomps.push_back(TemplateJson::component("MeshHolder", Json::object()));
        ocomps.push_back(TemplateJson::component("MeshDrawer", Json{{"material", "Materials/Outline"}}));
        ocomps.push_back(dynamicMesh(outlinePath, "Materials/Outline", border, r.outlineColour, true));
        outline["components"] = ocomps;
        outline["children"] = Json::array();
        region["children"] = Json::array({outline});

        children.push_back(region);
        floors.push_back(TemplateJson::ref(name, "PaintFloor"));
        out.slabs.push_back(slab);
        out.centres.push_back(centre);
    }
    Json levelFields;
    levelFields["paintFloors"] = floors;
    levelFields["euler"] = TemplateJson::vec3(glm::dvec3(0.0));
    Json maker;
    maker["borderHeight"] = s.borderHeight;
    maker["borderWidth"] = s.borderWidth;
    maker["regionDiscardThreshold"] = s.regionDiscardThreshold;
    maker["zSize"] = s.zSize;
    maker["outlineMaterial"] = "Materials/Outline";
    maker["floorMaterial"] = "Materials/Region";
    maker["emptyColor"] = Json::array({0, 0, 0, 0});
    root["components"] = Json::array({TemplateJson::component("Level", levelFields), TemplateJson::component("LevelMaker", maker)});
    root["children"] = children;
    out.tree = root;

    if (source.tutorial) {
        // The hand points at region 0 (draw) and then region 1 (fill). Positions are in the
        // 1242 x 2688 reference layout, relative to the screen centre, y up; the far side of the
        // picture (+z) is the top of the screen.
        auto hand = [&](size_t i) {
            // The area centroid, not the middle of the bounds, scaled to whole pixels: (-1.5, 2)
            // at 100 pixels per unit gives (-150, 200).
            glm::dvec2 c = centroid(out.worldOutlines[i]);
            return Json::array({JsonWriter::round(std::round(c.x * s.handPixelsPerUnit)),
                                JsonWriter::round(std::round(c.y * s.handPixelsPerUnit))});
        };
        const auto& rs = out.puzzle.regions;
        // The size test comes first because the other tests, and later hand(1), read regions 0 and
        // 1. An index of 0 means no colour, so region 0 must hold paint, region 1 must be empty,
        // and the two colours must match.
        if (rs.size() < 2 || rs[0].paint == 0 || rs[1].target == 0 || rs[1].paint != 0 || rs[0].paint != rs[1].target) {
            error = source.file + ": a tutorial level needs region 0 holding the paint that region 1 (empty) needs";
            return false;
        }
        Json t;
        t["level"] = "Levels/" + source.name;
        t["tutorialStep1"] = hand(0);
        t["tutorialStep2"] = hand(1);
        out.tutorial = t;
    }
    return true;
}

} // namespace levelmaker
