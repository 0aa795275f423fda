#include <gtest/gtest.h>

#include "platform/widgets/UICanvases.h"
#include "platform/widgets/UIClipRect.h"
#include "platform/widgets/UIRect.h"
#include "support/UiFixture.h"

namespace pipette::test {
namespace {

// A 300 x 200 window in the middle of the 720 x 1280 screen (pixels 210..510, 540..740) holding a
// page that slides sideways, with a 200 x 100 button on it, and a second button behind the
// window. One pixel per UI unit.
struct ClipWindowTest : UiFixture {
    PointerLog* behind = nullptr;
    PointerLog* onPage = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        const nlohmann::json log = {{"type", "PointerLog"}}, image = {{"type", "UIImage"}};
        build({{"name", "Canvas"},
               {"components", {{{"type", "UICanvas"}}}},
               {"children",
                {element("Behind", {0, 0}, {720, 1280}, {image, log}),
                 element("Window", {0, 0}, {300, 200}, {{{"type", "UIClipRect"}}},
                         {element("Page", {0, 0}, {300, 200}, {},
                                  {element("Button", {0, 0}, {200, 100}, {image, log},
                                           {element("Inner", {0, 0}, {80, 80}, {{{"type", "UIClipRect"}}},
                                                    {element("Dot", {0, 0}, {200, 200}, {image})})})})})}}});
        behind = get<PointerLog>("Canvas/Behind");
        onPage = get<PointerLog>("Canvas/Window/Page/Button");
        ASSERT_TRUE(behind && onPage);
    }
    void slidePage(float x) { get<plat::UIRect>("Canvas/Window/Page")->setAnchoredPosition({x, 0}); }
    const plat::UILayoutEntry* entry(const std::string& name) {
        entries = engine->service<plat::UICanvases>().layout();
        for (const auto& e : entries)
            if (e.object->name() == name) return &e;
        return nullptr;
    }
    std::vector<plat::UILayoutEntry> entries;
};

TEST_F(ClipWindowTest, TheLayoutHandsEachDescendantTheOverlapOfTheClipsAboveIt) {
    const plat::UILayoutEntry* window = entry("Window");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->clipped) << "a clip does not cut its own object";
    const plat::UILayoutEntry* button = entry("Button");
    ASSERT_TRUE(button && button->clipped);
    EXPECT_EQ(button->clip.min, glm::vec2(210, 540));
    EXPECT_EQ(button->clip.max, glm::vec2(510, 740));

    // The button's inner clip spans 320..400 across plus the slide. Slid 150 it pokes out of the
    // window (470..550): what lies under it shows only on 470..510; slid 40 it is all inside;
    // slid 400 it is beyond the window and nothing is left.
    struct Slide {
        float x;
        float lo, hi;
    };
    for (const Slide& s : {Slide{150, 470, 510}, Slide{40, 360, 440}, Slide{400, 720, 720}}) {
        SCOPED_TRACE(s.x);
        slidePage(s.x);
        const plat::UILayoutEntry* dot = entry("Dot");
        ASSERT_TRUE(dot && dot->clipped);
        EXPECT_FLOAT_EQ(dot->clip.min.x, s.lo);
        EXPECT_FLOAT_EQ(dot->clip.max.x, s.hi);
        EXPECT_FLOAT_EQ(dot->clip.min.y, 600);
        EXPECT_FLOAT_EQ(dot->clip.max.y, 680);
    }
}

TEST_F(ClipWindowTest, APartCutOffByTheWindowCannotBeTappedAndTheTapGoesToWhatIsBehind) {
    slidePage(200); // the button spans 460..660; the window ends at 510
    tap({480, 640});
    EXPECT_EQ(onPage->events, (std::vector<std::string>{"down 480,640", "up 480,640", "click 480,640"}));
    tap({600, 640});
    EXPECT_EQ(onPage->events.size(), 3u) << "the cut-off part took the pointer";
    EXPECT_EQ(behind->events, (std::vector<std::string>{"down 600,640", "up 600,640", "click 600,640"}));
}

TEST_F(ClipWindowTest, ADisabledClipCutsNothing) {
    slidePage(200);
    get<plat::UIClipRect>("Canvas/Window")->setEnabled(false);
    EXPECT_FALSE(entry("Button")->clipped);
    tap({600, 640});
    EXPECT_EQ(onPage->events.size(), 3u);
    EXPECT_TRUE(behind->events.empty());
}

} // namespace
} // namespace pipette::test
