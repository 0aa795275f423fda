/*
 * Reads a level source from JSON and refuses it at the first rule it breaks. load reads the text,
 * hands it to parse and then compares the file name; parse settles the level-wide values first,
 * because parseRegion needs the canvas, the palette and the default outline colour. A region
 * passes through parseShape and parseColour and joins the level only once it is accepted. Errors
 * grow on the way out: the inner helpers give a bare reason, parseRegion puts the region's label
 * before it and parse adds the file. After a failure the output level may be partly filled.
 */
#include "levelmaker/LevelSource.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/solver/LevelSolver.h"
#include "levelmaker/Polygon.h"

namespace levelmaker {
namespace {
using nlohmann::json;
constexpr double kPi = 3.14159265358979323846;
// Shapes smaller than this (canvas units squared) would be too small to tap.
constexpr double kMinArea = 1.0;

// The length must match exactly, so after true a caller can index up to count and read doubles
// without further checks.
bool numbers(const json& v, size_t count) {
    if (!v.is_array() || v.size() != count) return false;
    for (const json& e : v)
        if (!e.is_number()) return false;
    return true;
}

// Stops at the first key outside the allowed set, so a mistyped key is refused instead of being
// silently ignored. obj must already be known to be an object, since key() throws for array
// elements.
bool unknownKey(const json& obj, const std::set<std::string>& allowed, std::string& key) {
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (!allowed.count(it.key())) {
            key = it.key();
            return true;
        }
    return false;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Steps the angle evenly from 0 and leaves out the closing point, since outlines close by
// themselves. With positive radii the order gives a positive signedArea: 4 segments with radii 2
// and 1 around (0, 0) give about (2, 0), (0, 1), (-2, 0), (0, -1).
std::vector<glm::dvec2> ellipse(double cx, double cy, double rx, double ry, int segments) {
    std::vector<glm::dvec2> pts;
    for (int i = 0; i < segments; ++i) {
        double a = 2.0 * kPi * i / segments;
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return pts;
}
} // namespace

// Accepts a hex text, a palette name or a list of components, and writes out only on success.
// "none" has no special meaning here; parseRegion handles it before calling.
bool LevelSource::parseColour(const json& value, const json& palette, glm::vec4& out, std::string& error) {
    if (value.is_string()) {
        std::string s = value.get<std::string>();
        if (!s.empty() && s[0] == '#') {
            if (s.size() != 7 && s.size() != 9) {
                error = "colour \"" + s + "\" is not #rrggbb or #rrggbbaa";
                return false;
            }
            float ch[4] = {0, 0, 0, 1};
            // i steps over digit pairs, with the '#' shifting them by one, and i / 2 is the
            // channel. "#ff8000" gives 255, 128 and 0, so about (1, 0.502, 0); with only three
            // pairs alpha keeps its preset 1.
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = hexDigit(s[i + 1]), lo = i + 2 < s.size() ? hexDigit(s[i + 2]) : -1;
                if (hi < 0 || lo < 0) {
                    error = "colour \"" + s + "\" is not #rrggbb or #rrggbbaa";
                    return false;
                }
                ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            out = {ch[0], ch[1], ch[2], ch[3]};
            return true;
        }
        // The entry is parsed with a null palette, so it may be hex or a list but not another
        // name. That ends the recursion after one step, even for entries that name each other.
        if (palette.is_object() && palette.contains(s)) return parseColour(palette[s], json(), out, error);
        error = "colour \"" + s + "\" is not in \"colors\"";
        return false;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // Alpha starts at 1, so a list of three components is opaque.
        glm::vec4 c(0, 0, 0, 1);
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number() || value[i].get<double>() < 0.0 || value[i].get<double>() > 1.0) {
                error = "colour components must be numbers from 0 to 1";
                return false;
            }
            c[static_cast<int>(i)] = value[i].get<float>();
        }
        out = c;
        return true;
    }
    error = "a colour is a name from \"colors\", \"#rrggbb\" or [r, g, b(, a)]";
    return false;
}

// Turns whichever shape was authored into one cleaned outline, so that the later steps deal with
// polygons alone. The winding stays as authored, and region may be partly changed on failure.
bool LevelSource::parseShape(const json& v, SourceRegion& region, std::string& error) {
    int shapes = 0;
    for (const char* k : {"polygon", "circle", "ellipse", "rect"})
        if (v.contains(k)) {
            region.shape = k;
            ++shapes;
        }
    if (shapes != 1) {
        error = "needs exactly one shape: \"polygon\", \"circle\", \"ellipse\" or \"rect\"";
        return false;
    }
    const json& s = v[region.shape];
    // 0 stands for "not given"; it cannot clash with an authored count, which is at least 3.
    int segments = 0;
    if (v.contains("segments")) {
        if (!v["segments"].is_number_integer() || v["segments"].get<int>() < 3 || v["segments"].get<int>() > 96) {
            error = "\"segments\" must be a whole number from 3 to 96";
            return false;
        }
        segments = v["segments"].get<int>();
    }
    if (region.shape == "polygon") {
        if (!s.is_array()) {
            error = "\"polygon\" must be a list of [x, y] points";
            return false;
        }
        for (const json& p : s) {
            if (!numbers(p, 2)) {
                error = "\"polygon\" must be a list of [x, y] points";
                return false;
            }
            region.outline.push_back({p[0].get<double>(), p[1].get<double>()});
        }
    } else if (region.shape == "rect") {
        if (!numbers(s, 4)) {
            error = "\"rect\" must be [x, y, width, height]";
            return false;
        }
        double x = s[0].get<double>(), y = s[1].get<double>(), w = s[2].get<double>(), h = s[3].get<double>();
        if (w <= 0.0 || h <= 0.0) {
            error = "the rectangle has no area (width and height must be positive)";
            return false;
        }
        region.outline = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    } else {
        bool circle = region.shape == "circle";
        if (!numbers(s, circle ? 3 : 4)) {
            error = circle ? "\"circle\" must be [cx, cy, radius]" : "\"ellipse\" must be [cx, cy, rx, ry]";
            return false;
        }
        double rx = s[2].get<double>(), ry = circle ? rx : s[3].get<double>();
        if (rx <= 0.0 || ry <= 0.0) {
            error = "the radius must be positive";
            return false;
        }
        // Larger shapes get more sides: a radius of 10 gives 24, while 4 would give 10 and is
        // raised to 12, and 30 would give 72 and is cut to 48. An authored count skips this clamp
        // and may go up to 96.
        if (!segments) segments = std::clamp(static_cast<int>(std::lround(std::max(rx, ry) * 2.4)), 12, 48);
        region.outline = ellipse(s[0].get<double>(), s[1].get<double>(), rx, ry, segments);
    }
    if (v.contains("segments") && (region.shape == "polygon" || region.shape == "rect")) {
        error = "\"segments\" only applies to circles and ellipses";
        return false;
    }
    // Cleaning must come before the crossing check: a repeated point, such as a first point
    // written again at the end, makes an edge of no length that would be reported as a crossing.
    // Point and edge numbers in the messages therefore count the cleaned outline, from 0.
    std::vector<glm::dvec2> pts = Polygon::cleaned(region.outline);
    if (pts.size() < 3) {
        error = "the polygon needs at least three distinct points";
        return false;
    }
    std::string cross = Polygon::crossing(pts);
    if (!cross.empty()) {
        error = "the polygon crosses itself (" + cross + ")";
        return false;
    }
    // The sign only tells the winding, and both directions are accepted, so the size alone is
    // compared.
    if (std::fabs(Polygon::signedArea(pts)) < kMinArea) {
        error = "the shape is degenerate (area below " + std::to_string(static_cast<int>(kMinArea)) + " square unit)";
        return false;
    }
    region.outline = pts;
    return true;
}

// Builds the region in a local and appends it last, so level.regions holds only regions that
// passed. The level's canvas must be set before the call, and the regions parsed earlier must be
// in it for the duplicate name check.
bool LevelSource::parseRegion(const json& v, const json& palette, glm::vec4 outline, size_t index,
                              LevelSource& level, std::string& error) {
    SourceRegion r;
    std::string label = "region " + std::to_string(index);
    if (!v.is_object()) {
        error = label + ": is not an object";
        return false;
    }
    if (!v.contains("name") || !v["name"].is_string() || v["name"].get<std::string>().empty()) {
        error = label + ": has no \"name\"";
        return false;
    }
    r.name = v["name"].get<std::string>();
    label += " \"" + r.name + "\"";
    // The cast matters: std::isalnum is undefined for negative values, which bytes of non-ASCII
    // text can be where char is signed.
    for (char c : r.name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
            error = label + ": the name may hold only letters, digits and \"_\"";
            return false;
        }
    for (const SourceRegion& other : level.regions)
        if (other.name == r.name) {
            error = label + ": the name is used twice";
            return false;
        }
    std::string key;
    if (unknownKey(v, {"name", "polygon", "circle", "ellipse", "rect", "segments", "target", "start", "well", "outline", "depth"}, key)) {
        error = label + ": unknown key \"" + key + "\"";
        return false;
    }
    if (!parseShape(v, r, error)) {
        error = label + ": " + error;
        return false;
    }
    // Checking the points is enough: the canvas is convex, so edges between points inside it stay
    // inside. The small tolerance lets a round shape touch the border despite rounding in cos and
    // sin.
    for (const glm::dvec2& p : r.outline)
        if (p.x < -1e-9 || p.y < -1e-9 || p.x > level.canvas.x + 1e-9 || p.y > level.canvas.y + 1e-9) {
            error = label + ": the shape leaves the canvas";
            return false;
        }
    // True means "no error", not "has a colour": a missing key and "none" both succeed and leave
    // out empty. Callers that need paint must test the optional afterwards.
    auto colourAt = [&](const char* k, std::optional<glm::vec4>& out) {
        if (!v.contains(k) || (v[k].is_string() && v[k].get<std::string>() == "none")) return true;
        glm::vec4 c;
        if (!parseColour(v[k], palette, c, error)) {
            error = label + ": \"" + k + "\": " + error;
            return false;
        }
        // The solver's value for "no paint" cannot double as a real paint, so an authored colour
        // equal to it is refused.
        if (pipette::LevelSolver::sameColour(c, glm::vec4(0.0f))) {
            error = label + ": \"" + k + "\" is the no-paint colour (0, 0, 0, 0); write \"none\"";
            return false;
        }
        out = c;
        return true;
    };
    if (v.contains("well")) {
        if (v.contains("target") || v.contains("start")) {
            error = label + ": a well has only \"well\": its paint (it needs none and starts full)";
            return false;
        }
        // A well's paint is stored as its start and its target stays empty, so later code reads it
        // like any other region that starts full.
        if (!colourAt("well", r.start)) return false;
        if (!r.start) {
            error = label + ": a well must hold paint";
            return false;
        }
        r.well = true;
    } else {
        // The target must be written even when it is "none", so a forgotten one is noticed. A
        // missing start simply means that the region starts empty.
        if (!v.contains("target")) {
            error = label + ": has no \"target\" (write \"none\" for a region that needs no paint)";
            return false;
        }
        if (!colourAt("target", r.target) || !colourAt("start", r.start)) return false;
    }
    if (v.contains("depth")) {
        if (!v["depth"].is_number_integer()) {
            error = label + ": \"depth\" must be a whole number";
            return false;
        }
        r.depth = v["depth"].get<int>();
    }
    // The level's outline colour is the default, and a region's own "outline" replaces it.
    r.outlineColour = outline;
    if (v.contains("outline") && !parseColour(v["outline"], palette, r.outlineColour, error)) {
        error = label + ": \"outline\": " + error;
        return false;
    }
    level.regions.push_back(r);
    return true;
}

// Resets out first, so nothing from an earlier parse remains. The canvas, palette and outline have
// to be read before the region loop, which uses all three.
bool LevelSource::parse(const json& j, const std::string& file, LevelSource& out, std::string& error) {
    out = LevelSource{};
    out.file = file;
    // Returns false in every case, so a check can report and leave in a single return statement.
    auto fail = [&](const std::string& what) {
        error = file + ": " + what;
        return false;
    };
    if (!j.is_object()) return fail("is not a JSON object");
    std::string key;
    if (unknownKey(j, {"name", "canvas", "outline", "tutorial", "colors", "regions", "source", "licence"}, key))
        return fail("unknown key \"" + key + "\"");
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        return fail("has no \"name\"");
    out.name = j["name"].get<std::string>();
    for (char c : out.name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return fail("the name may hold only letters, digits and \"_\"");
    if (j.contains("canvas")) {
        if (!numbers(j["canvas"], 2) || j["canvas"][0].get<double>() <= 0.0 || j["canvas"][1].get<double>() <= 0.0)
            return fail("\"canvas\" must be [width, height] with positive sizes");
        out.canvas = {j["canvas"][0].get<double>(), j["canvas"][1].get<double>()};
    }
    // Where an imported picture came from and under which licence: recorded, never built.
    for (const char* k : {"source", "licence"})
        if (j.contains(k) && (!j[k].is_string() || j[k].get<std::string>().empty()))
            return fail(std::string("\"") + k + "\" must be a text");
    if (j.contains("tutorial")) {
        if (!j["tutorial"].is_boolean()) return fail("\"tutorial\" must be true or false");
        out.tutorial = j["tutorial"].get<bool>();
    }
    // Palette entries are parsed only when a region or outline names them, so a malformed entry
    // that nothing uses raises no error.
    json palette = j.value("colors", json::object());
    if (!palette.is_object()) return fail("\"colors\" must map names to colours");
    glm::vec4 outline(0.17f, 0.14f, 0.19f, 1.0f);
    if (j.contains("outline")) {
        std::string e;
        if (!parseColour(j["outline"], palette, outline, e)) return fail("\"outline\": " + e);
    }
    if (!j.contains("regions") || !j["regions"].is_array() || j["regions"].empty())
        return fail("has no \"regions\"");
    // Counted before any region is parsed, so an oversized list gives this one message instead of
    // an error about some region in it.
    if (j["regions"].size() > static_cast<size_t>(pipette::LevelSolver::kMaxRegions))
        return fail("has more than " + std::to_string(pipette::LevelSolver::kMaxRegions) + " regions");
    for (size_t i = 0; i < j["regions"].size(); ++i) {
        std::string e;
        if (!parseRegion(j["regions"][i], palette, outline, i, out, e)) return fail(e);
    }
    // Wells never have a target, so a level made up of wells and "none" regions is refused here.
    bool needsPaint = false;
    for (const SourceRegion& r : out.regions) needsPaint = needsPaint || r.target.has_value();
    if (!needsPaint) return fail("no region needs paint: give at least one region a \"target\" colour");
    return true;
}

// Sorts indices, not regions, so the result can also index other lists kept in region order. The
// sort has to be stable for list order to break ties: depths 1, 0, 1 give 1, 0, 2.
std::vector<size_t> LevelSource::drawingOrder() const {
    std::vector<size_t> order;
    for (size_t i = 0; i < regions.size(); ++i) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) { return regions[a].depth < regions[b].depth; });
    return order;
}

bool LevelSource::load(const std::string& file, LevelSource& out, std::string& error) {
    std::ifstream f(file, std::ios::binary);
    if (!f) {
        error = file + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    // The false turns exceptions off, so bad text comes back as a discarded value, which the next
    // test turns into a message.
    json j = json::parse(ss.str(), nullptr, false);
    if (j.is_discarded()) {
        error = file + ": is not valid JSON";
        return false;
    }
    if (!parse(j, file, out, error)) return false;
    // One source per level: the file is named after the level it makes.
    std::string stem = std::filesystem::path(file).stem().string();
    // Only the last extension is removed: "Fox.json" matches the name "Fox", but "Fox.v2.json" has
    // the stem "Fox.v2", which no level name can equal because names hold no dots.
    if (stem != out.name) {
        error = file + ": the level is named \"" + out.name + "\" but the file \"" + stem + "\"";
        return false;
    }
    return true;
}

} // namespace levelmaker
