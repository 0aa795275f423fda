#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/UIManager.h"
#include "framework/utils/TransformExtension.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIRect.h"
#include "platform/widgets/UIText.h"
#include "support/RewardScenesWorld.h"

namespace pipette {
namespace {

using test::RewardScenesWorld;

// The screens' layouts on the smallest and the tallest phone the game is laid out for.
struct PhoneCase {
    int width, height;
};
const PhoneCase kPhones[] = {{405, 720}, {1080, 2340}};

struct LayoutCase {
    const char* root;                 // the screen's object
    std::vector<const char*> buttons; // below the root
    std::vector<const char*> texts;   // that the buttons must keep clear of
};

void open(RewardScenesWorld& w, int which) {
    if (which == 0) w.openFrame();
    if (which == 1) w.openGift();
    if (which == 2) {
        w.ui().ShowChallengeScreen();
        w.frames(1);
    }
}

bool overlap(const plat::ScreenRect& a, const plat::ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Every label fits its box, every label and button lies on the screen, and the buttons keep
// clear of each other, of the titles and of the banner strip at the bottom.
TEST(RewardScenesLayout, TextsFitAndButtonsStayClearOnSmallAndTallPhones) {
    const LayoutCase cases[] = {
        {"FrameUI/FrameScreen", {"Content/BtnCet", "Content/BtnNothank"}, {"Content/Title", "Content/Subtitle"}},
        {"GiftUI/GiftBoxScreen", {"Content/BtnCet", "Content/BtnNothank"}, {"Content/Title", "Content/Subtitle", "Content/CoinIconRoot"}},
        {"UIRoot/Popup/ChallengeScreen", {"Panel/BtnPaint", "Panel/BtnNext"}, {"Panel/Title", "Panel/Subtitle", "Panel/Card"}},
    };
    constexpr float kBannerUnits = 100.0f;
    for (const PhoneCase& phone : kPhones)
        for (int which = 0; which < 3; ++which) {
            const LayoutCase& c = cases[which];
            SCOPED_TRACE(std::string(c.root) + " at " + std::to_string(phone.width) + "x" + std::to_string(phone.height));
            RewardScenesWorld w;
            ASSERT_TRUE(w.settle());
            w.engine().service<plat::Screen>().setSize(phone.width, phone.height);
            if (which < 2) w.solved();
            open(w, which);
            w.seconds(2.5); // shown in full, no-thanks included
            plat::SceneObject* root = w.find(c.root);
            ASSERT_NE(root, nullptr);
            const float scale = w.engine().service<plat::Screen>().uiScale();
            int texts = 0;
            for (plat::Transform* t : TransformExtension::GetAllChildren(root->transform())) {
                plat::SceneObject& o = t->object();
                auto* rect = o.getComponent<plat::UIRect>();
                // What a player reads or presses; the rays behind may well spill over the edges.
                auto* text = o.getComponent<plat::UIText>();
                if (!o.activeInHierarchy() || !rect || !(text || o.getComponent<plat::UIButton>())) continue;
                const plat::ScreenRect r = rect->screenRect();
                EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= phone.width + 0.5f && r.max.y <= phone.height + 0.5f)
                    << o.name() << " leaves the screen";
                if (text && !text->text().empty()) {
                    ++texts;
                    EXPECT_LE(text->preferredWidth(), rect->rectSize().x) << o.name() << " \"" << text->text() << "\"";
                    EXPECT_LE(text->preferredHeight(), rect->rectSize().y) << o.name() << " \"" << text->text() << "\"";
                }
            }
            EXPECT_GE(texts, 4);
            std::vector<plat::ScreenRect> buttons;
            for (const char* b : c.buttons) {
                plat::Transform* t = root->transform().find(b);
                ASSERT_NE(t, nullptr) << b;
                buttons.push_back(t->object().getComponent<plat::UIRect>()->screenRect());
                EXPECT_GE(buttons.back().min.y, kBannerUnits * scale) << b << " under the banner";
                for (const char* text : c.texts)
                    EXPECT_FALSE(overlap(buttons.back(), root->transform().find(text)->object().getComponent<plat::UIRect>()->screenRect()))
                        << b << " over " << text;
            }
            EXPECT_FALSE(overlap(buttons[0], buttons[1]));
        }
}

} // namespace
} // namespace pipette
