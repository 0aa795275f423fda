#include "app/App.h"

#include "platform/core/Engine.h"

namespace pipette {

int App::main(int argc, char** argv) {
    plat::Engine engine;
    engine.runFrame();
    return 0;
}

} // namespace pipette
