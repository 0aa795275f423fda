// SDK profile documents (--sdk-profile FILE): any bytes as the profile file, read as the game
// reads it, for the analytics wrapper and the ad mediator with the game's networks over every
// simulated service (analytics, social, cloud services and remote config, the ad networks, the
// ad viewer). They start, every kind of ad is asked for, and the world plays ten seconds. A
// profile broken anywhere is error lines and built-in behaviour, never a crash.
#include <cstdint>
#include <string>

#include "FuzzAdsWorld.h"
#include "FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const pipette::fuzz::FuzzFolder folder;
    pipette::fuzz::FuzzAdsWorld world;
    world.loadProfile(folder.write("profile.json", data, size));
    world.start();
    world.frames(180); // the services' start-up
    world.showEveryAd(8.0);
    return 0;
}
