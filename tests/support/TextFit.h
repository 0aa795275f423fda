#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UIRect.h"
#include "platform/widgets/UIText.h"

namespace pipette::test {

// Labels never wrap or shrink, so a text wider or taller than its rectangle spills over its
// neighbours. What does not fit, as "path: \"text\" needs W x H in w x h" (UI units).
inline std::string textOverflow(const plat::UIText& label) {
    const plat::UIRect* rect = label.object().getComponent<plat::UIRect>();
    if (!rect) return label.object().path() + ": no rectangle";
    const glm::vec2 box = rect->rectSize();
    const float w = label.preferredWidth(), h = label.preferredHeight();
    if (w <= box.x && h <= box.y) return "";
    return label.object().path() + ": \"" + label.text() + "\" needs " + std::to_string(w) + " x " + std::to_string(h) +
           " in " + std::to_string(box.x) + " x " + std::to_string(box.y);
}

// Every label under `root`, shown or hidden, that does not fit.
inline std::vector<std::string> overflowingTexts(const plat::SceneObject& root) {
    std::vector<std::string> out;
    for (const plat::UIText* label : root.getComponentsInChildren<plat::UIText>(true)) {
        std::string problem = textOverflow(*label);
        if (!problem.empty()) out.push_back(problem);
    }
    return out;
}

} // namespace pipette::test
