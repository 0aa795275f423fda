#include "platform/render/gl/RasterThreads.h"

#include <sched.h>

#include <cstdlib>
#include <string>

namespace plat {

int RasterThreads::processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

// With a rasteriser thread on every processor, the game's thread is one busy thread too many
// each time it hands a frame over, and shares a processor with one of them: on 13 processors a
// steady play frame cost it 1.08-1.23 ms of processor time with 13 threads and 0.80-0.98 ms with
// 12, and was drawn sooner (2.4-2.7 ms against 2.7-3.0), while the full-screen pass took about
// 6 % longer. On two processors or fewer, half the rasteriser would cost more than the sharing
// does. A count the player set stays; an empty one means the driver's own default, as if unset.
void RasterThreads::leaveOneToTheGame() {
    int n = processors();
    const char* set = std::getenv("LP_NUM_THREADS");
    if (n <= 2 || (set && *set)) return;
    setenv("LP_NUM_THREADS", std::to_string(n - 1).c_str(), 1);
}

} // namespace plat
