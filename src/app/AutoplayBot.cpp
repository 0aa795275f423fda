#include "app/AutoplayBot.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "ads/task/AdTask.h"
#include "app/BotHand.h"
#include "app/ChallengeDriver.h"
#include "app/CoinBiddingDriver.h"
#include "app/CoinRewardDriver.h"
#include "app/GameSession.h"
#include "app/RewardSceneDriver.h"
#include "app/SkinRewardDriver.h"
#include "core/dropper/Dropper.h"
#include "core/level/Level.h"
#include "core/level/PaintFloor.h"
#include "core/play/GamePlay.h"
#include "core/solver/LevelSolver.h"
#include "framework/profile/AttrName.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "framework/ui/TouchPad.h"
#include "framework/ui/UIManager.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSeed.h"
#include "platform/content/StateDump.h"
#include "platform/input/PointerEvent.h"
#include "platform/input/PointerRouter.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/sdk/TestAdOverlay.h"
#include "platform/sdk/TestAdScreen.h"
#include "platform/store/KeyValueStore.h"
#include "platform/widgets/UIRect.h"
#include "rewards/hall/UIRate.h"

namespace pipette {

static_assert(AutoplayBot::kWaitFrames * GameSession::kHeadlessFrameStep > AdTask::AnswerTimeLimit + AdTask::RewardGrace,
              "the bot must outwait a request whose network never answers");

namespace {

constexpr int kMaxReplans = 5;
constexpr int kFramesPerTap = 180;   // a draw or drop takes well under a second
constexpr int kFramesPerLevel = 900; // reset, slide and capture, plus slack

GamePlay* play() { return GamePlay::Instance.get(); }

// The touch surface, when the scene has one that is showing.
TouchPad* touchPad() {
    UIManager* ui = UIManager::Instance.get();
    TouchPad* pad = ui ? ui->TouchPad.get() : nullptr;
    return pad && pad->isActiveAndEnabled() ? pad : nullptr;
}

} // namespace

AutoplayBot::AutoplayBot(plat::Engine& engine, int levels, OfferPolicy policy, bool shopVisit)
    : m_engine(engine), m_levels(levels),
      m_hand(engine, policy, static_cast<unsigned>(plat::RandomSeed::initial())), m_drivers(MakeDrivers()) {
    plat::PointerRouter& router = engine.service<plat::PointerRouter>();
    m_hand.setRouter(&router);
    m_feeder = router.addFeeder([this](plat::PointerRouter& r, int frame) { step(r, frame); });
    m_shopAsked = shopVisit;
    if (shopVisit) m_shop.Request();
    if (m_levels <= 0 && !shopVisit) m_phase = Phase::Finished;
    // The bot is the one in front of the screen now, ads included.
    if (auto* overlay = engine.findService<plat::TestAdOverlay>()) overlay->setAutoViewer(false);
    engine.service<plat::StateDumpSections>().add("autoplay", [this] { return dump(); });
}

AutoplayBot::~AutoplayBot() {
    if (plat::PointerRouter* router = m_engine.findService<plat::PointerRouter>()) router->removeFeeder(m_feeder);
    if (auto* sections = m_engine.findService<plat::StateDumpSections>()) sections->remove("autoplay");
}

std::vector<std::unique_ptr<ScreenDriver>> AutoplayBot::MakeDrivers() {
    std::vector<std::unique_ptr<ScreenDriver>> drivers;
    drivers.push_back(std::make_unique<CoinRewardDriver>());
    drivers.push_back(std::make_unique<CoinBiddingDriver>());
    drivers.push_back(std::make_unique<RewardSceneDriver>());
    drivers.push_back(std::make_unique<ChallengeDriver>());
    drivers.push_back(std::make_unique<SkinRewardDriver>());
    return drivers;
}

void AutoplayBot::SetStartLevel(GameSession& session, int level) {
    if (level <= 0) return;
    session.beforeStart([level](plat::Engine& engine) {
        engine.service<plat::KeyValueStore>().setInt(AttrName::LevelNum, level);
    });
}

bool AutoplayBot::succeeded() const {
    if (!finished() || m_solved != m_levels) return false;
    return !m_shopAsked || (!m_shop.Wanted() && !m_shop.Visits().empty() && m_shop.Visits().back().closed);
}

bool AutoplayBot::levelReady() const {
    GamePlay* p = play();
    return p && p->IsGameState() && p->IsStageReady && !p->IsResetting() && p->Level && p->Dropper &&
           !p->Dropper->IsDoing;
}

std::optional<glm::vec2> AutoplayBot::TapPoint(plat::Engine& engine, PaintFloor& floor) {
    GamePlay* p = play();
    plat::Camera* camera = p ? p->GameCamera.get() : nullptr;
    plat::MeshHolder* holder = floor.object().getComponent<plat::MeshHolder>();
    plat::Mesh* mesh = holder ? holder->get() : nullptr;
    if (!camera || !mesh || mesh->indices().empty()) return std::nullopt;

    // Candidates: the middle of the region's bounds, then points spread over its upward faces,
    // biggest faces first. Regions may lie partly under later ones, so a face's centre alone is
    // not enough: each face is sampled on a small barycentric grid.
    const plat::Transform& t = holder->transform();
    struct Candidate {
        float area;
        glm::vec3 world;
    };
    std::vector<Candidate> candidates{{1e9f, t.transformPoint(mesh->bounds().center)}};
    const auto& v = mesh->vertices();
    const auto& idx = mesh->indices();
    constexpr int kGrid = 8;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        glm::vec3 a = t.transformPoint(v[idx[i]]), b = t.transformPoint(v[idx[i + 1]]), c = t.transformPoint(v[idx[i + 2]]);
        glm::vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        if (len <= 0.0f || std::abs(n.y) < 0.5f * len) continue; // walls
        candidates.push_back({len * 0.5f, (a + b + c) / 3.0f});
        for (int p = 1; p < kGrid; ++p)
            for (int q = 1; p + q < kGrid; ++q) {
                float u = static_cast<float>(p) / kGrid, w = static_cast<float>(q) / kGrid;
                candidates.push_back({len * 0.5f, a + (b - a) * u + (c - a) * w});
            }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& x, const Candidate& y) { return x.area > y.area; });

    glm::vec2 screen(engine.service<plat::RenderSystem>().screenSize());
    const plat::Physics& physics = engine.service<plat::Physics>();
    plat::PointerRouter& router = engine.service<plat::PointerRouter>();
    TouchPad* pad = touchPad();
    for (const Candidate& candidate : candidates) {
        glm::vec3 s = camera->worldToScreenPoint(candidate.world);
        glm::vec2 point(s);
        if (s.z <= 0.0f || point.x < 1.0f || point.y < 1.0f || point.x > screen.x - 1.0f || point.y > screen.y - 1.0f)
            continue;
        plat::Ray ray = camera->screenPointToRay(point);
        auto hit = physics.rayCast(ray.origin, ray.direction);
        if (!hit || !hit->object || hit->object->getComponent<PaintFloor>() != &floor) continue;
        // A button or pop-up over the picture would take the press instead of the touch surface.
        if (pad && plat::PointerRouter::targetFor(router.hitTest(point)) != pad) continue;
        return point;
    }
    return std::nullopt;
}

