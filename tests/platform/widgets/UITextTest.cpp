/*
 * Covers text from markup to measured width. Rich text is parsed into styled runs or stripped to
 * what is shown, UTF-8 is decoded to code points, and the font metrics add up advances and kerning
 * for the label's preferred size. Tests that need real glyphs use a system font and are skipped
 * where it is not installed. The label tests point the resource root at a temporary folder, which
 * decides what fonts can be found.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/runtime/Engine.h"
#include "platform/widgets/FontMetrics.h"
#include "platform/widgets/RichText.h"
#include "platform/widgets/UIText.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace plat {
namespace {

TEST(RichTextTest, TagsAreStrippedAndMalformedOnesShown) {
    const std::pair<const char*, const char*> cases[] = {
        {"<color=blue> 未序列化该音效 </color>pop_in", " 未序列化该音效 pop_in"},
        {"<color=#FF000080>red</color> and <b>bold</b> <i>it</i> <size=40>big</size>", "red and bold it big"},
        {"<color='#00ff00'>quoted</color>", "quoted"},
        {"a < b and c > d", "a < b and c > d"},
        {"<color=nope>x</color>", "<color=nope>x"},
        {"<size=-3>x</size>", "<size=-3>x"},
        {"<color=#112233-4>x", "<color=#112233-4>x"}, // hex digits only, no sign or space
        {"<color=#-1-1-1>x", "<color=#-1-1-1>x"},
        {"<color=# 1 2 3>x", "<color=# 1 2 3>x"},
        {"<unknown>x", "<unknown>x"},
        {"no close <color=red", "no close <color=red"},
    };
    // Tags with a bad value stay in the text as written, yet a closing tag is removed even when
    // its opener was rejected, as in the "nope" case.
    for (auto& [in, out] : cases) EXPECT_EQ(RichText::strip(in), out) << in;
    // A new run starts where the style changes, and the inner bold run inherits the colour around
    // it. The closing tags add no empty run at the end.
    auto runs = RichText::parse("plain<color=#FF000080>red<b>bold</b></color>");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_FALSE(runs[0].hasColor);
    EXPECT_TRUE(runs[1].hasColor);
    // The last two hex digits are the alpha: 80 in hex is 128 of 255.
    EXPECT_NEAR(runs[1].color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(runs[2].bold && runs[2].hasColor);
}

TEST(FontMetricsTest, BadUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(FontMetrics::decodeUtf8("a\xC3\xA9\xE6\x8C\x89"), std::u32string(U"aé按"));
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xFF escape. The cut-off sequence at the end gives one replacement character per byte, hence
    // two.
    EXPECT_EQ(FontMetrics::decodeUtf8("\xFF" "b\xE6\x8C"), std::u32string(U"\uFFFDb\uFFFD\uFFFD"));
}

TEST(FontMetricsTest, KerningDoesNotDependOnWhichPairsWereMeasuredFirst) {
    const char* system = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    if (!std::filesystem::exists(system)) GTEST_SKIP() << "fonts-comfortaa is not installed";
    const std::string bytes = pipette::test::readFile(system);
    // Pairs in both orders, and pairs with a code point past the ones kept in a table.
    const std::u32string lines[] = {U"AV", U"VA", U"To", U"oT", U"LT", U"TL", U"Wé", U"éW", U"a按", U"€7"};
    auto warm = FontMetrics::fromBytes(bytes, "warm");
    ASSERT_TRUE(warm);
    // Measures the lines in reverse, so the shared font meets the pairs in another order than the
    // loop below, which compares it with a font that has measured nothing yet.
    for (auto it = std::rbegin(lines); it != std::rend(lines); ++it) warm->width(*it, 40.0f);
    bool kerned = false;
    for (const std::u32string& line : lines) {
        auto first = FontMetrics::fromBytes(bytes, "first"); // measures each pair for the first time
        EXPECT_EQ(warm->width(line, 40.0f), first->width(line, 40.0f)) << line.size();
        // A pair's width differs from its two advances added up only when kerning applies.
        kerned |= warm->width(line, 40.0f) != warm->advance(line[0], 0, 40.0f) + warm->advance(line[1], 0, 40.0f);
    }
    EXPECT_TRUE(kerned); // else the font kerns none of these pairs and this proves nothing
}

struct TextTest : ::testing::Test {
    // Declared before the engine, so it is destroyed after it and the folder exists for as long as
    // the engine might read from it.
    pipette::test::TempFolder content;
    Engine engine;
    UIText* label = nullptr;
    void SetUp() override {
        engine.service<Resources>().setRoot(content.path());
        label = engine.createObject("Label")->addComponent<UIText>();
    }
};

TEST_F(TextTest, WidthIsMeasuredWithTheFontWithoutMarkup) {
    const char* system = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    if (!std::filesystem::exists(system)) GTEST_SKIP() << "fonts-comfortaa is not installed";
    // copy_file does not create missing folders, so Fonts has to exist first.
    std::filesystem::create_directories(content.file("Fonts"));
    std::filesystem::copy_file(system, content.file("Fonts/Comfortaa-Bold.ttf"));
    label->setFontSize(40);
    label->setText("10000");
    float plain = label->preferredWidth();
    // Five digits at size 40 should come out wider than one em and narrower than five.
    EXPECT_GT(plain, 40.0f);
    EXPECT_LT(plain, 5 * 40.0f);
    label->setText("<color=#ffcc00>10000</color>");
    EXPECT_FLOAT_EQ(label->preferredWidth(), plain);
    EXPECT_EQ(label->displayText(), "10000");
    label->setText("10000\n1");
    EXPECT_FLOAT_EQ(label->preferredWidth(), plain); // the widest line
    // Two lines at size 40 need more than 80, as the line height exceeds the font size.
    EXPECT_GT(label->preferredHeight(), 80.0f);
    label->setFontSize(80);
    label->setText("10000");
    EXPECT_NEAR(label->preferredWidth(), 2 * plain, 1e-3f);
    // With markup turned off the tags are ordinary characters and are shown.
    label->RichText = false;
    label->setText("<b>x</b>");
    EXPECT_EQ(label->displayText(), "<b>x</b>");
}

// Without a font each character counts as half the font size: 4 * 0.5 * 20 = 40. The width is
// asked for twice to show that the failed load is reported once, not on each measurement.
TEST_F(TextTest, MissingFontFallsBackToAnEstimateLoggedOnce) {
    LogCapture log;
    label->setFont("Fonts/Nowhere");
    label->setFontSize(20);
    label->setText("abcd");
    EXPECT_FLOAT_EQ(label->preferredWidth(), 40.0f);
    EXPECT_FLOAT_EQ(label->preferredWidth(), 40.0f);
    EXPECT_EQ(log.count("Fonts/Nowhere"), 1);
    EXPECT_FALSE(label->raycastTarget()); // labels never swallow taps by default
    // Markup with nothing between the tags is a non-empty string that shows nothing, so visibility
    // must be judged on the stripped text.
    label->setText("<color=red></color>");
    EXPECT_FALSE(label->hasVisibleContent());
}

} // namespace
} // namespace plat
