// SDK profile documents (--sdk-profile FILE): any bytes as the profile of a headless run of the
// real game, which then plays ten seconds: every simulated service (analytics, social, cloud
// services and remote config, the ad networks, the ad viewer) reads its section and starts, and
// the game's ads come up as its pacing asks. Ends with the state dump as --dump-state writes it.
// A profile that is broken anywhere is error lines and built-in behaviour, never a crash.
#include <cstdint>
#include <string>

#include "FuzzFolder.h"
#include "FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const pipette::fuzz::FuzzFolder folder;
    pipette::AppOptions options;
    options.sdkProfile = folder.write("profile.json", data, size);
    auto game = pipette::fuzz::startGame(options, folder.file("data"));
    for (int frame = 0; frame < 600; ++frame) game->runFrame();
    game->writeStateDump(folder.file("state.json"));
    return 0;
}
