#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "levelmaker/LevelBuilder.h"
#include "svgimport/PictureRegions.h"
#include "svgimport/PuzzleDesigner.h"

using svgimport::PictureRegions;
using svgimport::PuzzleDesigner;

namespace {
std::string svgOf(const std::string& body) { return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">" + body + "</svg>"; }

std::string manyRects(int count, double size) {
    std::string body;
    for (int i = 0; i < count; ++i)
        body += "<rect x=\"" + std::to_string(i % 6 * 16) + "\" y=\"" + std::to_string(i / 6 * 16) + "\" width=\"" +
                std::to_string(size) + "\" height=\"" + std::to_string(size) + "\" fill=\"#" + (i % 2 ? "ff0000" : "0000ff") + "\"/>";
    return svgOf(body);
}

// A house: a wall, a roof touching it, a window nested in the wall, a speck too small to tap.
const char* kHouse = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
  <g transform="translate(0 10)">
    <rect x="10" y="40" width="80" height="50" fill="#d9c08a"/>
    <path d="M 5 40 L 50 5 L 95 40 Z" style="fill:#c0392b"/>
    <circle cx="50" cy="65" r="12" fill="#7fb3e6"/>
    <rect x="52" y="66" width="1" height="1" fill="#7fb3e6"/>
    <rect x="20" y="60" width="14" height="30" fill="#db3f30"/>
  </g></svg>)svg";
} // namespace

TEST(SvgImport, RefusesPicturesThatCannotBeALevel) {
    struct RefusedCase {
        const char* what;
        std::string svg;
        const char* message;
    };
    std::string groups;
    for (int i = 0; i < 70; ++i) groups += "<g>";
    const std::string deep = svgOf(groups);
    const RefusedCase cases[] = {
        {"not XML", "<svg><rect", "is not well-formed XML"},
        {"no svg root", "<html><body/></html>", "has no svg element"},
        {"gradients only", svgOf("<defs><linearGradient id=\"g\"/></defs><rect width=\"50\" height=\"50\" fill=\"url(#g)\"/>"),
         "has only gradient or pattern fills (1); a level needs flat colours"},
        {"nothing closed", svgOf("<path d=\"M 0 0 L 50 50 L 90 10\" fill=\"#ff0000\"/>"), "has no closed filled shape (1 open paths)"},
        {"nothing filled", svgOf("<rect width=\"50\" height=\"50\" fill=\"none\"/>"), "has no closed filled shape"},
        {"too many regions", manyRects(30, 12), "has 30 regions big enough to tap; a level takes at most 22"},
        {"everything too small", svgOf("<rect width=\"1\" height=\"1\"/><rect x=\"99\" y=\"99\" width=\"1\" height=\"1\"/>"),
         "has no shape big enough to tap"},
        {"a bad path", svgOf("<path d=\"M 0 0 L x\" fill=\"red\"/>"), "is not a readable SVG picture"},
        {"nested too deep", deep, "elements are nested more than 64 deep"},
    };
    for (const RefusedCase& c : cases) {
        PictureRegions picture;
        std::string error;
        EXPECT_FALSE(picture.build(c.svg, error)) << c.what;
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.what << ": " << error;
    }
}

TEST(SvgImport, ShapesBecomeRegionsInDrawingOrderWithTheirTransformsAndSnappedColours) {
    PictureRegions picture;
    std::string error;
    ASSERT_TRUE(picture.build(kHouse, error)) << error;
    // The speck is dropped; wall, roof, window and door stay, in the order they were drawn.
    ASSERT_EQ(picture.regions().size(), 4u);
    EXPECT_EQ(picture.droppedSmall(), 1);
    // The door's red is too close to the roof's to tell apart: one palette colour for both.
    ASSERT_EQ(picture.palette().size(), 3u);
    const auto& r = picture.regions();
    EXPECT_EQ(r[1].colour, r[3].colour);
    EXPECT_NE(r[0].colour, r[1].colour);
    EXPECT_NE(r[2].colour, r[0].colour);
    // The picture (5..95 across, 15..100 down after the translate) is wider than the box is, so
    // it fills the box's width and is centred down it.
    PictureRegions::Options o;
    double top = 1e9, bottom = -1e9, left = 1e9, right = -1e9;
    for (const auto& region : r)
        for (glm::dvec2 p : region.outline) top = std::min(top, p.y), bottom = std::max(bottom, p.y), left = std::min(left, p.x), right = std::max(right, p.x);
    EXPECT_NEAR(right - left, o.boxMax.x - o.boxMin.x, 0.2);
    EXPECT_NEAR(left, o.boxMin.x, 0.2);
    EXPECT_NEAR(bottom - top, (o.boxMax.x - o.boxMin.x) * 85.0 / 90.0, 0.2);
    EXPECT_NEAR((top + bottom) / 2.0, (o.boxMin.y + o.boxMax.y) / 2.0, 0.2);
    // The round window is flattened finely enough to look round, not to a handful of points.
    EXPECT_GE(r[2].outline.size(), 16u);
}

TEST(SvgImport, TheDesignerIsSeededAndKeepsTheLevelMakersRules) {
    PictureRegions picture;
    std::string error;
    ASSERT_TRUE(picture.build(kHouse, error)) << error;
    for (int taps : {4, 8}) {
        PuzzleDesigner::Target target;
        target.taps = taps;
        target.seed = 7;
        PuzzleDesigner::Design first, again;
        ASSERT_TRUE(PuzzleDesigner::design(picture, "Fixture_House", target, first, error)) << error;
        ASSERT_TRUE(PuzzleDesigner::design(picture, "Fixture_House", target, again, error)) << error;
        EXPECT_EQ(first.source, again.source);
        EXPECT_EQ(static_cast<int>(first.solution.taps.size()), taps);
        // The level maker takes the designed source as it takes a hand-made one: balanced paint,
        // something to do, solvable; and its solver agrees on the length.
        levelmaker::LevelSource source;
        levelmaker::LevelBuilder::Built built;
        pipette::LevelSolver::Result solution;
        first.source["source"] = "test picture";
        ASSERT_TRUE(levelmaker::LevelSource::parse(first.source, "Fixture.json", source, error)) << error;
        ASSERT_TRUE(levelmaker::LevelBuilder().build(source, built, solution, error)) << error;
        EXPECT_EQ(solution.taps.size(), first.solution.taps.size());
    }
}

TEST(SvgImport, ArcsAreFlattenedRoundAndAZeroRadiusArcIsAStraightLine) {
    PictureRegions picture;
    std::string error;
    ASSERT_TRUE(picture.build(svgOf("<path d=\"M 10 50 A 40 40 0 1 1 90 50 A 40 40 0 1 1 10 50 Z\" fill=\"#ff8800\"/>"
                                    "<path d=\"M 40 40 A 0 5 0 0 1 60 40 L 60 60 L 40 60 Z\" fill=\"#0044ff\"/>"),
                              error))
        << error;
    ASSERT_EQ(picture.regions().size(), 2u);
    // The circle spans the box's width: 36 units across, so about pi * 18 * 18 in area.
    const auto& disc = picture.regions()[0].outline;
    double area = 0.0;
    for (size_t i = 0, j = disc.size() - 1; i < disc.size(); j = i++) area += disc[j].x * disc[i].y - disc[i].x * disc[j].y;
    EXPECT_NEAR(std::fabs(area) / 2.0, 3.14159 * 18.0 * 18.0, 20.0);
    EXPECT_GE(disc.size(), 24u);
    EXPECT_EQ(picture.regions()[1].outline.size(), 4u) << "the square keeps its four corners";
}
