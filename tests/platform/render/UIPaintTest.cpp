/*
 * Paints UI elements through the whole engine and judges them by the pixels that come out. The
 * base fixture sets up a black camera and one canvas, and its helpers create elements and turn UI
 * points into pixels. Tests then cover fills, draw order, text and batching, and a derived fixture
 * moves the content root to a temporary folder to test sprites. Most checks read one pixel inside
 * and one outside a shape; text is measured by the box around its coloured pixels, because exact
 * glyph shapes depend on the font.
 */
#include <filesystem>

#include "platform/base/Log.h"
#include "platform/render/UIPainter.h"
#include "platform/widgets/FontMetrics.h"
#include "platform/widgets/UICanvas.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIRect.h"
#include "platform/widgets/UIText.h"
#include "support/RenderFixture.h"
#include "support/TempFolder.h"

using namespace plat;
using pipette::test::RenderFixture;
using pipette::test::near;
namespace fs = std::filesystem;

namespace {

// The 90 x 160 surface shows the 720 x 1280 reference layout at 1/8: 8 UI units per pixel.
class UIPaintTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so without this check
        // the lines below would go on to use an engine that may not exist.
        if (HasFatalFailure()) return;
        makeCamera({0, 0, -1}, glm::vec3(0), {0, 0, 0, 1});
        canvas = engine->createObject("Canvas");
        canvas->addComponent<UICanvas>();
    }
    // Without a parent the element hangs directly under the canvas. The position is relative to
    // the parent, from centre to centre.
    UIRect* element(const std::string& name, glm::vec2 size, glm::vec2 at = glm::vec2(0),
                    SceneObject* parent = nullptr) {
        SceneObject* o = engine->createObject(name, &(parent ? parent : canvas)->transform());
        auto* r = o->addComponent<UIRect>();
        r->setSizeDelta(size);
        r->setAnchoredPosition(at);
        return r;
    }
    UIImage* image(const std::string& name, glm::vec2 size, glm::vec4 color, glm::vec2 at = glm::vec2(0),
                   SceneObject* parent = nullptr) {
        auto* img = element(name, size, at, parent)->object().addComponent<UIImage>();
        img->setColor(color);
        return img;
    }
    // The screen pixel at UI point p (units from the screen centre).
    glm::u8vec4 at(const Image& img, glm::vec2 p) {
        // The centre is pixel (45, 80) and 8 units make a pixel, so the point (200, 0) reads pixel
        // (70, 80). Positive y is up in both systems, so no flip is needed.
        glm::vec2 s = glm::vec2(kWidth, kHeight) * 0.5f + p / 8.0f;
        return img.at(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    SceneObject* canvas = nullptr;
};

struct FillCase {
    const char* name;
    UIFillMethod method;
    // Its meaning depends on the method. In the cases below 0 and 1 are left and right for
    // Horizontal, bottom and top for Vertical, while Radial uses 0 for bottom and 2 for top.
    int origin;
    bool clockwise;
    glm::vec2 filled; // a point that shows the image at fill 0.5 (UI units from its centre)
    glm::vec2 empty;  // a point that does not
};

class UIFillTest : public UIPaintTest, public ::testing::WithParamInterface<FillCase> {};

// The two sample points show which half is filled, and the pixel count shows how much.
TEST_P(UIFillTest, HalfFillCoversHalfTheRectangle) {
    UIImage* img = image("Bar", {400, 400}, {1, 0.5f, 0, 1});
    img->setFillMethod(GetParam().method);
    img->setFillOrigin(GetParam().origin);
    img->setFillClockwise(GetParam().clockwise);
    img->setFillAmount(0.5f);
    Image shot = frame();
    EXPECT_TRUE(near(at(shot, GetParam().filled), {1, 0.5f, 0, 1}));
    EXPECT_TRUE(near(at(shot, GetParam().empty), {0, 0, 0, 1}));
    // Exactly half of the rectangle's pixels are coloured (50 x 50 pixels on screen).
    int inked = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            inked += shot.at(x, y).r > 128 ? 1 : 0;
    // Half of 2500 pixels is 1250. The slack of 50 is one row or column of the square, for pixels
    // that the dividing line cuts through.
    EXPECT_NEAR(inked, 50 * 50 / 2, 50);
}

// A half turn clockwise from the bottom passes through the left side, so the left point is filled;
// turning the other way, or starting at the top, fills the right one.
INSTANTIATE_TEST_SUITE_P(
    Methods, UIFillTest,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", UIFillMethod::Horizontal, 0, true, {-100, 0}, {100, 0}},
        FillCase{"HorizontalFromRight", UIFillMethod::Horizontal, 1, true, {100, 0}, {-100, 0}},
        FillCase{"VerticalFromBottom", UIFillMethod::Vertical, 0, true, {0, -100}, {0, 100}},
        FillCase{"VerticalFromTop", UIFillMethod::Vertical, 1, true, {0, 100}, {0, -100}},
        FillCase{"RadialFromBottomClockwise", UIFillMethod::Radial, 0, true, {-100, 0}, {100, 0}},
        FillCase{"RadialFromBottomAnticlockwise", UIFillMethod::Radial, 0, false, {100, 0}, {-100, 0}},
        FillCase{"RadialFromTopClockwise", UIFillMethod::Radial, 2, true, {100, 0}, {-100, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIPaintTest, ImagesDrawInHierarchyOrderWithRoundedCornersAndTint) {
    UIImage* back = image("Back", {480, 480}, {0, 0, 1, 1});
    // The square reaches 240 units from its centre, so the corner arc is centred on (120, 120).
    // The point (232, 232) lies about 158 units from there, beyond the radius of 120, while (224,
    // 0) is within the straight edge.
    back->setCornerRadius(120);
    image("Front", {160, 160}, {1, 1, 1, 0.5f}, {0, 0}, &back->object());
    Image shot = frame();
    EXPECT_TRUE(near(at(shot, {0, 0}), {0.5f, 0.5f, 1, 1}, 3)) << "the child blends over its parent";
    EXPECT_TRUE(near(at(shot, {200, 0}), {0, 0, 1, 1}));
    EXPECT_TRUE(near(at(shot, {232, 232}), {0, 0, 0, 1})) << "the rounded corner is cut";
    EXPECT_TRUE(near(at(shot, {224, 0}), {0, 0, 1, 1})) << "the straight edge is not";

    // A canvas with a higher sorting order paints over the first whatever the creation order.
    SceneObject* top = engine->createObject("Top");
    top->addComponent<UICanvas>()->setSortingOrder(5);
    image("Cover", {160, 160}, {0, 1, 0, 1}, {200, 0}, top);
    // The first canvas now outranks the later one. Back reaches x 240 and Cover spans 120 to 280,
    // so both lie over the sampled point (200, 0) and the order decides its colour.
    canvas->getComponent<UICanvas>()->setSortingOrder(10);
    shot = frame();
    EXPECT_TRUE(near(at(shot, {200, 0}), {0, 0, 1, 1})) << "order 10 is above order 5";
    // Front is a child of Back and goes with it. The centre turns black because Cover does not
    // reach that far.
    back->object().setActive(false);
    shot = frame();
    EXPECT_TRUE(near(at(shot, {200, 0}), {0, 1, 0, 1}));
    EXPECT_TRUE(near(at(shot, {0, 0}), {0, 0, 0, 1})) << "inactive elements and their children are not drawn";
}

// Where the ink of a colour lies, in UI units from the screen centre.
struct Ink {
    int count = 0;
    // The bounds start inverted so that the first pixel found sets both. With a count of zero they
    // stay inverted and mean nothing, so check the count first.
    glm::vec2 lo{1e9f}, hi{-1e9f};
};
// The channel is 0 for red, 1 for green and 2 for blue. The threshold of 100 out of 255 keeps
// fairly strong edge pixels and drops faint ones.
Ink inkOf(const Image& img, int channel) {
    Ink ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.at(x, y)[channel] > 100) {
                ++ink.count;
                // Adding 0.5 measures from the pixel's middle: column 5 of 90 becomes (5.5 - 45) x
                // 8 = -316 units.
                glm::vec2 p = (glm::vec2(x, y) + 0.5f - glm::vec2(img.width(), img.height()) * 0.5f) * 8.0f;
                ink.lo = glm::min(ink.lo, p);
                ink.hi = glm::max(ink.hi, p);
            }
    return ink;
}

TEST_F(UIPaintTest, TextLabelIsDrawnAlignedInItsRectangle) {
    auto* text = element("Label", {640, 300})->object().addComponent<UIText>();
    text->setText("Hello");
    text->setFontSize(120);
    text->setColor({0, 1, 0, 1});
    ASSERT_NE(text->fontMetrics(), nullptr) << "the default font is in content/Fonts";
    float width = text->preferredWidth();

    Ink centred = inkOf(frame(), 1);
    EXPECT_GT(centred.count, 40) << "the glyphs put green on screen";
    // The tolerances are in UI units, so 24 is three pixels; glyphs have space at their sides and
    // edges fall between pixels.
    EXPECT_NEAR((centred.lo.x + centred.hi.x) * 0.5f, 0.0f, 24.0f);
    EXPECT_NEAR(centred.hi.x - centred.lo.x, width, 40.0f);
    EXPECT_LT(centred.hi.y - centred.lo.y, 130.0f) << "one line of 120-unit text";

    // The rectangle runs from -320 to 320 across and from -150 to 150 up, so the ink must begin
    // near -320 and stay below 150, give or take one pixel.
    text->setAlignment(UITextAlignment::UpperLeft);
    Ink left = inkOf(frame(), 1);
    EXPECT_NEAR(left.lo.x, -320.0f, 24.0f);
    EXPECT_GT(left.hi.y, 100.0f);
    EXPECT_LE(left.hi.y, 150.0f + 8.0f);

    text->setAlignment(UITextAlignment::LowerRight);
    // Mirrors the case above: the ink ends near the right edge at 320 and reaches down towards the
    // bottom at -150.
    Ink right = inkOf(frame(), 1);
    EXPECT_NEAR(right.hi.x, 320.0f, 24.0f);
    EXPECT_LT(right.lo.y, -100.0f);
}

TEST_F(UIPaintTest, MarkupColoursRunsAndLinesStack) {
    auto* text = element("Label", {700, 600})->object().addComponent<UIText>();
    // The tag colours its own run red; the second line lies outside it and falls back to the
    // label's blue.
    text->setText("<color=#ff0000>AA</color>\nBB");
    text->setFontSize(150);
    text->setColor({0, 0, 1, 1});
    Image shot = frame();
    Ink red = inkOf(shot, 0), blue = inkOf(shot, 2);
    ASSERT_GT(red.count, 20);
    ASSERT_GT(blue.count, 20);
    // UI y grows upwards, so the lowest red pixel must still be above the highest blue one.
    EXPECT_GT(red.lo.y, blue.hi.y) << "the second line is below the first";
    EXPECT_LT(renderer().frameStats().drawCalls, 4) << "glyphs of both colours share the atlas batch";
}

// A label that grows every frame needs new glyphs every frame and soon fills the atlas; the
// label drawn before it keeps all of its ink through every repack and growth.
TEST_F(UIPaintTest, TextOnScreenSurvivesAFullGlyphAtlas) {
    auto* keep = element("Keep", {700, 300}, {0, -300})->object().addComponent<UIText>();
    keep->setText("Keep");
    keep->setFontSize(150);
    keep->setColor({0, 1, 0, 1});
    // This rectangle spans 2500 to 5500 units up, far above the screen's top edge at 640. Its
    // glyphs load the atlas while its red ink stays out of the green count.
    auto* growing = element("Growing", {9000, 3000}, {0, 4000})->object().addComponent<UIText>();
    growing->setText("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    growing->setColor({1, 0, 0, 1});
    GlyphAtlas& atlas = engine->service<UIPainter>().glyphs();

    // Negative until the first frame has set the count that later frames are compared with.
    int inked = -1;
    for (int i = 0; i < 8; ++i) {
        // Every pass asks for a new size, from 2400 up to 2680 units, so glyphs stored for the
        // previous size cannot be used again.
        growing->setFontSize(2400.0f + 40.0f * static_cast<float>(i)); // about 300 pixels per glyph
        int count = inkOf(frame(), 1).count;
        if (inked < 0) inked = count;
        EXPECT_GT(count, 40);
        // Exact equality, because the kept label does not change: a single lost or shifted glyph
        // after a repack would alter the count.
        EXPECT_EQ(count, inked) << "frame " << i << " after " << atlas.repacks() << " repacks";
    }
    // Without this the test could pass on an atlas that never filled up and so never had to move a
    // glyph.
    EXPECT_GE(atlas.repacks(), 2);
    EXPECT_GT(atlas.size().x, GlyphAtlas::kStartSize) << "one frame of glyphs larger than the first size";
}

TEST_F(UIPaintTest, ManyElementsShareOneDrawCall) {
    // Thirty tiles a row in ten rows: tile 31 lands at x = 1 x 20 - 300 = -280 and y = 20. The
    // names differ but size and colour do not.
    for (int i = 0; i < 300; ++i)
        image("Tile" + std::to_string(i), {20, 20}, {1, 1, 1, 1},
              {float(i % 30) * 20 - 300, float(i / 30) * 20});
    frame();
    EXPECT_EQ(renderer().frameStats().drawCalls, 1);
}

// Gives a test its own content folder, so that it can write sprites there and name some that do
// not exist.
class UISpriteTest : public UIPaintTest {
protected:
    void SetUp() override {
        UIPaintTest::SetUp();
        if (HasFatalFailure()) return;
        root = folder.path();
        fs::create_directories(root / "Icons");
        // Shaders are looked up under the content root as well, so they have to be in the new
        // folder before the root moves, or nothing could be drawn.
        fs::copy(fs::path(PIPETTE_DEFAULT_CONTENT) / "Shaders", root / "Shaders");
        resources().setRoot(root.string());
    }
    pipette::test::TempFolder folder;
    fs::path root;
};

TEST_F(UISpriteTest, SpritesAreTintedAndMissingOnesAreLoggedOnce) {
    // The two left columns become red and the two right ones stay white. Stretched over 400 units,
    // each half is 200 wide, and the samples at -150 and 150 fall well inside them.
    Image pic(4, 4, glm::u8vec4(255, 255, 255, 255));
    for (int y = 0; y < 4; ++y)
        pic.set(0, y, {255, 0, 0, 255}), pic.set(1, y, {255, 0, 0, 255});
    ASSERT_TRUE(pic.writePng((root / "Icons" / "Half.png").string()));
    UIImage* img = image("Icon", {400, 400}, {1, 1, 1, 1});
    img->setSprite("Icons/Half");
    Image shot = frame();
    EXPECT_TRUE(near(at(shot, {-150, 0}), {1, 0, 0, 1}));
    EXPECT_TRUE(near(at(shot, {150, 0}), {1, 1, 1, 1}));
    // The tint multiplies: white times (0, 1, 1) gives cyan.
    img->setColor({0, 1, 1, 1});
    shot = frame();
    EXPECT_TRUE(near(at(shot, {150, 0}), {0, 1, 1, 1})) << "the colour tints the sprite";

    // The capture starts before the missing name is set, and two frames are drawn, so a message
    // repeated on each frame would count as 2.
    LogCapture log;
    img->setSprite("Icons/Missing");
    frame();
    frame();
    EXPECT_EQ(log.count("Icons/Missing"), 1);
}

TEST_F(UISpriteTest, ImageShowsARenderTextureLive) {
    folder.write("Icons/Goal.rt.json", R"({"width": 16, "height": 16})");
    Camera* capture = makeCamera({0, 0, -2}, glm::vec3(0), {1, 0, 1, 1});
    // The camera and the image below both find the texture by its content name. The magenta can
    // reach the screen only if both loads give the same texture object.
    capture->setTargetTexture(resources().load<RenderTexture>("Icons/Goal"));
    capture->setEnabled(false);
    // Rendered once by hand, since the camera is disabled; it fills the texture before the image
    // is painted.
    capture->render();
    UIImage* img = image("Goal", {300, 300}, {1, 1, 1, 1});
    img->setSprite("Icons/Goal");
    EXPECT_TRUE(near(at(frame(), {0, 0}), {1, 0, 1, 1}));
}

} // namespace