bool AutoplayBot::plan() {
    GamePlay* p = play();
    std::vector<glm::vec4> targets, paints;
    for (const auto& f : p->Level->paintFloors) {
        if (!f) return false;
        targets.push_back(f->originPaintColor);
        paints.push_back(f->IsEmpty ? PaintFloor::EmptyColor : f->Color);
    }
    LevelSolver::Puzzle puzzle = LevelSolver::fromColours(targets, paints, p->Dropper->Colors);
    LevelSolver::Result result = LevelSolver::solve(puzzle);
    if (!result.solved()) {
        plat::Log::error("autoplay: level " + std::to_string(p->CurrentLevel) + " cannot be solved from here: " +
                         result.message);
        return false;
    }
    m_plan = result.taps;
    return true;
}

void AutoplayBot::finishLevel(Outcome outcome, const std::string& why) {
    m_current.solved = outcome == Outcome::Solved;
    m_current.skipped = outcome == Outcome::Skipped;
    m_current.frames = m_engine.time().frameCount() - m_levelStartFrame;
    m_reports.push_back(m_current);
    const std::string level =
        "autoplay: level " + std::to_string(m_current.level) + " (" + m_current.name + ")";
    switch (outcome) {
    case Outcome::Solved:
        ++m_solved;
        plat::Log::info(level + " solved in " + std::to_string(m_current.taps) + " taps, " +
                        std::to_string(m_current.frames) + " frames");
        break;
    case Outcome::Skipped:
        ++m_skipped;
        plat::Log::info(level + " skipped by a video after " + std::to_string(m_current.taps) + " taps");
        break;
    case Outcome::Failed: plat::Log::error(level + " not solved: " + why); break;
    }
    if (outcome == Outcome::Failed) {
        finishRun();
        return;
    }
    // After the last level the bot still goes through its reward screens, so what they pay is
    // in the store when the run ends.
    m_phase = Phase::Waiting;
    m_waitingSince = m_lastActivity = m_engine.time().frameCount();
}

