#pragma once
#include "platform/runtime/Component.h"

namespace plat {
class UIText;
}

namespace pipette {

// The score block of the failure screen: this run's score, and either the best score or, when
// this run beat it, the new-record badge.
class ResultScoreUI : public plat::Component {
    PLAT_COMPONENT(ResultScoreUI, plat::Component)
public:
    plat::Handle<plat::UIText> ScoreText;
    plat::Handle<plat::SceneObject> NewRecord;
    plat::Handle<plat::UIText> BestScoreText;

    static void describe(plat::ClassBuilder<ResultScoreUI>& c);

    void Refresh();
};

} // namespace pipette
