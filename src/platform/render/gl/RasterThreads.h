#pragma once

namespace plat {

// The software rasteriser draws with one thread per processor the process may run on, unless
// told otherwise before it starts.
class RasterThreads {
public:
    // The processors this process may run on (its affinity set); 0 when unknown.
    static int processors();
    // Leaves one processor to the game's own thread: called before the video driver starts,
    // while the process runs no thread that reads the environment.
    static void leaveOneToTheGame();
};

} // namespace plat
