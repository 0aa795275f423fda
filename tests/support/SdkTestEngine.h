#pragma once
#include <filesystem>
#include <memory>
#include <stdlib.h>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/sdk/SdkProfile.h"

namespace plat::test {

// A fresh folder under the system temp folder, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pipette-sdk-XXXXXX").string();
        m_path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// A wall clock stuck at one reading, so millisecond-seeded draws are exact.
class FixedDateTime : public DateTimeSource {
public:
    explicit FixedDateTime(LocalDateTime t) : m_t(t) {}
    LocalDateTime now() const override { return m_t; }
    void setMillisecond(int ms) { m_t.millisecond = ms; }

private:
    LocalDateTime m_t;
};

// An engine stepping 1/60 s of manual real time per frame, with the simulated SDKs following
// the given profile (an empty object: every service's built-in behaviour).
class SdkTestEngine {
public:
    explicit SdkTestEngine(nlohmann::json profile = nlohmann::json::object())
        : clock(std::make_shared<ManualClock>()) {
        engine.time().setClock(clock);
        engine.setFrameStep(1.0 / 60.0);
        engine.service<SdkProfile>().set(std::move(profile));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame();
    }
    // Runs frames until `seconds` of real time have passed.
    void runSeconds(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    Engine engine;
    std::shared_ptr<ManualClock> clock;
};

} // namespace plat::test
