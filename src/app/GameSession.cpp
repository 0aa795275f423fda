#include "app/GameSession.h"

#include <fstream>

#include "app/GameRegistry.h"
#include "platform/base/DataFolder.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSeed.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneLoader.h"
#include "platform/content/StateDump.h"
#include "platform/core/Engine.h"
#include "platform/sdk/SdkProfile.h"
#include "platform/store/KeyValueStore.h"

namespace pipette {

GameSession::GameSession(const AppOptions& options) : m_options(options), m_engine(std::make_unique<plat::Engine>()) {
    registerAllClasses();
    // --seed: every generator the game seeds from the clock takes this seed instead, so runs repeat.
    if (m_options.seed)
        plat::RandomSeed::fix(*m_options.seed);
    else
        plat::RandomSeed::release();
    plat::Engine& e = *m_engine;
    if (m_options.headless) {
        // Headless runs are exact: real time advances by the frame step, and the date-time clock
        // starts at a fixed reading unless a seed-free run wants the wall clock.
        auto clock = std::make_shared<plat::ManualClock>();
        e.time().setClock(clock);
        e.setFrameStep(kHeadlessFrameStep);
    }
    auto& data = e.service<plat::DataFolder>();
    if (!m_options.dataDir.empty()) data.set(m_options.dataDir);
    plat::Log::openFile(data.file("pipette.log"));
    if (!m_options.contentDir.empty()) e.service<plat::Resources>().setRoot(m_options.contentDir);
    if (!m_options.sdkProfile.empty()) e.service<plat::SdkProfile>().loadFile(m_options.sdkProfile);
    auto& store = e.service<plat::KeyValueStore>();
    store.open(data.file("store.sqlite"));
    e.service<plat::StateDumpSections>().add("store", [&store] { return store.dump(); });
}

GameSession::~GameSession() {
    m_engine.reset();
    plat::Log::closeFile();
}

bool GameSession::start() { return m_engine->service<plat::SceneLoader>().loadScene(kMainScene); }

void GameSession::runFrame() { m_engine->runFrame(); }

bool GameSession::writeStateDump(const std::string& file) const {
    std::ofstream out(file);
    if (!out) {
        plat::Log::error("cannot write the state dump " + file);
        return false;
    }
    out << m_engine->service<plat::StateDumpSections>().dump(*m_engine).dump(2) << "\n";
    return static_cast<bool>(out);
}

} // namespace pipette
