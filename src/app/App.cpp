#include "app/App.h"

#include <cstdio>

#include "app/AppOptions.h"
#include "app/AppVersion.h"
#include "app/HeadlessRunner.h"
#include "app/WindowRunner.h"
#include "platform/base/DataFolder.h"

namespace pipette {

int App::main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    AppOptions options;
    std::string error = AppOptions::parse(args, options);
    if (!error.empty()) {
        std::fprintf(stderr, "pipette: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(AppOptions::usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("pipette %s\n", kAppVersion);
        return 0;
    }
    // A folder the player named and we cannot use would scatter errors through the whole run and
    // lose what it saves: refuse it up front, like any other bad flag.
    if (!options.dataDir.empty()) {
        if (std::string why = plat::DataFolder::prepare(options.dataDir); !why.empty()) {
            std::fprintf(stderr, "pipette: --data-dir: %s\n", why.c_str());
            return 2;
        }
    }
    if (options.headless) return HeadlessRunner(options).run();
    return WindowRunner(options).run();
}

} // namespace pipette
