#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BotHand.h"

namespace plat {
class Engine;
class PointerRouter;
} // namespace plat

namespace pipette {

class GameSession;
class PaintFloor;

// Plays levels through the real tap path: at each level start it asks the level solver for the
// shortest tap sequence, then taps each region at a screen point whose ray from the game camera
// lands on that region, through the pointer router and the touch surface (or straight into the
// play controller's release handler when the scene has no touch surface). It waits for the
// dropper between taps and re-plans from the live state if a tap did not do what was planned.
//
// Per level, at the start of each frame's input phase:
//   waiting   the level is in place (Gaming, stage ready, dropper idle): solve it
//   tapping   press at the tap point; the release follows one frame later
//   settling  the dropper runs the draw or drop; once idle the next tap goes out
//   done      the level reached the result state: report taps and frames
//   advancing half a second on the success screen, then a press on its next-level button (a
//             scene without that screen goes on to the next level directly)
//   leaving   the release of that press, one frame later; then waiting for the next level
// A test ad on screen comes first in any phase but a held press: the bot sits in front of it
// like the SDK profile's viewer, pressing its close button when that viewer would, and the
// time the ad is up does not count against the level. While waiting for a level and while
// advancing, the screen drivers come next: an offer screen that is up (the challenge pop-up,
// the frame reward, the gift box) is theirs to get through, taking its offers.
class AutoplayBot {
public:
    // A headless run without --frames stops once the bot is done, or after this many frames.
    static constexpr int kMaxFrames = 600000;

    AutoplayBot(plat::Engine& engine, int levels);
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    // --level K: the stored level number the game starts from.
    static void SetStartLevel(GameSession& session, int level);

    bool finished() const { return m_phase == Phase::Finished; }
    bool succeeded() const { return finished() && m_solved == m_levels; }
    int solvedLevels() const { return m_solved; }

    struct LevelReport {
        int level = 0;
        std::string name;
        int taps = 0;
        int frames = 0;
        bool solved = false;
    };
    const std::vector<LevelReport>& reports() const { return m_reports; }

    // A screen point whose ray from the game camera hits this region first and that no UI
    // element above the touch surface would take; none when the region is off screen or hidden.
    static std::optional<glm::vec2> TapPoint(plat::Engine& engine, PaintFloor& floor);

private:
    enum class Phase { Waiting, Releasing, Settling, Advancing, Leaving, Finished };
    void step(plat::PointerRouter& router, int frame);
    bool levelReady() const;
    bool plan();
    void tapNext(plat::PointerRouter& router, int frame);
    void release(plat::PointerRouter& router);
    bool closeRatePrompt(plat::PointerRouter& router, int frame);
    bool watchAd(plat::PointerRouter& router);
    bool driveScreens();
    void pressNextLevel(plat::PointerRouter& router, int frame);
    void finishLevel(bool solved, const std::string& why);

    plat::Engine& m_engine;
    int m_levels;
    int m_feeder = 0;
    Phase m_phase = Phase::Waiting;
    int m_solved = 0;
    std::vector<LevelReport> m_reports;
    LevelReport m_current;
    int m_levelStartFrame = 0;
    int m_frameLimit = 0;
    std::vector<int> m_plan;    // regions still to tap
    size_t m_expectedColours = 0; // dropper size the current tap should leave
    int m_replans = 0;
    glm::vec2 m_point{0.0f};
    int m_waitingSince = 0;
    bool m_closingAd = false; // the close button of an ad is held down
    glm::vec2 m_adPoint{0.0f};
    BotHand m_hand;
    std::vector<std::unique_ptr<ScreenDriver>> m_drivers;
};

} // namespace pipette
