#include "app/App.h"

#include <cstdio>
#include <cstdlib>

#include "app/AppOptions.h"
#include "app/AppVersion.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/WindowRunner.h"
#include "platform/base/DataFolder.h"

namespace pipette {
namespace {
// The process ends here without unwinding the engine: freeing every tree, mesh, GL object and
// mapping one by one cost a start-and-quit about as much as a frame, and a sound card still being
// probed in the background would be waited for. Only what outlives the process has to be finished,
// and finishWrites does that (the store, the logs, every destroy hook); the dump and the
// screenshot were written by the run itself. In-process sessions (tests, benchmarks) never come
// here and still run every destructor.
[[noreturn]] void endProcess(int code, GameSession* session) {
    if (session) session->finishWrites();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}
} // namespace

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
    if (options.headless) {
        HeadlessRunner runner(options);
        int code = runner.run();
        endProcess(code, runner.session());
    }
    WindowRunner runner(options);
    int code = runner.run();
    endProcess(code, runner.session());
}

} // namespace pipette