void AutoplayBot::finishRun() {
    m_phase = Phase::Finished;
    std::string summary = "autoplay: " + std::to_string(m_solved) + " of " + std::to_string(m_levels) + " levels solved";
    if (m_skipped > 0) summary += ", " + std::to_string(m_skipped) + " skipped";
    plat::Log::info(summary);
    std::string paid = "autoplay: the reward screens paid " + std::to_string(m_hand.coinsPaid()) + " coins";
    const char* sep = ": ";
    for (const BotHand::Payment& p : m_hand.payments()) {
        paid += sep + std::string("level ") + std::to_string(p.level) + " " + p.screen + " " + std::to_string(p.coins);
        sep = ", ";
    }
    plat::Log::info(paid);
}

nlohmann::json AutoplayBot::dump() const {
    nlohmann::json levels = nlohmann::json::array();
    for (const LevelReport& r : m_reports)
        levels.push_back({{"level", r.level}, {"name", r.name}, {"taps", r.taps}, {"frames", r.frames},
                          {"solved", r.solved}, {"skipped", r.skipped}});
    nlohmann::json paid = nlohmann::json::array();
    for (const BotHand::Payment& p : m_hand.payments())
        paid.push_back({{"level", p.level}, {"screen", p.screen}, {"coins", p.coins}});
    return {{"levels", levels}, {"payments", paid}, {"coinsPaid", m_hand.coinsPaid()}, {"finished", finished()},
            {"succeeded", succeeded()}};
}

std::string AutoplayBot::onScreen() const {
    std::string out;
    auto add = [&out](const std::string& what) { out += (out.empty() ? "" : ", ") + what; };
    if (UIManager* ui = UIManager::Instance.get())
        for (plat::UIRect* layer : {ui->Popup.get(), ui->Top.get()}) {
            if (!layer) continue;
            for (plat::Transform* child : layer->transform().children())
                if (!child->object().isDestroyed() && child->object().activeSelf()) add(child->object().name());
        }
    const std::string main = m_engine.sceneName(m_engine.activeScene());
    for (const std::string& scene : m_engine.loadedScenes())
        if (scene != main) add("the scene " + scene);
    GamePlay* p = play();
    if (p && p->IsSuccessRunning()) add("the success sequence");
    return out;
}

// The first driver whose screen is up takes the frame.
bool AutoplayBot::stepDrivers() {
    for (const auto& driver : m_drivers)
        if (driver->step(m_hand)) {
            m_lastDriver = driver->name();
            return true;
        }
    return false;
}

// Time spent in front of an ad or in the shop is not the level's.
void AutoplayBot::standStill() {
    ++m_frameLimit;
    ++m_waitingSince;
    ++m_levelStartFrame;
    ++m_lastActivity;
}

