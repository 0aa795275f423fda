/*
 * Writes JSON content and shaders into a temporary root, loads them through the resource system
 * and checks the resulting objects and pixels. SetUp prepares the root, and each test adds its own
 * files before asking for them by path. Templates are parsed from JSON and instantiated into the
 * fixture's engine, which resolves the mesh and material paths in their fields. The tests cover
 * good content, content that cannot be drawn, and fields that are saved back to JSON.
 */
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/content/Template.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/render/RenderClasses.h"
#include "platform/render/Shader.h"
#include "platform/render/SkinnedMeshDrawer.h"
#include "support/RenderFixture.h"
#include "support/TempFolder.h"

using namespace plat;
using pipette::test::RenderFixture;
using pipette::test::near;
namespace fs = std::filesystem;

namespace {

// A content folder of its own with the real shaders.
class ContentTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // checked here before going on.
        if (HasFatalFailure()) return;
        // Templates name component types as text, so the classes are registered before a test
        // instantiates one.
        registerRenderClasses();
        root = folder.path();
        fs::create_directories(root / "Meshes");
        fs::create_directories(root / "Materials");
        // Copying the shaders lets a test add broken ones beside them without touching the real
        // content folder.
        fs::copy(fs::path(PIPETTE_DEFAULT_CONTENT) / "Shaders", root / "Shaders");
        resources().setRoot(root.string());
    }
    void write(const std::string& path, const std::string& text) { folder.write(path, text); }
    pipette::test::TempFolder folder;
    fs::path root;
};

TEST_F(ContentTest, TemplateNamesDrawersMeshesAndMaterialsByPath) {
    // Vertices are a flat run of x, y, z: twelve numbers make four corners, which two triangles
    // join into a 2 x 2 square.
    write("Meshes/Square.mesh.json",
          R"({"vertices": [-1,-1,0, -1,1,0, 1,1,0, 1,-1,0], "indices": [0,1,2, 0,2,3]})");
    write("Materials/Red.mat.json", R"({"shader": "Unlit", "color": [1, 0, 0], "texture": ""})");
    write("Materials/Shiny.mat.json",
          R"({"shader": "Lit", "floats": {"_Reflectivity": 0.5}, "vectors": {"_Center": [1, 2, 3, 4]},
              "blend": "alpha", "cull": "back", "queue": 2500})");
    auto tpl =
        Template::fromJson(nlohmann::json::parse(R"({"name": "Root", "position": [0, 0, 0], "components": [],
        "children": [
          {"name": "Camera", "position": [0, 0, -3], "components": [{"type": "Camera", "fields": {"clearColor": [0, 0, 1, 1]}}]},
          {"name": "Square", "components": [{"type": "MeshHolder", "fields": {"mesh": "Meshes/Square"}},
                                            {"type": "MeshDrawer", "fields": {"material": "Materials/Red"}}]}]})"),
                           "test");
    ASSERT_NE(tpl, nullptr);
    // Capturing starts before instantiate, so lines logged while the paths are resolved are
    // counted.
    LogCapture log;
    // This local hides the fixture's path of the same name for the rest of the test.
    SceneObject* root = tpl->instantiate(*engine);
    EXPECT_EQ(log.count("resource not found"), 0) << "an empty texture path names no texture";
    auto* drawer = root->transform().find("Square")->object().getComponent<MeshDrawer>();
    ASSERT_NE(drawer, nullptr);
    // The template gives the drawer no mesh; it comes from the MeshHolder on the same object.
    ASSERT_NE(drawer->mesh(), nullptr);
    EXPECT_EQ(drawer->material.path, "Materials/Red");
    Image img = frame();
    // The square covers the middle of the view, while the corner keeps the blue clear colour from
    // the template's camera.
    EXPECT_TRUE(near(img.at(kWidth / 2, kHeight / 2), {1, 0, 0, 1}));
    EXPECT_TRUE(near(img.at(1, 1), {0, 0, 1, 1}));

    // The same path is the same shared material; its file's settings arrive.
    EXPECT_EQ(resources().load<Material>("Materials/Red").get(), drawer->sharedMaterial());
    auto shiny = resources().load<Material>("Materials/Shiny");
    ASSERT_NE(shiny, nullptr);
    EXPECT_FLOAT_EQ(shiny->getFloat("_Reflectivity"), 0.5f);
    EXPECT_EQ(shiny->getVector("_Center"), glm::vec4(1, 2, 3, 4));
    EXPECT_EQ(shiny->blend(), BlendMode::Alpha);
    EXPECT_EQ(shiny->cull(), CullMode::Back);
    EXPECT_EQ(shiny->queue(), 2500);
    // The file says nothing about depth writing; this alpha-blended material comes out with it
    // off.
    EXPECT_FALSE(shiny->depthWrite());
}

