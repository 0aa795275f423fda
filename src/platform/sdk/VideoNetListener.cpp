/*
 * Turns a show result into a lower-case word, with "unknown" for a value outside the enum.
 */
#include "platform/sdk/VideoNetListener.h"

namespace plat {

const char* toString(VideoNetShowResult result) {
    switch (result) {
    case VideoNetShowResult::Failed: return "failed";
    case VideoNetShowResult::Skipped: return "skipped";
    case VideoNetShowResult::Finished: return "finished";
    }
    return "unknown";
}

} // namespace plat
