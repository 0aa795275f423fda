#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Component.h"

namespace plat {
class UIImage;
class UIText;
} // namespace plat

namespace pipette {

// A result widget: the current and next level numbers at the two ends of a bar, and a
// "cleared" or "completed" line under it.
class ProgressUI : public plat::Component {
    PLAT_COMPONENT(ProgressUI, plat::Component)
public:
    plat::Handle<plat::UIText> CurrLevelNum1;
    plat::Handle<plat::UIText> CurrLevelNum2;
    plat::Handle<plat::UIText> NextLevelNum1;
    plat::Handle<plat::UIText> NextLevelNum2;
    plat::Handle<plat::UIImage> ProgressBar;
    glm::vec2 ProgressBarRange{0.0f, 1.0f}; // the bar's fill at 0 % and at 100 %
    plat::Handle<plat::UIText> CleardText;
    plat::Handle<plat::UIText> CompletedText;

    static void describe(plat::ClassBuilder<ProgressUI>& c);

    void SetLevel(int lv);
    void SetProgresss(float p);
    void RefreshResultUI(bool succ);
};

} // namespace pipette
