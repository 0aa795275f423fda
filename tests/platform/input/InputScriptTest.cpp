/*
 * Checks the text format that scripts pointer and back-button input, from parsing to playback.
 * Parsing turns numbered lines into commands sorted by frame, or collects errors and returns
 * nothing. An attached script then feeds its commands to the engine as frames run, so the playback
 * tests count frames exactly and compare what a logging component or handler saw.
 */
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/input/BackButton.h"
#include "platform/input/InputScript.h"
#include "support/UiFixture.h"

namespace pipette::test {
namespace {
using plat::InputScript;

TEST(InputScriptParse, ReportsEveryBadLineWithItsNumber) {
    struct Case {
        const char* line;
        const char* fragment;
    };
    const Case cases[] = {
        {"x down 1 2", "expected a frame number"},
        {"0 down 1 2", "expected a frame number"},
        {"-4 up 1 2", "expected a frame number"},
        {"5", "missing an action"},
        {"5 press 1 2", "unknown action \"press\""},
        {"5 down 1", "down takes two numbers"},
        {"5 drag 1 two", "drag takes two numbers"},
        {"5 click 1 2 3", "click takes two numbers"},
        {"5 tap", "tap takes one object path"},
        {"5 tap Canvas/Two Words", "tap takes one object path"},
        {"5 back now", "back takes nothing after it"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        std::string text = std::string("# header\n\n1 down 10 10\n") + c.line + "\n";
        EXPECT_FALSE(InputScript::parse(text, "s.txt", errors)) << c.line;
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_EQ(errors[0].rfind("s.txt:4: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.fragment), std::string::npos) << errors[0];
    }
    std::vector<std::string> errors;
    EXPECT_FALSE(InputScript::parse("1 down 1 2\n2 jump\n3 down\r\n", "two", errors));
    EXPECT_EQ(errors.size(), 2u);
}

TEST(InputScriptParse, ClickAndTapSpanTwoFrames) {
    std::vector<std::string> errors;
    auto s = InputScript::parse("7 tap Canvas/Button\n3 click 5.5 6\n3 drag 1 1\n", "s", errors);
    ASSERT_TRUE(s) << (errors.empty() ? "" : errors[0]);
    std::vector<std::pair<int, InputScript::Kind>> got;
    for (const auto& c : s->commands()) got.emplace_back(c.frame, c.kind);
    using K = InputScript::Kind;
    // The click on frame 3 becomes Down on 3 and Up on 4, and the tap on 7 becomes TapDown on 7
    // and TapUp on 8. Commands are ordered by frame, and the drag written after the click stays
    // behind its Down on frame 3.
    EXPECT_EQ(got, (std::vector<std::pair<int, K>>{{3, K::Down}, {3, K::Drag}, {4, K::Up}, {7, K::TapDown}, {8, K::TapUp}}));
    EXPECT_EQ(s->lastFrame(), 8);
}

TEST_F(UiFixture, ScriptFeedsTheRouterOnItsFrames) {
    build({{"name", "Canvas"},
           {"components", {{{"type", "UICanvas"}}}},
           {"children", {element("Button", {100, -200}, {100, 60}, {{{"type", "UIImage"}}, {{"type", "PointerLog"}}})}}});
    std::vector<std::string> errors;
    // The missing path still parses, since objects are looked up only when the tap's frame comes.
    auto s = InputScript::parse("2 tap Canvas/Button\n5 down 460 440\n6 up 460 440\n9 tap Canvas/Missing\n", "s", errors);
    ASSERT_TRUE(s);
    s->attach(*engine);
    PointerLog* log = get<PointerLog>("Canvas/Button");
    for (int f = 1; f <= 2; ++f) engine->runFrame();
    // The canvas centre is 360,640, and the button's offset of 100,-200 moves it to 460,440.
    EXPECT_EQ(log->events, (std::vector<std::string>{"down 460,440"})); // the button's centre
    EXPECT_EQ(log->frameOfLastEvent, 2);
    engine->runFrame();
    EXPECT_EQ(log->events.back(), "click 460,440");
    EXPECT_EQ(log->frameOfLastEvent, 3);
    for (int f = 4; f <= 6; ++f) engine->runFrame();
    // Down, up and click from the tap, then the same three from the separate down and up lines.
    EXPECT_EQ(log->events.size(), 6u);
    // Opened only now, so it records nothing from the frames before the tap on the missing object.
    plat::LogCapture capture;
    for (int f = 7; f <= 10; ++f) engine->runFrame();
    EXPECT_TRUE(capture.contains(plat::LogLevel::Error, "no UI element Canvas/Missing on frame 9"));
}

TEST_F(UiFixture, ScriptPressesTheBackButtonOnItsFrame) {
    std::vector<std::string> errors;
    auto s = InputScript::parse("3 back\n", "s", errors);
    ASSERT_TRUE(s);
    s->attach(*engine);
    std::vector<int> frames;
    engine->service<plat::BackButton>().add([&] {
        frames.push_back(engine->time().frameCount());
        return true;
    });
    for (int f = 1; f <= 5; ++f) engine->runFrame();
    // The script is fed by the pointer router's input hook, which was there before the button's:
    // the press is answered in the same input phase.
    EXPECT_EQ(frames, (std::vector<int>{3}));
}

TEST(InputScriptLoad, UnreadableFileIsAnError) {
    plat::LogCapture capture;
    EXPECT_FALSE(InputScript::load("/nonexistent/script.txt"));
    EXPECT_TRUE(capture.contains(plat::LogLevel::Error, "cannot read the input script"));
}

} // namespace
} // namespace pipette::test
