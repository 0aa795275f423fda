#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BotHand.h"
#include "app/ShopDriver.h"
#include "app/SkipButtonDriver.h"

namespace plat {
class Engine;
class PointerRouter;
} // namespace plat

namespace pipette {

class GameSession;
class PaintFloor;
class ScreenDriver;

// Plays levels through the real tap path: at each level start it asks the level solver for the
// shortest tap sequence, then taps each region at a screen point whose ray from the game camera
// lands on that region, through the pointer router and the touch surface (or straight into the
// play controller's release handler when the scene has no touch surface). It waits for the
// dropper between taps and re-plans from the live state if a tap did not do what was planned.
//
// Per level, at the start of each frame's input phase:
//   waiting   the screen drivers go first (the reward screens after a solved level, a challenge
//             over a freshly loaded level); once none of them has a screen up and the level is
//             in place (Gaming, stage ready, dropper idle): solve it
//   tapping   press at the tap point; the release follows one frame later
//   settling  the dropper runs the draw or drop; once idle the next tap goes out, unless the
//             skip button is showing and the offer policy takes it
//   skipping  the skip video runs; rewarded, the level counts as skipped, else play goes on
//   done      the level reached the result state: report taps and frames, then back to waiting,
//             where the success sequence and the reward screens run
// `levels` counts solved levels; skipped ones come on top. After the last one the bot still
// goes through its reward screens and stops once the next level takes taps, so the store holds
// everything the run earned.
// A test ad on screen comes first in any phase but a held press: the bot sits in front of it
// like the SDK profile's viewer, pressing its close button when that viewer would, and the
// time the ad is up does not count against the level. After a solved level a scene without
// reward screens goes on to the next level by itself once the success sequence is over; a
// screen no driver gets past fails the run after kWaitFrames, naming what is on screen.
// A visit to the skin shop (asked for at start with `shopVisit`, or later through shop()) is
// made while a level is in play, before the bot plans or taps: from the brush button to the
// shop's close button, its frames do not count against the level, and what a purchase took is
// in the ledger as a negative payment. With no levels to play the run is the visit alone.
class AutoplayBot {
public:
    // A headless run without --frames stops once the bot is done, or after this many frames.
    static constexpr int kMaxFrames = 600000;

    // Frames (ads not counted) the bot waits for the next level to take taps before it gives up:
    // two minutes at 60 frames a second, longer than the mediator waits for a network that
    // never answers, so such a request has ended (and its screen gone on) first.
    static constexpr int kWaitFrames = 7200;
    // Frames after the success sequence with nothing on screen before the bot starts the next
    // level itself (a scene without reward screens).
    static constexpr int kQuietFrames = 30;

    // Offers are answered by `policy`; Random draws from the run's seed (--seed).
    AutoplayBot(plat::Engine& engine, int levels, OfferPolicy policy = OfferPolicy::Random, bool shopVisit = false);
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    // --level K: the stored level number the game starts from.
    static void SetStartLevel(GameSession& session, int level);

    bool finished() const { return m_phase == Phase::Finished; }
    // Every level solved, and an asked-for shop visit opened and closed the shop.
    bool succeeded() const;
    int solvedLevels() const { return m_solved; }
    int skippedLevels() const { return m_skipped; }

    struct LevelReport {
        int level = 0;
        std::string name;
        int taps = 0;
        int frames = 0;
        bool solved = false;
        bool skipped = false; // a skip video was watched instead
    };
    const std::vector<LevelReport>& reports() const { return m_reports; }
    // What the reward screens paid, as their drivers read it off the screens (a shop purchase
    // as a negative payment).
    const std::vector<BotHand::Payment>& payments() const { return m_hand.payments(); }
    int coinsPaid() const { return m_hand.coinsPaid(); }
    ShopDriver& shop() { return m_shop; }
    const ShopDriver& shop() const { return m_shop; }
    const BotHand& hand() const { return m_hand; }

    // The drivers of the screens the bot meets when no level is being played, asked in this
    // order every frame until one has its screen up.
    static std::vector<std::unique_ptr<ScreenDriver>> MakeDrivers();

    // A screen point whose ray from the game camera hits this region first and that no UI
    // element above the touch surface would take; none when the region is off screen or hidden.
    static std::optional<glm::vec2> TapPoint(plat::Engine& engine, PaintFloor& floor);

private:
    enum class Phase { Waiting, Releasing, Settling, Skipping, Finished };
    enum class Outcome { Solved, Skipped, Failed };
    void step(plat::PointerRouter& router, int frame);
    bool levelReady() const;
    bool plan();
    void wait(int frame);
    void startLevel(int frame);
    void tapNext(plat::PointerRouter& router, int frame);
    void release(plat::PointerRouter& router);
    bool closeRatePrompt(plat::PointerRouter& router, int frame);
    bool watchAd(plat::PointerRouter& router);
    bool stepDrivers();
    bool visitShop();
    void standStill();
    void skipping(int frame);
    void finishLevel(Outcome outcome, const std::string& why);
    void finishRun();
    // The pop-ups, extra scenes and the success sequence that are up now; empty when none.
    std::string onScreen() const;
    nlohmann::json dump() const;

    plat::Engine& m_engine;
    int m_levels;
    int m_feeder = 0;
    BotHand m_hand;
    std::vector<std::unique_ptr<ScreenDriver>> m_drivers;
    SkipButtonDriver m_skip;
    ShopDriver m_shop;
    bool m_shopAsked = false;
    Phase m_phase = Phase::Waiting;
    int m_solved = 0;
    int m_skipped = 0;
    std::vector<LevelReport> m_reports;
    LevelReport m_current;
    int m_levelStartFrame = 0;
    int m_frameLimit = 0;
    std::vector<int> m_plan;    // regions still to tap
    size_t m_expectedColours = 0; // dropper size the current tap should leave
    int m_replans = 0;
    glm::vec2 m_point{0.0f};
    int m_waitingSince = 0;
    int m_lastActivity = 0; // last frame something was on screen after a solved level
    std::string m_lastDriver; // the driver that last had its screen up
    bool m_closingAd = false; // the close button of an ad is held down
    glm::vec2 m_adPoint{0.0f};
};

} // namespace pipette
