#pragma once
#include <string>

namespace plat {

// How a show of a video-network placement ended: it could not be shown, the player closed it
// early, or it played to the end (for a rewarded placement: the reward is earned).
enum class VideoNetShowResult { Failed, Skipped, Finished };

// What the video network tells the game, by placement name (VideoNetSdk::addListener). All
// four run on the main thread.
class VideoNetListener {
public:
    virtual ~VideoNetListener() = default;
    virtual void OnVideoNetReady(const std::string& placementId) = 0;
    virtual void OnVideoNetDidError(const std::string& message) = 0;
    virtual void OnVideoNetDidStart(const std::string& placementId) = 0;
    virtual void OnVideoNetDidFinish(const std::string& placementId, VideoNetShowResult result) = 0;
};

const char* toString(VideoNetShowResult result); // "failed", "skipped", "finished"

} // namespace plat
