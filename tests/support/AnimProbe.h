#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Engine.h"

namespace pipette::test {

// A component whose fields animation clips drive and whose methods clip events call, each call
// noted with the frame it came in.
class AnimProbe : public plat::Component {
    PLAT_COMPONENT(AnimProbe, plat::Component)
public:
    float Amount = 0.0f;
    glm::vec3 Euler{0.0f};
    bool Flag = false;
    std::vector<std::pair<std::string, int>> calls; // method, frame
    static void describe(plat::ClassBuilder<AnimProbe>& c) {
        c.field("Amount", &AnimProbe::Amount)
            .field("Euler", &AnimProbe::Euler)
            .field("Flag", &AnimProbe::Flag)
            .method("OnHalf", &AnimProbe::OnHalf)
            .method("OnAnimFinished", &AnimProbe::OnAnimFinished);
    }
    void OnHalf() { calls.emplace_back("OnHalf", engine().time().frameCount()); }
    void OnAnimFinished() { calls.emplace_back("OnAnimFinished", engine().time().frameCount()); }
    int count(const std::string& m) const {
        int n = 0;
        for (auto& c : calls) n += c.first == m;
        return n;
    }
};

} // namespace pipette::test