// A visit asked for goes first while a level is in play; the bot plans from what the level
// holds once the shop has closed.
bool AutoplayBot::visitShop() {
    if (!m_shop.step(m_hand)) return false;
    m_lastDriver = m_shop.name();
    standStill();
    return true;
}

// Between levels: the reward screens after a solved one, then the next level's own start. A
// level is only played once nothing covers it: a screen no driver knows stops the bot there.
void AutoplayBot::wait(int frame) {
    if (stepDrivers()) {
        m_lastActivity = frame;
    } else if (visitShop()) {
        return;
    } else if (levelReady()) {
        if (onScreen().empty() && !m_shop.Wanted()) {
            if (m_solved >= m_levels)
                finishRun();
            else
                startLevel(frame);
            return;
        }
    } else if (GamePlay* p = play(); p && p->GameState == pipette::GameState::Result) {
        if (!onScreen().empty()) {
            m_lastActivity = frame;
        } else if (frame - m_lastActivity > kQuietFrames) {
            // No reward screen in this scene: the success sequence has stored the next level
            // number, so the bot takes the road the screens would.
            plat::Log::info("autoplay: no reward screen after level " + std::to_string(p->CurrentLevel) +
                            "; going on to the next level");
            p->NextLevel();
            m_lastActivity = frame;
        }
    }
    if (frame - m_waitingSince <= kWaitFrames) return;
    GamePlay* p = play();
    const std::string screen = onScreen();
    if (p && (p->GameState == pipette::GameState::Result || !screen.empty())) {
        const char* where = p->GameState == pipette::GameState::Result ? "after" : "at the start of";
        plat::Log::error(std::string("autoplay: stuck ") + where + " level " + std::to_string(p->CurrentLevel) + ": on screen: " +
                         (screen.empty() ? std::string("nothing") : screen) +
                         (m_lastDriver.empty() ? std::string() : "; last driver: " + m_lastDriver));
        finishRun();
        return;
    }
    m_current = LevelReport{p ? p->CurrentLevel : 0, p ? p->LevelData.Name : "", 0, 0, false, false};
    m_levelStartFrame = frame;
    finishLevel(Outcome::Failed, "the level never became ready for taps");
}

void AutoplayBot::startLevel(int frame) {
    GamePlay* p = play();
    m_current = LevelReport{p->CurrentLevel, p->LevelData.Name, 0, 0, false, false};
    m_levelStartFrame = frame;
    m_replans = 0;
    if (!plan()) {
        finishLevel(Outcome::Failed, "no solution");
        return;
    }
    m_frameLimit = kFramesPerLevel + kFramesPerTap * static_cast<int>(m_plan.size());
    m_phase = Phase::Settling;
}

// A rewarded skip has started the next level; any other outcome leaves this one to play on.
// The press went out at m_waitingSince and its release a frame later; the button hears the
// release after the bot's turn, so the video is known to be asked for from the frame after.
// Like an ad on screen, the video's time does not count against the level (not every network
// puts its video up as a test ad).
void AutoplayBot::skipping(int frame) {
    GamePlay* p = play();
    if (p && p->CurrentLevel != m_current.level) {
        finishLevel(Outcome::Skipped, "");
        return;
    }
    ++m_levelStartFrame;
    if (m_hand.holding() || frame - m_waitingSince < 2 || SkipButtonDriver::WaitingForVideo(m_hand)) return;
    m_phase = Phase::Settling;
    m_waitingSince = frame;
}

