/*
 * Fills the score block from the current GamePlay and the stored user profile; nothing here
 * listens for changes, so a caller such as the failure screen must call Refresh to bring it up to
 * date.
 */
#include "rewards/results/ResultScoreUI.h"

#include <string>

#include "core/play/GamePlay.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UIText.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(ResultScoreUI)

void ResultScoreUI::describe(plat::ClassBuilder<ResultScoreUI>& c) {
    c.field("ScoreText", &ResultScoreUI::ScoreText)
        .field("NewRecord", &ResultScoreUI::NewRecord)
        .field("BestScoreText", &ResultScoreUI::BestScoreText)
        .method("Refresh", &ResultScoreUI::Refresh);
}

void ResultScoreUI::Refresh() {
    const GamePlay* play = GamePlay::Instance.get();
    if (ScoreText) ScoreText->setText(std::to_string(play ? play->Score() : 0));
    if (BestScoreText) BestScoreText->setText("Best score: " + std::to_string(Game::User().BestScore.Value()));
    // Without a GamePlay the score reads 0 and no record is claimed, so the best score shows and
    // the badge stays hidden.
    const bool record = play && play->IsNewRecord;
    if (BestScoreText) BestScoreText->object().setActive(!record);
    if (NewRecord) NewRecord->setActive(record);
}

} // namespace pipette
