#include "app/App.h"

#include <cstdio>

#include "app/AppOptions.h"
#include "app/HeadlessRunner.h"
#include "app/WindowRunner.h"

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
    if (options.headless) return HeadlessRunner(options).run();
    return WindowRunner(options).run();
}

} // namespace pipette
