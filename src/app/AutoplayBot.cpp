#include "app/AutoplayBot.h"

#include <algorithm>

#include "app/ChallengeDriver.h"
#include "app/GameSession.h"
#include "app/RewardSceneDriver.h"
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
#include "rewards/results/SuccScreen.h"

namespace pipette {

namespace {

constexpr int kMaxReplans = 5;
constexpr int kFramesPerTap = 180;   // a draw or drop takes well under a second
constexpr int kFramesPerLevel = 900; // reset, slide and capture, plus slack
constexpr int kStartTimeout = 1800;  // frames to wait for a level to come in
constexpr int kFramesOnSuccessScreen = 30; // its pop-up animation is over by then

GamePlay* play() { return GamePlay::Instance.get(); }

// The screens the bot knows how to get through besides the puzzle.
std::vector<std::unique_ptr<ScreenDriver>> MakeDrivers() {
    std::vector<std::unique_ptr<ScreenDriver>> drivers;
    drivers.push_back(std::make_unique<ChallengeDriver>());
    drivers.push_back(std::make_unique<RewardSceneDriver>());
    return drivers;
}

// The touch surface, when the scene has one that is showing.
TouchPad* touchPad() {
    UIManager* ui = UIManager::Instance.get();
    TouchPad* pad = ui ? ui->TouchPad.get() : nullptr;
    return pad && pad->isActiveAndEnabled() ? pad : nullptr;
}

} // namespace

AutoplayBot::AutoplayBot(plat::Engine& engine, int levels)
    : m_engine(engine), m_levels(levels), m_hand(engine, OfferPolicy::Accept, 1), m_drivers(MakeDrivers()) {
    m_feeder = engine.service<plat::PointerRouter>().addFeeder(
        [this](plat::PointerRouter& router, int frame) { step(router, frame); });
    if (m_levels <= 0) m_phase = Phase::Finished;
    // The bot is the one in front of the screen now, ads included.
    if (auto* overlay = engine.findService<plat::TestAdOverlay>()) overlay->setAutoViewer(false);
}

AutoplayBot::~AutoplayBot() {
    if (plat::PointerRouter* router = m_engine.findService<plat::PointerRouter>()) router->removeFeeder(m_feeder);
}

void AutoplayBot::SetStartLevel(GameSession& session, int level) {
    if (level <= 0) return;
    session.beforeStart([level](plat::Engine& engine) {
        engine.service<plat::KeyValueStore>().setInt(AttrName::LevelNum, level);
    });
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

void AutoplayBot::finishLevel(bool solved, const std::string& why) {
    m_current.solved = solved;
    m_current.frames = m_engine.time().frameCount() - m_levelStartFrame;
    m_reports.push_back(m_current);
    if (solved) {
        ++m_solved;
        plat::Log::info("autoplay: level " + std::to_string(m_current.level) + " (" + m_current.name + ") solved in " +
                        std::to_string(m_current.taps) + " taps, " + std::to_string(m_current.frames) + " frames");
    } else {
        plat::Log::error("autoplay: level " + std::to_string(m_current.level) + " (" + m_current.name +
                         ") not solved: " + why);
    }
    if (!solved || static_cast<int>(m_reports.size()) >= m_levels) {
        m_phase = Phase::Finished;
        plat::Log::info("autoplay: " + std::to_string(m_solved) + " of " + std::to_string(m_levels) + " levels solved");
        return;
    }
    m_phase = Phase::Advancing;
    m_waitingSince = m_engine.time().frameCount();
}

void AutoplayBot::pressNextLevel(plat::PointerRouter& router, int frame) {
    if (frame - m_waitingSince < kFramesOnSuccessScreen) return;
    SuccScreen* screen = SuccScreen::Instance.get();
    plat::UIRect* next = screen && screen->BtnContinue1 ? screen->BtnContinue1->getComponent<plat::UIRect>() : nullptr;
    m_waitingSince = frame;
    m_phase = Phase::Waiting;
    if (!next) {
        // No success screen in this scene: the level number has been stored, so the bot takes
        // the road the screen would.
        GamePlay* p = play();
        Game::User().LevelNum(p->CurrentLevel + 1);
        p->NextLevel();
        return;
    }
    m_point = next->screenCenter();
    router.down(m_point);
    m_phase = Phase::Leaving;
}

void AutoplayBot::tapNext(plat::PointerRouter& router, int frame) {
    GamePlay* p = play();
    int region = m_plan.front();
    const auto& floors = p->Level->paintFloors;
    PaintFloor* floor = region >= 0 && region < static_cast<int>(floors.size()) ? floors[region].get() : nullptr;
    std::optional<glm::vec2> point = floor ? TapPoint(m_engine, *floor) : std::nullopt;
    if (!point) {
        finishLevel(false, "no screen point reaches region " + std::to_string(region));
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
    ++m_frameLimit;
    ++m_waitingSince;
    ++m_levelStartFrame;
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

bool AutoplayBot::driveScreens() {
    for (auto& driver : m_drivers)
        if (driver->step(m_hand)) return true;
    return false;
}

void AutoplayBot::step(plat::PointerRouter& router, int frame) {
    if (m_phase == Phase::Finished) return;
    if (m_hand.releaseHeld(router)) return;
    if (m_phase != Phase::Releasing && m_phase != Phase::Leaving && watchAd(router)) return;
    if (m_phase == Phase::Advancing) {
        if (driveScreens()) {
            m_waitingSince = frame;
            return;
        }
        pressNextLevel(router, frame);
        return;
    }
    if (m_phase == Phase::Leaving) {
        router.up(m_point); // the level that follows is not being timed yet
        m_phase = Phase::Waiting;
        return;
    }
    GamePlay* p = play();
    if (m_phase == Phase::Waiting) {
        if (!levelReady()) {
            if (frame - m_waitingSince > kStartTimeout) {
                m_current = LevelReport{p ? p->CurrentLevel : 0, p ? p->LevelData.Name : "", 0, 0, false};
                m_levelStartFrame = frame;
                finishLevel(false, "the level never became ready for taps");
            }
            return;
        }
        if (driveScreens()) {
            m_waitingSince = frame;
            return;
        }
        m_current = LevelReport{p->CurrentLevel, p->LevelData.Name, 0, 0, false};
        m_levelStartFrame = frame;
        m_replans = 0;
        if (!plan()) {
            finishLevel(false, "no solution");
            return;
        }
        m_frameLimit = kFramesPerLevel + kFramesPerTap * static_cast<int>(m_plan.size());
        m_phase = Phase::Settling; // fall through to the first tap below
    }
    if (frame - m_levelStartFrame > m_frameLimit) {
        finishLevel(false, "out of time after " + std::to_string(m_current.taps) + " taps");
        return;
    }
    if (m_phase == Phase::Releasing) {
        release(router);
        return;
    }
    // Settling.
    if (p->GameState == pipette::GameState::Result) {
        finishLevel(true, "");
        return;
    }
    if (closeRatePrompt(router, frame)) return;
    if (!levelReady()) return;
    if (m_current.taps > 0 && p->Dropper->Colors.size() != m_expectedColours) {
        plat::Log::warning("autoplay: a tap on level " + std::to_string(p->CurrentLevel) +
                           " did not do what was planned; planning again");
        if (++m_replans > kMaxReplans || !plan()) {
            finishLevel(false, "taps keep missing");
            return;
        }
        m_expectedColours = p->Dropper->Colors.size();
    }
    if (m_plan.empty()) return; // the last drop is settling into the success check
    tapNext(router, frame);
}

} // namespace pipette
