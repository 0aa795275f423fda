/*
 * Checks how per-renderer property blocks combine with a material that several renderers share.
 * Two tests draw frames and read the pixel at each renderer's projected position: a block's value
 * must win for its own renderer, the material's value must show elsewhere, and the shared material
 * must stay unchanged. The last test covers the other way to vary one renderer, a private copy of
 * the material, without drawing.
 */
#include "platform/render/Shader.h"
#include "support/RenderFixture.h"

using namespace plat;
using pipette::test::RenderFixture;
using pipette::test::near;

namespace {

class PropertyBlockTest : public RenderFixture {};

TEST_F(PropertyBlockTest, RenderersSharingAMaterialAreRecolouredWithoutTouchingIt) {
    makeCamera({0, 0, -4});
    auto shared = material("Unlit", {1, 1, 1, 1});
    MeshDrawer* left = makeMesh("Left", Mesh::quad(), shared, {-0.6f, 0, 0});
    MeshDrawer* middle = makeMesh("Middle", Mesh::quad(), shared, {0, 0.9f, 0});
    MeshDrawer* right = makeMesh("Right", Mesh::quad(), shared, {0.6f, 0, 0});
    PropertyBlock block;
    // A renderer that was never given a block hands back an empty one.
    left->getPropertyBlock(block);
    EXPECT_TRUE(block.empty());
    block.setColor("_Color", {1, 0, 0, 1});
    left->setPropertyBlock(block);
    // The left renderer must stay red after this change, so setting a block has to take over its
    // values and not keep a reference to the caller's object.
    block.setColor("_Color", {0, 1, 0, 1}); // the same block, reused and set again
    right->setPropertyBlock(block);

    Image img = frame();
    glm::vec3 l = left->transform().position(), r = right->transform().position(),
              m = middle->transform().position();
    Camera* cam = Camera::main();
    // Captures img by reference, so after the second frame is assigned to img the same lambda
    // reads the new picture.
    auto px = [&](glm::vec3 w) {
        glm::vec3 s = cam->worldToScreenPoint(w);
        return img.at(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    EXPECT_TRUE(near(px(l), {1, 0, 0, 1}));
    EXPECT_TRUE(near(px(r), {0, 1, 0, 1}));
    EXPECT_TRUE(near(px(m), {1, 1, 1, 1})) << "a renderer without a block shows the material's own colour";
    EXPECT_EQ(left->sharedMaterial(), shared.get());
    EXPECT_EQ(right->sharedMaterial(), shared.get());
    EXPECT_EQ(shared->color(), glm::vec4(1, 1, 1, 1));

    left->clearPropertyBlock();
    img = frame();
    EXPECT_TRUE(near(px(l), {1, 1, 1, 1})) << "clearing the block shows the material again";
}

// Covers names the engine's own shaders need not know, and the order in which a uniform finds its
// value: block first, then material, then zero.
TEST_F(PropertyBlockTest, BlockValuesReachAnyUniformByNameAndUnsetOnesReadZero) {
    // A shader of our own that shows "_Radius" in red and "_Center".y in green.
    auto shader = std::make_shared<Shader>(
        "Probe",
        "#version 300 es\nin vec3 a_position;uniform mat4 u_model,u_viewProj;"
        "void main(){gl_Position=u_viewProj*u_model*vec4(a_position,1.0);}",
        "#version 300 es\nprecision highp float;uniform float _Radius;uniform vec4 _Center;"
        "out vec4 o;void main(){o=vec4(_Radius,_Center.y,0.0,1.0);}");
    auto mat = std::make_shared<Material>(shader);
    // The material sets no "_Center" at all. Renderer B therefore has nothing to supply it, and
    // must not inherit the 0.5 that A's block sets in the same frame.
    mat->setFloat("_Radius", 0.25f);
    makeCamera({0, 0, -2});
    MeshDrawer* a = makeMesh("A", Mesh::quad(), mat, {-0.5f, 0, 0});
    makeMesh("B", Mesh::quad(), mat, {0.5f, 0, 0});
    PropertyBlock block;
    block.setFloat("_Radius", 0.75f);
    block.setVector("_Center", {0, 0.5f, 0, 0});
    a->setPropertyBlock(block);

    Image img = frame();
    Camera* cam = Camera::main();
    glm::vec3 sa = cam->worldToScreenPoint({-0.5f, 0, 0}), sb = cam->worldToScreenPoint({0.5f, 0, 0});
    // A's block replaces the material's 0.25 with 0.75 and adds the centre's y of 0.5.
    EXPECT_TRUE(near(img.at(int(sa.x), int(sa.y)), {0.75f, 0.5f, 0, 1}));
    EXPECT_TRUE(near(img.at(int(sb.x), int(sb.y)), {0.25f, 0, 0, 1}))
        << "B gets the material's radius and no centre";
}

TEST_F(PropertyBlockTest, OwnMaterialIsACopyMadeOnce) {
    auto shared = material("Unlit", {0, 0, 1, 1});
    MeshDrawer* a = makeMesh("A", Mesh::quad(), shared, {0, 0, 0});
    MeshDrawer* b = makeMesh("B", Mesh::quad(), shared, {0, 0, 0});
    Material* own = a->ownMaterial();
    EXPECT_NE(own, shared.get());
    // A second call must return the same copy; a new one each time would lose the colours set on
    // the earlier one.
    EXPECT_EQ(a->ownMaterial(), own);
    own->setColor({1, 1, 0, 1});
    EXPECT_EQ(shared->color(), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(b->sharedMaterial(), shared.get());
    // The copy is of the material's values; the shader is still shared.
    EXPECT_EQ(own->shader(), shared->shader());
}

} // namespace
