#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace plat {

class Engine;

// How the simulated outside services behave in this run: one JSON document with a section per
// service ("analytics", "facebook", ...). It comes from --sdk-profile FILE or, when none was
// given, from the content file Sdk/DefaultProfile.json. A missing or broken profile is logged
// and every service falls back to its own built-in behaviour.
class SdkProfile {
public:
    static constexpr const char* kDefaultResource = "Sdk/DefaultProfile.json";

    explicit SdkProfile(Engine& engine) : m_engine(engine) {}

    bool loadFile(const std::string& file); // false (and an error line) when unreadable or not JSON
    void set(nlohmann::json document);      // tests and tools hand a profile over directly
    const nlohmann::json& document();       // loads the default profile on first use
    // The section of one service; an empty object when the profile has none.
    nlohmann::json section(const std::string& service);

private:
    Engine& m_engine;
    nlohmann::json m_document;
    bool m_loaded = false;
};

} // namespace plat
