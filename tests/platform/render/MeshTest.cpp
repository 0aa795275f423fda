/*
 * Checks mesh geometry on the CPU, with no display or engine. The first tests pin the winding rule
 * that normals follow, the built-in cube and a well-formed JSON mesh. A table of damaged JSON then
 * goes through the same loader, which must log an error each time and either drop the bad part or
 * return null.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/render/Mesh.h"

using namespace plat;

namespace {

TEST(MeshTest, ClockwiseTrianglesFaceTheViewer) {
    // Seen from -z (a camera looking along +z): bottom-left, top-left, top-right is clockwise.
    Mesh m;
    // The edges from the first corner are (0,1,0) and (1,1,0), and their cross product in that
    // order is (0,0,-1), towards the viewer. Reversed winding would flip the sign.
    m.setVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    m.setIndices({0, 1, 2});
    m.recalculateNormals();
    for (const glm::vec3& n : m.normals())
        EXPECT_EQ(n, glm::vec3(0, 0, -1));
    // Lying on the table seen from above: clockwise from above faces up.
    m.setVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}});
    // The indices set above still apply, since only the vertices were replaced.
    m.recalculateNormals();
    EXPECT_EQ(m.normals()[0], glm::vec3(0, 1, 0));
}

TEST(MeshTest, CubeFacesPointOutwardsAndBoundsAreUnit) {
    auto cube = Mesh::cube();
    // Six faces with four corners each: corners are not shared between faces, so each face can
    // keep its own flat normal. Two triangles a face make 12.
    EXPECT_EQ(cube->vertexCount(), 24);
    EXPECT_EQ(cube->triangleCount(), 12);
    // The cube is centred on the origin, so a corner's position also points outwards and a
    // positive dot product means the normal does too.
    for (int i = 0; i < cube->vertexCount(); ++i)
        EXPECT_GT(glm::dot(cube->normals()[i], cube->vertices()[i]), 0.0f) << "vertex " << i;
    EXPECT_EQ(cube->bounds().center, glm::vec3(0));
    EXPECT_EQ(cube->bounds().extents, glm::vec3(0.5f));
    for (const glm::vec4& t : cube->tangents())
        EXPECT_NEAR(glm::length(glm::vec3(t)), 1.0f, 1e-5f);
}

TEST(MeshTest, LoadsContentAndRecalculatesMissingNormals) {
    auto j = nlohmann::json::parse(R"({"vertices": [0,0,0, 0,0,2, 4,0,2, 4,0,0], "uvs": [0,0, 0,1, 1,1, 1,0],
        "indices": [0,1,2, 0,2,3],
        "blendShapes": [{"name": "Lift", "vertices": [0,1,0, 0,1,0, 0,1,0, 0,1,0]}]})");
    auto m = Mesh::fromJson(j, "Floor");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->triangleCount(), 2);
    // Corner 3 belongs to the second triangle alone, so this also proves that normals are worked
    // out past the first one.
    EXPECT_EQ(m->normals()[3], glm::vec3(0, 1, 0));
    EXPECT_EQ(m->bounds().center, glm::vec3(2, 0, 1));
    EXPECT_EQ(m->bounds().extents, glm::vec3(2, 0, 1));
    EXPECT_EQ(m->blendShapeIndex("Lift"), 0);
    // An unknown shape name gives -1, not an error.
    EXPECT_EQ(m->blendShapeIndex("Drop"), -1);
}

struct BadMesh {
    const char* name;
    const char* json;
    bool loads;         // a fallback mesh is still made
    int triangles;      // when it loads
    const char* logged; // part of the error line
};

class BadMeshTest : public ::testing::TestWithParam<BadMesh> {};

TEST_P(BadMeshTest, BadDataIsLoggedNeverThrown) {
    LogCapture log;
    auto m = Mesh::fromJson(nlohmann::json::parse(GetParam().json), "Bad");
    // Damage to the vertices themselves yields null, while a bad index or a shape of the wrong
    // size costs just that part and the remaining triangle still loads.
    EXPECT_EQ(m != nullptr, GetParam().loads);
    if (m) {
        EXPECT_EQ(m->triangleCount(), GetParam().triangles);
    }
    EXPECT_TRUE(log.contains(LogLevel::Error, GetParam().logged));
}

// In IndexPastTheEnd there are three vertices, so index 7 condemns the second triangle and the
// first survives. In PartialTriangle the fourth index starts a triangle that never ends and is
// left out.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMeshTest,
    ::testing::Values(
        BadMesh{"NoVertices", R"({"indices": [0,1,2]})", false, 0, "no \"vertices\""},
        BadMesh{"RaggedVertices", R"({"vertices": [0,0,0, 1,1], "indices": []})", false, 0, "3-number"},
        BadMesh{"IndexPastTheEnd", R"({"vertices": [0,0,0, 0,1,0, 1,1,0], "indices": [0,1,2, 0,1,7]})", true,
                1, "dropped 1 triangles"},
        BadMesh{"PartialTriangle", R"({"vertices": [0,0,0, 0,1,0, 1,1,0], "indices": [0,1,2, 0]})", true, 1,
                "not whole triangles"},
        BadMesh{"ShapeOfWrongSize",
                R"({"vertices": [0,0,0, 0,1,0, 1,1,0], "indices": [0,1,2],
                                  "blendShapes": [{"name": "x", "vertices": [0,0,0]}]})",
                              true, 1, "blend shape x"},
                      BadMesh{"ShapeNotAnObject", R"({"vertices": [0,0,0, 0,1,0, 1,1,0], "blendShapes": [7]})", false, 0,
                              "a blend shape is not an object"},
                      BadMesh{"ShapeNameNotAString",
                              R"({"vertices": [0,0,0, 0,1,0, 1,1,0], "indices": [0,1,2], "blendShapes": [{"name": 5}]})",
                              true, 1, "\"name\" is not a string"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
