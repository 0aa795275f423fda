// The command line as main() reads it: the input is the argument list, one argument per
// NUL-separated piece. Parsing never exits and never throws, whatever the arguments; an error is
// one line that names the argument, and a list that parsed once parses the same way again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "platform/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::Log::setQuiet(true);
    std::vector<std::string> args;
    std::string piece;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(piece);
            piece.clear();
        } else {
            piece.push_back(static_cast<char>(data[i]));
        }
    }
    if (size > 0) args.push_back(piece);

    pipette::AppOptions options;
    const std::string error = pipette::AppOptions::parse(args, options);
    if (!error.empty()) {
        if (args.empty()) std::abort(); // no arguments is the plain window run, never an error
        return 0;
    }
    pipette::AppOptions again;
    if (!pipette::AppOptions::parse(args, again).empty()) std::abort();
    if (again.frames != options.frames || again.level != options.level || again.autoplay != options.autoplay ||
        again.seed != options.seed || again.killAtFrame != options.killAtFrame || again.atFrame != options.atFrame)
        std::abort();
    return 0;
}
