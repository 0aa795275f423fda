#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Component.h"

namespace plat {
template <class T>
class ClassBuilder;
class UIText;
} // namespace plat

namespace pipette {

// The word that floats up where a region was just matched: it fades out while it rises, then
// removes itself.
class PerfectTip : public plat::Component {
    PLAT_COMPONENT(PerfectTip, plat::Component)
public:
    plat::Handle<plat::UIText> Text;
    std::vector<std::string> Words;
    float Dura = 2.0f;
    float UpY = 30.0f;

    static void describe(plat::ClassBuilder<PerfectTip>& c);

    // `perfect` counts the regions matched before this one in the attempt; past the last word
    // the last word repeats.
    void Setup(int perfect);
};

} // namespace pipette
