/*
 * Takes small JSON level sources through parsing, building, reading back and solving, and checks
 * both what is accepted and the wording of what is refused. A source becomes a LevelSource,
 * LevelBuilder turns that into a tree, slabs and world outlines, and LevelCheck reads the tree
 * back as a puzzle that LevelSolver can play. Tests that need a source of their own start from a
 * fresh goodSource() and break or store it. The later tests leave the in-process path: they
 * compare committed levels with rebuilt ones, run the command-line maker, and check a whole
 * content folder written to a temporary directory.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "levelmaker/LevelBuilder.h"
#include "levelmaker/Polygon.h"
#include "levelsolver/LevelCheck.h"
#include "support/FileText.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using levelmaker::LevelBuilder;
using levelmaker::LevelSource;

namespace {
// A playable two-region level; cases below break one thing in it.
nlohmann::json goodSource() {
    // Shapes are in canvas units with y growing downwards, so the roof's tip is at y 5 and its
    // base at y 20. The pot is drained into the roof, which makes the shortest solution two taps:
    // region 0, then region 1.
    return nlohmann::json::parse(R"({
      "name": "Fixture_Good",
      "colors": {"red": "#e84a4a"},
      "regions": [
        {"name": "Pot", "circle": [20, 47, 4], "well": "red"},
        {"name": "Roof", "polygon": [[5, 20], [20, 5], [35, 20]], "target": "red"}
      ]})");
}

// The && stops at the first stage that fails, so error holds that stage's message and built is not
// filled when parsing fails. The solution found on the way is dropped, because callers solve the
// puzzle again from the tree. "Fixture.json" is the name that error messages are expected to
// carry.
bool buildSource(const nlohmann::json& j, LevelBuilder::Built& built, std::string& error) {
    LevelSource source;
    pipette::LevelSolver::Result solution;
    return LevelSource::parse(j, "Fixture.json", source, error) && LevelBuilder().build(source, built, solution, error);
}

using pipette::test::readFile;
} // namespace

// Each case changes the good source in one respect, so a refusal can be traced to that change and
// not to some other fault in the fixture.
TEST(LevelMaker, RefusesBrokenSourcesWithAClearMessage) {
    struct Case {
        const char* what;
        // A merge patch merges objects key by key but replaces arrays whole. A case that touches
        // "regions" therefore has to spell out the regions it wants to keep, while {"licence": 5}
        // leaves the good regions in place.
        const char* patch; // JSON merge patch applied to the good source
        const char* message;
    };
    // Region numbers in the messages count from 0, so the second entry is "region 1". The bow's
    // edges (5,5)-(30,30) and (30,5)-(5,30) meet at (17.5, 17.5). The spike runs out to x 30 and
    // back to x 20 on the same line, which counts as crossing too. The dash lists three points,
    // but its last repeats its first, leaving two distinct ones.
    const Case cases[] = {
        {"no region needs paint", R"({"regions": [{"name": "Pot", "circle": [20, 47, 4], "well": "red"}]})",
         "no region needs paint"},
        {"self-crossing polygon",
         R"({"regions": [{"name": "Pot", "circle": [20, 47, 4], "well": "red"},
                         {"name": "Bow", "polygon": [[5, 5], [30, 30], [30, 5], [5, 30]], "target": "red"}]})",
         "region 1 \"Bow\": the polygon crosses itself"},
        {"polygon folding back on itself",
         R"({"regions": [{"name": "Pot", "circle": [20, 47, 4], "well": "red"},
                         {"name": "Spike", "polygon": [[5, 5], [30, 5], [20, 5], [20, 20]], "target": "red"}]})",
         "region 1 \"Spike\": the polygon crosses itself"},
        {"flat rectangle",
         R"({"regions": [{"name": "Pot", "circle": [20, 47, 4], "well": "red"},
                         {"name": "Line", "rect": [5, 5, 10, 0], "target": "red"}]})",
         "region 1 \"Line\": the rectangle has no area"},
        {"two-point polygon",
         R"({"regions": [{"name": "Pot", "circle": [20, 47, 4], "well": "red"},
                         {"name": "Dash", "polygon": [[5, 5], [9, 9], [5, 5]], "target": "red"}]})",
         "region 1 \"Dash\": the polygon needs at least three distinct points"},
        {"paint that is not there",
         R"({"regions": [{"name": "Pot", "circle": [20, 47, 4], "well": "#3060d0"},
                         {"name": "Roof", "polygon": [[5, 20], [20, 5], [35, 20]], "target": "red"}]})",
         "paint does not balance"},
        {"a licence that is not a text", R"({"licence": 5})", "\"licence\" must be a text"},
        {"nothing to do",
         R"({"regions": [{"name": "Roof", "polygon": [[5, 20], [20, 5], [35, 20]], "target": "red", "start": "red"}]})",
         "nothing to do"},
        {"shape off the canvas",
         R"({"regions": [{"name": "Pot", "circle": [20, 55, 4], "well": "red"},
                         {"name": "Roof", "polygon": [[5, 20], [20, 5], [35, 20]], "target": "red"}]})",
         "region 0 \"Pot\": the shape leaves the canvas"},
        {"unknown colour name",
         R"({"regions": [{"name": "Pot", "circle": [20, 47, 4], "well": "blue"},
                         {"name": "Roof", "polygon": [[5, 20], [20, 5], [35, 20]], "target": "red"}]})",
         "colour \"blue\" is not in \"colors\""},
        {"misspelt key", R"({"regoins": []})", "unknown key \"regoins\""},
    };
    for (const Case& c : cases) {
        nlohmann::json j = goodSource();
        j.merge_patch(nlohmann::json::parse(c.patch));
        LevelBuilder::Built built;
        std::string error;
        // EXPECT rather than ASSERT keeps the loop going, so one run reports every case that
        // misbehaves.
        EXPECT_FALSE(buildSource(j, built, error)) << c.what;
        // Someone running the maker over many sources needs to know which one is meant, so the
        // file name is required as well as the reason. Both are searched for as parts of the text,
        // which leaves the wording around them free.
        EXPECT_NE(error.find("Fixture.json"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

TEST(LevelMaker, BuildsRegionsTheGameAndTheSolverCanRead) {
    LevelBuilder::Built built;
    std::string error;
    // Fatal on failure, because the code below indexes into built.
    ASSERT_TRUE(buildSource(goodSource(), built, error)) << error;
    // The written tree reads back into the same puzzle through the content check's reader.
    pipette::LevelCheck::Level level;
    // Going through text first means the reader sees what a saved file would hold, not the
    // in-memory JSON values with their original number types.
    ASSERT_TRUE(pipette::LevelCheck::readLevel(nlohmann::json::parse(built.tree.dump()), level, error)) << error;
    ASSERT_EQ(level.puzzle.regions.size(), 2u);
    // Colour number 0 stands for no paint: the pot needs none but holds some, and the roof's
    // target must be the very number given to the pot's paint.
    EXPECT_EQ(level.puzzle.regions[0].target, 0);
    EXPECT_NE(level.puzzle.regions[0].paint, 0);
    EXPECT_EQ(level.puzzle.regions[1].target, level.puzzle.regions[0].paint);
    EXPECT_EQ(pipette::LevelSolver::solve(level.puzzle).taps, (std::vector<int>{0, 1}));

    // Every top-face triangle faces up and the top covers the region's area.
    const contentkit::MeshData& roof = built.slabs[1];
    double area = 0.0;
    for (size_t t = 0; t + 2 < roof.indices.size(); t += 3) {
        glm::vec3 a = roof.positions[static_cast<size_t>(roof.indices[t])], b = roof.positions[static_cast<size_t>(roof.indices[t + 1])],
                  c = roof.positions[static_cast<size_t>(roof.indices[t + 2])];
        // The cross product's length is twice the triangle's area. For a level triangle all of it
        // lies in y, which is why half of n.y can be summed as area below.
        glm::vec3 n = glm::cross(b - a, c - a);
        // Keeps level triangles above the table and so leaves out the underside and the side
        // walls. The sign of n.y is not part of the filter, so a top triangle wound the wrong way
        // still gets in and fails the next check.
        if (a.y > 0.001f && b.y > 0.001f && c.y > 0.001f && std::fabs(n.x) + std::fabs(n.z) < 1e-6f) {
            EXPECT_GT(n.y, 0.0f);
            area += n.y * 0.5;
        }
    }
    // The signed area is positive only for one winding, so this also pins the direction of the
    // world outline.
    EXPECT_NEAR(area, levelmaker::Polygon::signedArea(built.worldOutlines[1]), 1e-4);
    // The roof is 30 canvas units wide and 15 high. At 10 canvas units to a world unit that is 3.0
    // by 1.5, giving an area of 2.25.
    EXPECT_NEAR(area, 0.5 * 3.0 * 1.5, 1e-4) << "the canvas is 40 units over 4 world units";
}

TEST(LevelMaker, TriangulatesConcaveOutlines) {
    // An arrow-like concave outline: the triangles must cover exactly its area.
    std::vector<glm::dvec2> pts = {{0, 0}, {4, 0}, {4, 3}, {2, 1}, {0, 3}};
    // The notch at (2, 1) cuts a triangle of area 4 out of a 4 by 3 box, so the outline covers 8.
    std::vector<int> tris = levelmaker::Polygon::triangulate(pts);
    // A simple polygon of n points splits into n - 2 triangles: five points give three triangles
    // and nine indices.
    ASSERT_EQ(tris.size(), 9u);
    double area = 0.0;
    for (size_t t = 0; t < tris.size(); t += 3) {
        glm::dvec2 a = pts[static_cast<size_t>(tris[t])], b = pts[static_cast<size_t>(tris[t + 1])], c = pts[static_cast<size_t>(tris[t + 2])];
        double cr = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // The total alone would not catch a bad split. A fan from point 0 has signed areas 6, -1
        // and 3, which also add up to 8, yet its middle triangle lies outside the notch. Requiring
        // positive triangles as well rules that out.
        EXPECT_GT(cr, 0.0);
        area += cr * 0.5;
    }
    EXPECT_NEAR(area, levelmaker::Polygon::signedArea(pts), 1e-9);
}

TEST(LevelMaker, ShippedLevelsMatchTheirSources) {
    // Generated levels are committed; a source edited without running the maker would ship stale.
    const std::string content = PIPETTE_CONTENT_DIR;
    // Counted so that an empty or wrong source folder cannot pass by never entering the loop.
    int checked = 0;
    for (const auto& e : fs::directory_iterator(content + "/LevelSources")) {
        if (e.path().extension() != ".json") continue;
        LevelSource source;
        LevelBuilder::Built built;
        pipette::LevelSolver::Result solution;
        std::string error;
        // A source that cannot be loaded or built ends the test here, while a stale level below is
        // only recorded, so one run lists the stale ones it reaches.
        ASSERT_TRUE(LevelSource::load(e.path().string(), source, error)) << error;
        ASSERT_TRUE(LevelBuilder().build(source, built, solution, error)) << error;
        // The stored file is found by the name inside the source, not by the source's file name.
        // The comparison is on exact text, so a change in number formatting or key order counts as
        // stale too.
        EXPECT_EQ(readFile(content + "/Levels/" + source.name + ".json"), contentkit::JsonWriter::toText(built.tree))
            << source.name << " is out of date: run tools/regenerate-content";
        ++checked;
    }
    EXPECT_GE(checked, 40);
}

TEST(LevelMaker, CommandLineRefusesABrokenSource) {
    pipette::test::TempFolder folder;
    const fs::path dir = folder.path();
    nlohmann::json j = goodSource();
    // The inner lists start with numbers, not strings, so the JSON library reads the braces as an
    // array of points and not as an object.
    j["regions"][1]["polygon"] = {{5, 5}, {30, 30}, {30, 5}, {5, 30}};
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // command reads it.
    std::ofstream(dir / "Broken.json") << j.dump();
    // Only stderr is captured: the message belongs there.
    pipette::test::CommandResult run =
        pipette::test::runCommand(std::string(PIPETTE_LEVELMAKER) + " --check " + (dir / "Broken.json").string() + " >/dev/null");
    // Scripts rely on the exit code and people on the message, so both are checked.
    EXPECT_NE(run.exitCode, 0);
    const std::string& err = run.output;
    EXPECT_NE(err.find("Broken.json: region 1 \"Roof\": the polygon crosses itself"), std::string::npos) << err;
}

// Region A needs red and is empty, and B holds blue and needs nothing. Blue can be moved into A
// but never counts there.
TEST(LevelCheck, RefusesAnUnsolvableLevelTemplate) {
    // A stored level whose only paint is the wrong colour.
    nlohmann::json tree = nlohmann::json::parse(R"({"name": "Bad", "components": [
        {"type": "Level", "fields": {"paintFloors": [{"ref": "A", "component": "PaintFloor"}, {"ref": "B", "component": "PaintFloor"}]}}],
      "children": [
        {"name": "A", "components": [{"type": "PaintFloor", "fields": {"originPaintColor": [1, 0, 0, 1], "currentPaintColor": [0, 0, 0, 0]}}]},
        {"name": "B", "components": [{"type": "PaintFloor", "fields": {"originPaintColor": [0, 0, 0, 0], "currentPaintColor": [0, 0, 1, 1]}}]}]})");
    pipette::LevelCheck::Level level;
    std::string error;
    // Reading only has to understand the tree. Whether it can be solved is a separate question for
    // the solver, so this step must succeed.
    ASSERT_TRUE(pipette::LevelCheck::readLevel(tree, level, error)) << error;
    pipette::LevelSolver::Result r = pipette::LevelSolver::solve(level.puzzle);
    EXPECT_EQ(r.status, pipette::LevelSolver::Status::Unsolvable);
    EXPECT_NE(r.message.find("no tap sequence"), std::string::npos);

    // The reference to B still finds a node, but that node no longer carries a PaintFloor. The
    // message gives the position in the list, counted from 0, and the node's name.
    tree["children"][1]["components"][0]["type"] = "Nothing";
    EXPECT_FALSE(pipette::LevelCheck::readLevel(tree, level, error));
    EXPECT_NE(error.find("paintFloors[1] (\"B\") does not lead to a PaintFloor"), std::string::npos) << error;
}

// One run over the folder has to report the good level and the problems together, so a bad entry
// must not stop the check.
TEST(LevelCheck, FailsTheContentCheckWithClearMessages) {
    // A content folder whose table names a good level, an unsolvable one and a missing one.
    pipette::test::TempFolder folder;
    const fs::path dir = folder.path();
    fs::create_directories(dir / "Levels");
    fs::create_directories(dir / "Table");
    LevelBuilder::Built built;
    std::string error;
    ASSERT_TRUE(buildSource(goodSource(), built, error)) << error;
    std::ofstream(dir / "Levels" / "Good.json") << built.tree.dump();
    std::ofstream(dir / "Levels" / "Stuck.json") << R"({"name": "Stuck", "components": [
        {"type": "Level", "fields": {"paintFloors": [{"ref": "A", "component": "PaintFloor"}]}}],
      "children": [{"name": "A", "components": [{"type": "PaintFloor",
        "fields": {"originPaintColor": [1, 0, 0, 1], "currentPaintColor": [0, 0, 1, 1]}}]}]})";
    auto row = [](int id, const char* name) {
        return nlohmann::json{{"LevelID", id}, {"Name", name}, {"Guide", 0}, {"Challenge", false}, {"Key", false}, {"Bonus", false}};
    };
    // The IDs start at 1 but messages count rows from 0, so "Gone" with LevelID 3 is reported as
    // row 2.
    nlohmann::json table = {{"LevelDatas", {row(1, "Good"), row(2, "Stuck"), row(3, "Gone")}}};
    std::ofstream(dir / "Table" / "LevelTable_LevelDatas_a.json") << table.dump();
    // A second table with an empty list, which must be reported as a problem and not pass as
    // having nothing to check.
    std::ofstream(dir / "Table" / "LevelTable_LevelDatas_b.json") << nlohmann::json{{"LevelDatas", nlohmann::json::array()}}.dump();
    fs::create_directories(dir / "Tutorial");
    // The only tutorial entry is for a level other than Good, which provokes the missing-entry
    // message.
    std::ofstream(dir / "Tutorial" / "TutorialSettings.json")
        << R"({"tutorials": [{"level": "Levels/Other", "tutorialStep1": [0, 0], "tutorialStep2": [0, 0]}]})";

    pipette::LevelCheck check(dir.string());
    std::ostringstream out, err;
    // The four problems looked for below are the minimum; further findings from this sparse folder
    // are allowed. Results for good levels go to out and problems to err.
    EXPECT_GE(check.checkAll(out, err), 4);
    std::string e = err.str();
    EXPECT_NE(out.str().find("Good: 2 taps"), std::string::npos) << out.str();
    EXPECT_NE(e.find("Levels/Stuck: unsolvable: no tap sequence"), std::string::npos) << e;
    EXPECT_NE(e.find("row 2: cannot read"), std::string::npos) << e;
    EXPECT_NE(e.find("LevelTable_LevelDatas_b: has no rows"), std::string::npos) << e;
    EXPECT_NE(e.find("no tutorial entry for Levels/Good"), std::string::npos) << e;
}
