#include "rewards/ScreensClasses.h"

#include "core/GameScreen.h"
#include "core/GuideScreen.h"
#include "core/ProgressUI.h"
#include "framework/ui/TouchPad.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRectLayout.h"
#include "framework/ui/UIScreen.h"
#include "platform/core/Reflection.h"
#include "rewards/CoinUI.h"
#include "rewards/FailScreen.h"
#include "rewards/MainScreen.h"
#include "rewards/PausedScreen.h"
#include "rewards/ResultScoreUI.h"
#include "rewards/ReviveScreen.h"
#include "rewards/SettingScreen.h"
#include "rewards/SuccScreen.h"
#include "rewards/UIRate.h"

namespace pipette {

void registerScreensClasses() {
    plat::ClassRegistry& r = plat::ClassRegistry::global();
    r.add(UIScreen::staticClassInfo());
    r.add(UIManager::staticClassInfo());
    r.add(UIRectLayout::staticClassInfo());
    r.add(TouchPad::staticClassInfo());
    r.add(GameScreen::staticClassInfo());
    r.add(GuideScreen::staticClassInfo());
    r.add(ProgressUI::staticClassInfo());
    r.add(MainScreen::staticClassInfo());
    r.add(SettingScreen::staticClassInfo());
    r.add(CoinUI::staticClassInfo());
    r.add(UIRate::staticClassInfo());
    r.add(SuccScreen::staticClassInfo());
    r.add(FailScreen::staticClassInfo());
    r.add(ReviveScreen::staticClassInfo());
    r.add(PausedScreen::staticClassInfo());
    r.add(ResultScoreUI::staticClassInfo());
}

} // namespace pipette