TEST_F(ContentTest, MissingOrBrokenContentDrawsNothingAndSaysWhy) {
    LogCapture log;
    // Two different failures: Ghost names a shader that has no files, while Broken has a good
    // vertex stage and a fragment stage that cannot compile.
    write("Materials/Ghost.mat.json", R"({"shader": "NoSuchShader"})");
    write("Shaders/Broken.vert", "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }");
    write("Shaders/Broken.frag", "#version 300 es\nthis is not glsl");
    write("Materials/Broken.mat.json", R"({"shader": "Broken"})");
    makeCamera({0, 0, -3});
    makeMesh("Ghost", Mesh::quad(), resources().load<Material>("Materials/Ghost"), {0, 0, 0});
    makeMesh("Broken", Mesh::quad(), resources().load<Material>("Materials/Broken"), {0, 0, 0});
    Image img = frame();
    // A second frame gives the compile error a chance to be logged again, which the count below
    // would show.
    frame();
    EXPECT_TRUE(near(img.at(kWidth / 2, kHeight / 2), {0, 0, 0, 1})) << "both quads are skipped";
    EXPECT_TRUE(log.contains(LogLevel::Error, "no shader NoSuchShader"));
    EXPECT_EQ(log.count("shader Shaders/Broken.frag does not compile"), 1) << "logged once, not every frame";
    EXPECT_EQ(renderer().frameStats().drawCalls, 0);
}

TEST_F(ContentTest, SkinnedDrawerAndParticleEmitterFieldsLoad) {
    write("Meshes/Blob.mesh.json", R"({"vertices": [0,0,0, 0,1,0, 1,1,0], "indices": [0,1,2],
        "blendShapes": [{"name": "Empty", "vertices": [0,0,0, 0,-1,0, -1,-1,0]}]})");
    auto tpl = Template::fromJson(nlohmann::json::parse(R"({"name": "Fx", "components": [
        {"type": "SkinnedMeshDrawer", "fields": {"mesh": "Meshes/Blob", "blendShapeWeights": [100]}},
        {"type": "ParticleEmitter", "fields": {"lifetime": [1, 2], "startSize": 0.5, "bursts": [{"time": 0.5, "count": 7}],
          "shape": 2, "shapeMesh": "Meshes/Blob", "colorOverLifetimeEnabled": true,
          "colorOverLifetime": {"colorKeys": [{"color": [1, 0, 0, 1], "time": 0}, {"color": [0, 0, 1, 1], "time": 1}],
                                "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]}}}]})"),
                                  "fx");
    SceneObject* fx = tpl->instantiate(*engine);
    auto* skin = fx->getComponent<SkinnedMeshDrawer>();
    EXPECT_FLOAT_EQ(skin->getBlendShapeWeight(0), 100.0f);
    // Blend shape vertices are offsets, so at weight 100 corner (1, 1, 0) plus (-1, -1, 0) ends at
    // the origin.
    EXPECT_EQ(skin->morphedVertices()[2], glm::vec3(0, 0, 0));
    auto* em = fx->getComponent<ParticleEmitter>();
    // A range may be written as a pair of minimum and maximum, as here, or as a single number, as
    // for startSize.
    EXPECT_FLOAT_EQ(em->lifetime.min, 1.0f);
    EXPECT_FLOAT_EQ(em->lifetime.max, 2.0f);
    EXPECT_FLOAT_EQ(em->startSize.max, 0.5f);
    ASSERT_EQ(em->bursts.size(), 1u);
    EXPECT_EQ(em->bursts[0].count, 7);
    EXPECT_EQ(em->shape, EmitterShape::Mesh);
    EXPECT_NE(em->shapeMesh.get(), nullptr);
    // Halfway between the keys, red turns half blue and alpha falls from 1 to 0.5.
    EXPECT_EQ(em->colorOverLifetime.evaluate(0.5f), glm::vec4(0.5f, 0, 0.5f, 0.5f));
    // Fields round-trip through a state dump.
    nlohmann::json saved = saveTree(*fx);
    // Index 1 is the emitter, the second component in the template. The mesh is saved as the path
    // it was loaded from, not as its data.
    EXPECT_EQ(saved["components"][1]["fields"]["shapeMesh"], "Meshes/Blob");
    EXPECT_EQ(saved["components"][1]["fields"]["lifetime"], nlohmann::json::array({1.0, 2.0}));
}

} // namespace
