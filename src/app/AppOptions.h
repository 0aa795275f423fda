#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/BotHand.h"
#include "platform/base/Log.h"

namespace pipette {

enum class RenderMode { Window, Offscreen, None };

// What the command line asked for. Parsing never exits: it reports an error line for main().
struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    RenderMode render = RenderMode::Window;
    int frames = -1; // headless: how many frames to step; -1 = until the work (autoplay) ends
    std::optional<unsigned> seed;
    std::string script;
    int autoplay = 0;
    bool shopVisit = false; // the bot visits the skin shop once, before any autoplay
    OfferPolicy offers = OfferPolicy::Random; // how the bot answers the reward screens' offers
    int level = 0; // > 0: start from this level number
    std::string screenshot;
    int atFrame = -1;
    std::string dumpState;
    std::string dataDir;
    std::string contentDir;
    std::string sdkProfile;
    std::string device;
    bool adInspector = false; // the developer overlay starts open on the ads inspector
    int killAtFrame = -1;     // headless: > 0, the process kills itself at the start of that frame
    plat::LogLevel logLevel = plat::LogLevel::Info;

    // Empty on success, else a one-line error.
    static std::string parse(const std::vector<std::string>& args, AppOptions& out);
    static std::string usage();
};

} // namespace pipette
