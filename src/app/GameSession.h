#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace plat {
class Engine;
class Display;
class StoreBatch;
} // namespace plat

namespace pipette {

// One run of the game: the engine with its services set up from the options (data folder, log
// file, store, content, device profile, clocks, seeds), then the main scene. The window and
// headless runners both drive a session frame by frame; tests use it to run the real start-up.
class GameSession {
public:
    explicit GameSession(const AppOptions& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Work to do before the main scene loads (the autoplay bot sets the level number here).
    void beforeStart(std::function<void(plat::Engine&)> work) { m_beforeStart.push_back(std::move(work)); }
    // Loads the main scene; false (with an error line) when the content is unusable.
    bool start();
    // The store changes of start() and of the first frame (every persisted value read is written
    // back) reach the disk together, in one transaction, when that first frame ends.
    void runFrame();
    plat::Engine& engine() { return *m_engine; }
    const AppOptions& options() const { return m_options; }
    bool writeStateDump(const std::string& file) const;
    // Everything the run wrote made durable, as if the session were destroyed, without freeing
    // anything: the start-up writes committed, every object's destroy hooks run (they may still
    // log or save), the store, the analytics event log and the game log closed. For a process
    // that ends right after; the destructor afterwards still works.
    void finishWrites();

    // Opens the window or the offscreen surface the options ask for (none for --render none);
    // false when a surface was asked for and none could be made.
    bool openDisplay();
    plat::Display* display() const { return m_display.get(); }

    static constexpr double kHeadlessFrameStep = 1.0 / 60.0;
    static constexpr const char* kMainScene = "Main";
    // In the data folder: the content files the last start parsed, to parse ahead at the next.
    static constexpr const char* kPrefetchList = "content-prefetch.txt";
    static constexpr const char* kProgramCache = "program-cache";

private:
    AppOptions m_options;
    std::unique_ptr<plat::Engine> m_engine;
    std::unique_ptr<plat::Display> m_display;
    std::unique_ptr<plat::StoreBatch> m_startWrites;
    std::vector<std::function<void(plat::Engine&)>> m_beforeStart;
    bool m_firstFrameRun = false;
};

} // namespace pipette
