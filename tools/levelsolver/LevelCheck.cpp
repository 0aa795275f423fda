/*
 * Validates level templates and level tables, then runs the solver on each level that reads
 * correctly. A template's object tree is followed from its Level component along the paintFloors
 * references to the region colours, which become the solver's puzzle. The table check feeds row
 * names through that path, remembers each verdict by level name, and collects the early levels
 * that need tutorial entries. The readers return false with a reason, and their callers add the
 * file, row or region before printing it.
 */
#include "levelsolver/LevelCheck.h"

#include <fstream>
#include <ostream>
#include <set>
#include <sstream>

namespace pipette {
namespace {
using nlohmann::json;

// Writes out only on success, so a malformed colour leaves the caller's value alone. The error is
// a fragment such as "has no currentPaintColor", which the caller completes with the region's
// path.
bool readColour(const json& fields, const char* key, glm::vec4& out, std::string& error) {
    auto it = fields.find(key);
    if (it == fields.end()) {
        error = std::string("has no ") + key;
        return false;
    }
    if (!it->is_array() || it->size() < 3 || it->size() > 4) {
        error = std::string(key) + " is not a colour [r, g, b, a]";
        return false;
    }
    // With three numbers the loop never reaches index 3: [1, 0, 0] becomes (1, 0, 0, 1).
    glm::vec4 c(0.0f, 0.0f, 0.0f, 1.0f); // a missing alpha reads as opaque, as the game reads it
    for (size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_number()) {
            error = std::string(key) + " is not a colour [r, g, b, a]";
            return false;
        }
        c[static_cast<int>(i)] = (*it)[i].get<float>();
    }
    out = c;
    return true;
}

// Returns the first component of the given type, or null when there is none. The pointer refers
// into node, so that tree must outlive it.
const json* component(const json& node, const std::string& type) {
    auto comps = node.find("components");
    if (comps == node.end() || !comps->is_array()) return nullptr;
    for (const json& c : *comps)
        if (c.is_object() && c.value("type", std::string()) == type) return &c;
    return nullptr;
}

// Walks one child name per path segment: "A/B" finds the child A of the root, then B beneath it.
// An empty path gives the root itself, and any missing step gives null. Among siblings of the same
// name the first wins.
const json* childAt(const json& root, const std::string& path) {
    const json* node = &root;
    std::stringstream ss(path);
    std::string part;
    while (!path.empty() && std::getline(ss, part, '/')) {
        auto children = node->find("children");
        if (children == node->end() || !children->is_array()) return nullptr;
        const json* next = nullptr;
        for (const json& c : *children)
            if (c.is_object() && c.value("name", std::string()) == part) {
                next = &c;
                break;
            }
        if (!next) return nullptr;
        node = next;
    }
    return node;
}

bool readJsonFile(const std::string& file, json& out, std::string& error) {
    std::ifstream f(file, std::ios::binary);
    if (!f) {
        error = "cannot read " + file;
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    // Parsing with exceptions turned off yields a discarded value on bad input, which the next
    // test turns into an ordinary error. An empty file ends up there too.
    out = json::parse(ss.str(), nullptr, false);
    if (out.is_discarded()) {
        error = file + " is not valid JSON";
        return false;
    }
    return true;
}
} // namespace

bool LevelCheck::readLevel(const json& tree, Level& level, std::string& error) {
    // Clearing first keeps regions of an earlier read out of this one. After a failure the level
    // may hold only the regions read so far, so callers must not use it.
    level = Level{};
    if (!tree.is_object()) {
        error = "the template is not an object tree";
        return false;
    }
    const json* lv = component(tree, "Level");
    if (!lv) {
        error = "the root has no Level component";
        return false;
    }
    // value() returns a copy, so it needs a name here: floors and the references taken from it
    // point into this local object.
    const json fields = lv->value("fields", json::object());
    auto floors = fields.find("paintFloors");
    if (floors == fields.end() || !floors->is_array() || floors->empty()) {
        error = "Level.paintFloors is missing or empty";
        return false;
    }
    for (size_t i = 0; i < floors->size(); ++i) {
        const json& ref = (*floors)[i];
        std::string where = "paintFloors[" + std::to_string(i) + "]";
        if (!ref.is_object() || !ref.contains("ref") || !ref["ref"].is_string()) {
            error = where + " is not a reference";
            return false;
        }
        std::string path = ref["ref"].get<std::string>();
        const json* node = childAt(tree, path);
        // A path that leads nowhere and a node without a PaintFloor both end as null and share one
        // error message.
        const json* pf = node ? component(*node, "PaintFloor") : nullptr;
        if (!pf) {
            error = where + " (\"" + path + "\") does not lead to a PaintFloor";
            return false;
        }
        const json pff = pf->value("fields", json::object());
        glm::vec4 target, paint;
        std::string problem;
        // The second colour is read only if the first succeeded, so problem describes the first
        // fault found.
        if (!readColour(pff, "originPaintColor", target, problem) ||
            !readColour(pff, "currentPaintColor", paint, problem)) {
            error = "region \"" + path + "\" " + problem;
            return false;
        }
        // Both lists grow together, so index i means the same region in each, in paintFloors
        // order.
        level.targets.push_back(target);
        level.paints.push_back(paint);
    }
    level.puzzle = LevelSolver::fromColours(level.targets, level.paints, {});
    return true;
}

bool LevelCheck::readLevelFile(const std::string& file, Level& level, std::string& error) {
    json tree;
    if (!readJsonFile(file, tree, error)) return false;
    if (!readLevel(tree, level, error)) {
        error = file + ": " + error;
        return false;
    }
    return true;
}

// Stops at the first faulty row, with names holding just the rows before it, so the list is usable
// only when this returns true.
bool LevelCheck::readTable(const json& table, std::vector<std::string>& names, std::string& error) {
    names.clear();
    if (!table.is_object() || !table.contains("LevelDatas") || !table["LevelDatas"].is_array()) {
        error = "has no LevelDatas list";
        return false;
    }
    const json& rows = table["LevelDatas"];
    if (rows.empty()) {
        error = "has no rows (a table needs at least one)";
        return false;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const json& r = rows[i];
        std::string where = "row " + std::to_string(i) + " ";
        if (!r.is_object()) {
            error = where + "is not an object";
            return false;
        }
        // The type test is strict: 1 passes, while 1.0 is a floating-point number in JSON and is
        // refused.
        for (const char* k : {"LevelID", "Guide"})
            if (!r.contains(k) || !r[k].is_number_integer()) {
                error = where + "has no integer " + k;
                return false;
            }
        for (const char* k : {"Challenge", "Key", "Bonus"})
            if (!r.contains(k) || !r[k].is_boolean()) {
                error = where + "has no bool " + k;
                return false;
            }
        // The name becomes part of a file path later, so an empty one is refused here.
        if (!r.contains("Name") || !r["Name"].is_string() || r["Name"].get<std::string>().empty()) {
            error = where + "has no Name";
            return false;
        }
        names.push_back(r["Name"].get<std::string>());
    }
    return true;
}

LevelCheck::LevelCheck(std::string contentDir, LevelSolver::Options options)
    : m_content(std::move(contentDir)), m_options(options) {}

// True means only that the level was read and the solver ran; whether a solution exists is in
// result.status.
bool LevelCheck::solveLevel(const std::string& name, Level& level, LevelSolver::Result& result, std::string& error) {
    if (!readLevelFile(m_content + "/Levels/" + name + ".json", level, error)) return false;
    result = LevelSolver::solve(level.puzzle, m_options);
    return true;
}

std::string LevelCheck::describe(const std::string& name, const Level& level, const LevelSolver::Result& result) {
    int need = 0, colours = 0;
    // Zero stands for no colour and is left out. Targets 1 and 2 with paints 2 and 0 give two
    // regions to paint and two colours, since the set counts colour 2 once.
    std::set<int> ids;
    for (const LevelSolver::Region& r : level.puzzle.regions) {
        need += r.target != 0;
        if (r.target) ids.insert(r.target);
        if (r.paint) ids.insert(r.paint);
    }
    colours = static_cast<int>(ids.size());
    std::ostringstream s;
    s << name << ": " << result.taps.size() << " taps, " << level.puzzle.regions.size() << " regions (" << need
      << " to paint), " << colours << " colours, dropper depth " << result.maxDropperDepth << ", "
      << result.statesVisited << " states:";
    for (int t : result.taps) s << ' ' << t;
    return s.str();
}

// Returns the first broken rule, or an empty string when the level qualifies. The size test must
// come first because the others index regions 0 and 1.
std::string LevelCheck::checkTutorial(const Level& level) {
    // The tutorial hand points at region 0 and then region 1: one draw and one drop must fill region 1.
    const auto& rs = level.puzzle.regions;
    if (rs.size() < 2) return "a tutorial level needs at least two regions";
    if (rs[0].paint == 0) return "region 0 of a tutorial level must hold paint to draw";
    if (rs[1].target == 0 || rs[1].paint != 0) return "region 1 of a tutorial level must be empty and need paint";
    if (rs[0].paint != rs[1].target) return "region 0 of a tutorial level must hold region 1's colour";
    return {};
}

// An unreadable table counts as one problem. Otherwise every failing row counts, so a bad level
// named in two rows adds two, though its reason may be printed just once.
int LevelCheck::checkTable(const std::string& resource, bool tutorials, std::ostream& out, std::ostream& err) {
    std::string file = m_content + "/" + resource + ".json";
    json table;
    std::string error;
    std::vector<std::string> names;
    if (!readJsonFile(file, table, error) || !readTable(table, names, error)) {
        err << resource << ": " << error << "\n";
        return 1;
    }
    int problems = 0;
    for (size_t row = 0; row < names.size(); ++row) {
        const std::string& name = names[row];
        // Only the first three rows of a table checked with tutorials set are held to the extra
        // tutorial rules.
        bool tutorial = tutorials && row < 3;
        if (tutorial) m_tutorialLevels.push_back(name);
        auto done = m_checked.find(name);
        // A remembered verdict is enough for ordinary rows. Tutorial rows are solved again,
        // because a level that passed elsewhere has not necessarily met the tutorial rules.
        if (done != m_checked.end() && !tutorial) {
            problems += done->second ? 0 : 1;
            continue;
        }
        Level level;
        LevelSolver::Result result;
        bool ok = false;
        if (!solveLevel(name, level, result, error)) {
            err << resource << " row " << row << ": " << error << "\n";
        } else if (result.status != LevelSolver::Status::Solved) {
            err << "Levels/" << name << ": " << LevelSolver::statusName(result.status)
                << (result.message.empty() ? std::string() : ": " + result.message)
                << (result.status == LevelSolver::Status::AlreadySolved ? ": nothing to do at the start" : "")
                << "\n";
        } else if (std::string t = tutorial ? checkTutorial(level) : std::string(); !t.empty()) {
            err << "Levels/" << name << " (level " << row + 1 << "): " << t << "\n";
        } else {
            ok = true;
            // The iterator still tells whether the name was new before this row, so a repeated
            // level is described once.
            if (done == m_checked.end()) out << describe(name, level, result) << "\n";
        }
        m_checked[name] = ok;
        problems += ok ? 0 : 1;
    }
    return problems;
}

int LevelCheck::checkTutorialSettings(std::ostream& err) {
    // The guide shows the hand on levels 1 to 3 only when it finds an entry for their template.
    json settings;
    std::string error;
    if (!readJsonFile(m_content + "/Tutorial/TutorialSettings.json", settings, error)) {
        err << "Tutorial/TutorialSettings: " << error << "\n";
        return 1;
    }
    std::set<std::string> listed;
    // A missing list reads as empty, which reports each tutorial level below. Entries lacking a
    // level name or either step are passed over as if absent.
    for (const json& t : settings.value("tutorials", json::array()))
        if (t.is_object() && t.value("level", json()).is_string() && t.contains("tutorialStep1") && t.contains("tutorialStep2"))
            listed.insert(t["level"].get<std::string>());
    int problems = 0;
    for (const std::string& name : m_tutorialLevels)
        if (!listed.count("Levels/" + name)) {
            err << "Tutorial/TutorialSettings: no tutorial entry for Levels/" << name << "\n";
            ++problems;
        }
    return problems;
}

int LevelCheck::checkAll(std::ostream& out, std::ostream& err) {
    // The first table check fills this list and the settings check reads it, so that order
    // matters. Clearing it stops a second call from piling up names; the remembered verdicts are
    // kept.
    m_tutorialLevels.clear();
    int problems = checkTable("Table/LevelTable_LevelDatas_a", true, out, err);
    problems += checkTable("Table/LevelTable_LevelDatas_b", false, out, err);
    problems += checkTutorialSettings(err);
    return problems;
}

} // namespace pipette
