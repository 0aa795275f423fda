#pragma once
#include "platform/runtime/Component.h"

namespace plat {

template <class T>
class ClassBuilder;

// The app store's own review prompt, as the store SDK offers it: it is started with how often
// the app has been opened. The simulated store never asks the player anything; it keeps the
// count and logs it, so a run shows what the real prompt would have been told.
class RatePrompt : public Component {
    PLAT_COMPONENT(RatePrompt, Component)
public:
    static void describe(ClassBuilder<RatePrompt>& c);

    void Init(int appStarts);
    int AppStarts() const { return m_appStarts; }

private:
    int m_appStarts = 0;
};

} // namespace plat