void AutoplayBot::tapNext(plat::PointerRouter& router, int frame) {
    GamePlay* p = play();
    int region = m_plan.front();
    const auto& floors = p->Level->paintFloors;
    PaintFloor* floor = region >= 0 && region < static_cast<int>(floors.size()) ? floors[region].get() : nullptr;
    std::optional<glm::vec2> point = floor ? TapPoint(m_engine, *floor) : std::nullopt;
    if (!point) {
        finishLevel(Outcome::Failed, "no screen point reaches region " + std::to_string(region));
        return;
    }
    // What the dropper should hold once this tap is done.
    size_t held = p->Dropper->Colors.size();
    m_expectedColours = floor->IsEmpty ? held - 1 : held + 1;
    m_point = *point;
    m_plan.erase(m_plan.begin());
    ++m_current.taps;
    if (touchPad()) {
        router.down(m_point);
        m_phase = Phase::Releasing;
    } else {
        // No touch surface in this scene: the release goes straight to the play controller.
        plat::PointerEventData e;
        e.position = e.pressPosition = m_point;
        p->OnPointerDown(e);
        p->OnPointerUp(e);
        m_phase = Phase::Settling;
    }
    m_waitingSince = frame;
}

// On the rating level the first matching drop opens the rating prompt, and closing it ends the
// level as solved: the bot presses "later" like a player who does not want to rate.
bool AutoplayBot::closeRatePrompt(plat::PointerRouter& router, int frame) {
    UIRate* prompt = m_engine.findComponent<UIRate>();
    if (!prompt || prompt->Clicked()) return prompt != nullptr;
    plat::Transform* later = prompt->transform().find("Panel/BtnLater");
    plat::UIRect* rect = later ? later->object().getComponent<plat::UIRect>() : nullptr;
    if (!rect) {
        prompt->OnClickClose();
        return true;
    }
    m_point = rect->screenCenter();
    router.down(m_point);
    m_phase = Phase::Releasing;
    m_waitingSince = frame;
    return true;
}

void AutoplayBot::release(plat::PointerRouter& router) {
    router.up(m_point);
    m_phase = Phase::Settling;
}

bool AutoplayBot::watchAd(plat::PointerRouter& router) {
    if (m_closingAd) {
        router.up(m_adPoint);
        m_closingAd = false;
        return true;
    }
    auto* overlay = m_engine.findService<plat::TestAdOverlay>();
    plat::TestAdScreen* ad = overlay ? overlay->current() : nullptr;
    if (!ad) return false;
    standStill();
    if (!ad->viewerWantsClose()) return true;
    plat::UIRect* close = ad->CloseButton ? ad->CloseButton->getComponent<plat::UIRect>() : nullptr;
    if (!close) {
        ad->OnClickClose();
        return true;
    }
    m_adPoint = close->screenCenter();
    router.down(m_adPoint);
    m_closingAd = true;
    return true;
}

void AutoplayBot::step(plat::PointerRouter& router, int frame) {
    if (m_phase == Phase::Finished) return;
    if (m_phase != Phase::Releasing && !m_hand.holding() && watchAd(router)) return;
    m_hand.releaseHeld(router);
    if (m_phase == Phase::Waiting) {
        wait(frame);
        if (m_phase != Phase::Settling) return;
        // fall through to the level's first tap below
    }
    GamePlay* p = play();
    if (frame - m_levelStartFrame > m_frameLimit) {
        finishLevel(Outcome::Failed, "out of time after " + std::to_string(m_current.taps) + " taps");
        return;
    }
    if (m_phase == Phase::Releasing) {
        release(router);
        return;
    }
    if (m_phase == Phase::Skipping) {
        skipping(frame);
        return;
    }
    // Settling.
    if (p->GameState == pipette::GameState::Result) {
        finishLevel(Outcome::Solved, "");
        return;
    }
    if (closeRatePrompt(router, frame)) return;
    if (!levelReady() || visitShop()) return;
    if (m_current.taps > 0 && p->Dropper->Colors.size() != m_expectedColours) {
        plat::Log::warning("autoplay: a tap on level " + std::to_string(p->CurrentLevel) +
                           " did not do what was planned; planning again");
        if (++m_replans > kMaxReplans || !plan()) {
            finishLevel(Outcome::Failed, "taps keep missing");
            return;
        }
        m_expectedColours = p->Dropper->Colors.size();
    }
    if (m_plan.empty()) return; // the last drop is settling into the success check
    if (m_skip.step(m_hand)) {
        m_phase = Phase::Skipping;
        m_waitingSince = frame;
        return;
    }
    tapNext(router, frame);
}

} // namespace pipette
