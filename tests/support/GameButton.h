#pragma once
#include <functional>

#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICanvas.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIRect.h"

namespace pipette::test {

// The default phone's screen (1080 x 2340) covered by one "game" button: whatever an overlay
// lets through lands on it and calls `onTap`.
inline void addFullScreenGameButton(plat::Engine& engine, std::function<void()> onTap) {
    engine.service<plat::Screen>().setSize(1080, 2340);
    plat::SceneObject* ui = engine.createObject("Game");
    ui->addComponent<plat::UICanvas>();
    plat::SceneObject* button = engine.createObject("Button", &ui->transform());
    auto* rect = button->addComponent<plat::UIRect>();
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({1, 1});
    button->addComponent<plat::UIImage>();
    button->addComponent<plat::UIButton>()->addListener(std::move(onTap));
}

} // namespace pipette::test
