#include "app/GameSession.h"

#include <fstream>

#include "ads/inspector/AdsInspectorView.h"
#include "app/AppVersion.h"
#include "app/GameRegistry.h"
#include "framework/profile/Game.h"
#include "platform/base/DataFolder.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSeed.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneLoader.h"
#include "platform/content/StateDump.h"
#include "platform/debug/DevOverlay.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/SdkProfile.h"
#include "platform/sdk/TestAdOverlay.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreBatch.h"
#include "platform/system/DeviceProfile.h"
#include "platform/widgets/Screen.h"

namespace pipette {

GameSession::GameSession(const AppOptions& options) : m_options(options), m_engine(std::make_unique<plat::Engine>()) {
    registerAllClasses();
    // The locator's services read this engine's store: a session never inherits another's.
    Game::ResetServices();
    plat::Engine& e = *m_engine;
    if (m_options.seed)
        plat::RandomSeed::fix(*m_options.seed);
    else
        plat::RandomSeed::release();
    if (m_options.headless) {
        // Headless runs are exact: real time advances by the frame step. A seeded run also starts
        // its wall clock at a fixed reading, so everything seeded from the clock repeats.
        auto clock = std::make_shared<plat::ManualClock>();
        e.time().setClock(clock);
        e.setFrameStep(kHeadlessFrameStep);
        if (m_options.seed)
            e.time().setDateTime(std::make_shared<plat::FollowingDateTime>(
                plat::LocalDateTime{2026, 1, 1, 12, 0, 0, static_cast<int>(*m_options.seed % 1000)}, *clock));
    }
    auto& data = e.service<plat::DataFolder>();
    if (!m_options.dataDir.empty()) data.set(m_options.dataDir);
    plat::Log::setLevel(m_options.logLevel);
    plat::Log::openFile(data.file("pipette.log"), std::string("pipette ") + kAppVersion);
    auto& resources = e.service<plat::Resources>();
    if (!m_options.contentDir.empty()) resources.setRoot(m_options.contentDir);
    // The content this start will parse is parsed beside the store's and the display's opening,
    // by the list the previous start left.
    resources.prefetchJson(data.file(kPrefetchList));
    auto& device = e.service<plat::DeviceProfile>();
    if (!m_options.device.empty()) device.loadFile(m_options.device);
    if (!m_options.sdkProfile.empty()) e.service<plat::SdkProfile>().loadFile(m_options.sdkProfile);
    // The game's ads come up on screen; headless, the profile's viewer sits in front of them.
    e.service<plat::TestAdOverlay>().setAutoViewer(m_options.headless);
    auto& store = e.service<plat::KeyValueStore>();
    store.open(data.file("store.sqlite"));
    e.service<plat::StateDumpSections>().add("store", [&store] { return store.dump(); });
}

GameSession::~GameSession() {
    m_startWrites.reset(); // a session stopped before its first frame still keeps what it set
    m_engine.reset(); // components may still draw or log while they are destroyed
    m_display.reset();
    plat::Log::closeFile();
}

void GameSession::finishWrites() {
    m_startWrites.reset();
    m_engine->destroyAllObjects();
    m_engine->service<plat::KeyValueStore>().close();
    if (auto* analytics = m_engine->findService<plat::AnalyticsService>()) analytics->closeEventLog();
    plat::Log::closeFile();
}

bool GameSession::openDisplay() {
    if (m_options.render == RenderMode::None) return true;
    plat::DisplayOptions d;
    d.offscreen = m_options.render == RenderMode::Offscreen;
    if (d.offscreen) {
        // Offscreen pictures have the device's own resolution, as the player would see them.
        glm::ivec2 s = m_engine->service<plat::DeviceProfile>().screenSize();
        d.width = s.x;
        d.height = s.y;
    }
    d.programCache = m_engine->service<plat::DataFolder>().file(kProgramCache);
    m_display = plat::Display::open(d);
    if (!m_display) return false;
    m_engine->service<plat::RenderSystem>(); // draws every frame from now on, cameras or not
    glm::ivec2 s = m_display->screenSize();
    m_engine->service<plat::Screen>().setSize(s.x, s.y);
    return true;
}

bool GameSession::start() {
    m_startWrites = std::make_unique<plat::StoreBatch>(m_engine->service<plat::KeyValueStore>());
    for (auto& w : m_beforeStart) w(*m_engine);
    if (m_options.adInspector) m_engine->service<plat::DevOverlay>().open(AdsInspectorView::kName);
    bool loaded = m_engine->service<plat::SceneLoader>().loadScene(kMainScene);
    if (!loaded) m_startWrites.reset();
    return loaded;
}

void GameSession::runFrame() {
    m_engine->runFrame();
    m_startWrites.reset();
    // A start's parsing ends with its first frame (screens, templates and meshes are built lazily in it).
    if (m_firstFrameRun) return;
    m_firstFrameRun = true;
    m_engine->service<plat::Resources>().saveJsonList(m_engine->service<plat::DataFolder>().file(kPrefetchList));
}

bool GameSession::writeStateDump(const std::string& file) const {
    std::ofstream out(file);
    if (!out) {
        plat::Log::error("cannot write the state dump " + file);
        return false;
    }
    // Text is repaired where it enters; replacing here too means a byte that slipped past costs one
    // U+FFFD instead of the whole dump.
    out << m_engine->service<plat::StateDumpSections>().dump(*m_engine).dump(2, ' ', false,
                                                                               nlohmann::json::error_handler_t::replace)
        << "\n";
    return static_cast<bool>(out);
}

} // namespace pipette
