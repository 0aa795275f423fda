#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/physics/MeshShape.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderClasses.h"
#include "support/FileText.h"
#include "support/RenderFixture.h"

using namespace plat;
using pipette::test::RenderFixture;
using pipette::test::near;

namespace {
// Builds a shipped level the way its DynamicMesh and PaintFloor components will (meshes from the
// stored vertex lists, each region in its target colour, the region mesh as its collider), with
// the engine's own drawers and shapes, and looks at it from the game's side of the table.
class LevelRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (HasFatalFailure()) return;
        resources().setRoot(PIPETTE_DEFAULT_CONTENT);
        camera = makeCamera({0.0f, 11.0f, 0.0f}, {90.0f, 0.0f, 0.0f}, {0, 0, 0, 1});
    }

    void build(const std::string& level) {
        nlohmann::json tree =
            nlohmann::json::parse(pipette::test::readFile(std::string(PIPETTE_DEFAULT_CONTENT) + "/Levels/" + level + ".json"));
        for (const auto& region : tree["children"]) {
            addPart(region, region, nullptr);
            for (const auto& child : region["children"]) addPart(child, region, &region);
        }
    }

    void addPart(const nlohmann::json& node, const nlohmann::json& region, const nlohmann::json* parent) {
        nlohmann::json dm, pf;
        for (const auto& c : node["components"]) {
            if (c["type"] == "DynamicMesh") dm = c["fields"];
            if (c["type"] == "PaintFloor") pf = c["fields"];
        }
        std::vector<glm::vec3> v;
        for (const auto& p : dm["vertices"]) v.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
        std::vector<uint32_t> idx = dm["indices"].get<std::vector<uint32_t>>();
        auto mesh = std::make_shared<Mesh>(node["name"].get<std::string>());
        mesh->setVertices(v);
        mesh->setIndices(idx);
        mesh->recalculateNormals();
        const nlohmann::json& colour = parent ? dm["color"] : pf["originPaintColor"];
        glm::vec4 c(colour[0], colour[1], colour[2], colour[3]);
        if (c.a == 0.0f) c = {1, 1, 1, 1}; // a region that needs no paint shows the bare surface
        const auto& pos = region["position"];
        glm::vec3 at(pos[0].get<float>(), pos[1].get<float>() + (parent ? 0.0f : 0.0f), pos[2].get<float>());
        MeshDrawer* d = makeMesh(node["name"].get<std::string>(), mesh, material("Unlit", c), at);
        if (!parent) d->object().addComponent<MeshShape>()->setTriangles(v, idx);
    }

    // What a tap at the projection of world point (x, z) hits.
    std::string tapAt(float x, float z) {
        glm::vec3 s = camera->worldToScreenPoint({x, 0.0f, z});
        Ray r = camera->screenPointToRay(glm::vec2(s));
        auto hit = engine->service<Physics>().rayCast(r.origin, r.direction);
        return hit && hit->object ? hit->object->name() : std::string();
    }
    glm::u8vec4 pixelAt(const Image& img, float x, float z) {
        glm::vec3 s = camera->worldToScreenPoint({x, 0.0f, z});
        return img.at(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    Camera* camera = nullptr;
};
TEST_F(LevelRenderTest, TheHouseStandsUprightForTheGameCamera) {
    // Level 10: roof at canvas y 8-21 (red), wall below it, door in the wall, grass at the bottom.
    // Canvas (x, y) is world (x/10 - 2, 2.8 - y/10).
    build("Level10_House");
    Image img = frame();
    EXPECT_TRUE(near(pixelAt(img, 0.0f, 2.8f - 1.6f), {0.9098f, 0.2902f, 0.2902f, 1.0f}, 4)) << "roof near the top";
    EXPECT_TRUE(near(pixelAt(img, -1.0f, 2.8f - 2.2f), {0.85098f, 0.62745f, 0.4f, 1.0f}, 4)) << "wall";
    EXPECT_TRUE(near(pixelAt(img, 0.0f, 2.8f - 3.4f), {0.5451f, 0.35294f, 0.23529f, 1.0f}, 4)) << "door";
    EXPECT_TRUE(near(pixelAt(img, 0.0f, 2.8f - 4.2f), {0.36471f, 0.73333f, 0.38824f, 1.0f}, 4)) << "grass at the bottom";
    EXPECT_TRUE(near(pixelAt(img, -1.5f, 2.8f - 0.5f), {0.62353f, 0.82745f, 0.94902f, 1.0f}, 4)) << "sky";
}

TEST_F(LevelRenderTest, ATapHitsTheRegionOnTop) {
    build("Level10_House");
    frame();
    EXPECT_EQ(tapAt(0.0f, 2.8f - 3.4f), "Region05_Door") << "the door lies over the wall";
    EXPECT_EQ(tapAt(-1.0f, 2.8f - 2.2f), "Region03_Wall");
    EXPECT_EQ(tapAt(-0.7f, 2.8f - 2.65f), "Region06_Window1") << "a window in the wall";
    EXPECT_EQ(tapAt(-1.3f, 2.8f - 2.65f), "Region00_Sky") << "beside the wall";
    EXPECT_EQ(tapAt(0.8f, 2.8f - 1.3f), "Region02_Chimney") << "the chimney pokes out beside the roof";
    EXPECT_EQ(tapAt(-1.0f, 2.8f - 5.05f), "Region08_Well1") << "the palette row";
    EXPECT_EQ(tapAt(0.0f, 2.8f - 5.05f), "") << "between wells is the bare table";
}

} // namespace
