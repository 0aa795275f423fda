#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace plat {
template <class T>
class ClassBuilder;
class RatePrompt;
} // namespace plat

namespace pipette {

// Counts app starts: each start adds one to the stored count and tells the store's review
// prompt, which decides what to make of it.
class GameManager : public plat::Component {
    PLAT_COMPONENT(GameManager, plat::Component)
public:
    static constexpr const char* OpenCounterKey = "gameOpenCounter";

    plat::Handle<plat::RatePrompt> RatePrompt;

    static void describe(plat::ClassBuilder<GameManager>& c);

    void onStart() override;
};

} // namespace pipette
