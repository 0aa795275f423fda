// Level files as the play controller loads them: the input is the level's object template, made
// into the game's real components (level, paint regions, level maker, meshes, drawers), set up as
// a level in play is, and run for a few frames. A level file that does not describe a level is an
// error line and no level, never a crash.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzGame.h"
#include "core/level/Level.h"
#include "platform/base/Log.h"
#include "platform/content/StateDump.h"
#include "platform/content/Template.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pipette::fuzz::registerGame();
    nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    auto level = plat::Template::fromJson(json, "Levels/Fuzz");
    if (!level) return 0;

    plat::Engine engine;
    pipette::fuzz::stepLikeHeadless(engine);
    plat::SceneObject* made = level->instantiate(engine);
    if (pipette::Level* play = made ? made->getComponent<pipette::Level>() : nullptr) {
        play->Setup();
        play->StartNormalRotation();
        play->UpdateProgress();
        play->CheckSucc();
    }
    for (int frame = 0; frame < 3; ++frame) engine.runFrame();
    (void)plat::dumpObjects(engine);
    return 0;
}
