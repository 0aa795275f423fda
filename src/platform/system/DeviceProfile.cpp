/*
 * Holds the settings of the simulated phone, such as its platform, locale and screen. Construction
 * with an engine registers a state dump section and then applies the default resource; loadFile()
 * can lay another file over it later. Both go through apply(), which checks each field by itself
 * and changes only those present and valid. A profile may therefore name just the fields it wants
 * to change, and the rest keep what they had.
 */
#include "platform/system/DeviceProfile.h"

#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/content/StateDump.h"
#include "platform/runtime/Engine.h"
#include "platform/system/DeviceVibration.h"
#include "platform/system/JavaBridge.h"
#include "platform/system/UrlOpener.h"

namespace plat {
namespace {
constexpr int kMaxScreenSide = 16384;

// Names are case-sensitive: android is refused. On false the output is not written, so the caller
// must not read it. The names have to agree with nameOf().
bool platformFromName(const std::string& name, DevicePlatform& out) {
    if (name == "Android") out = DevicePlatform::Android;
    else if (name == "iPhone") out = DevicePlatform::IPhone;
    else if (name == "WindowsEditor") out = DevicePlatform::WindowsEditor;
    else if (name == "Desktop") out = DevicePlatform::Desktop;
    else return false;
    return true;
}
} // namespace

DeviceProfile::DeviceProfile() = default;

DeviceProfile::DeviceProfile(Engine& engine) {
    // What the game did to the simulated phone shows in state dumps.
    Engine* e = &engine;
    // The callback outlives this constructor and keeps plain pointers, so the profile and the
    // engine must stay alive and in place for as long as the section can be dumped.
    engine.service<StateDumpSections>().add("device", [this, e] {
        nlohmann::json j{{"profile", toJson()}};
        // Services that are not found leave their keys out of the dump.
        if (auto* urls = e->findService<UrlOpener>()) j["openedUrls"] = urls->opened();
        if (auto* motor = e->findService<DeviceVibration>())
            j["vibration"] = {{"count", motor->count()}, {"onMilliseconds", motor->totalOnMilliseconds()}};
        if (auto* bridge = e->findService<JavaBridge>()) {
            j["toasts"] = bridge->toasts();
            j["javaCalls"] = bridge->calls().size();
        }
        return j;
    });
    Resources& res = engine.service<Resources>();
    if (!res.exists(kDefaultResource, {".json"})) {
        Log::error(std::string("device profile ") + kDefaultResource + " is missing; using the built-in phone");
        return;
    }
    // The result can be ignored: apply() has logged what it refused, and those fields keep their
    // built-in values.
    if (auto j = res.readJson(kDefaultResource)) apply(*j, kDefaultResource);
}

bool DeviceProfile::loadFile(const std::string& file) {
    auto text = Resources::readFile(file);
    if (!text) {
        Log::error("cannot read the device profile " + file);
        return false;
    }
    // The false turns exceptions off, so malformed text gives a discarded value to test instead of
    // a throw.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        Log::error("device profile " + file + " is not valid JSON");
        return false;
    }
    return apply(j, file);
}

// Not all or nothing: with a valid model and a displayScale of 0, the model changes, the scale
// stays and the result is false.
bool DeviceProfile::apply(const nlohmann::json& p, const std::string& source) {
    if (!p.is_object()) {
        Log::error("device profile " + source + " is not a JSON object");
        return false;
    }
    bool ok = true;
    auto reject = [&](const std::string& what) {
        Log::error("device profile " + source + ": " + what + "; the previous value stays");
        ok = false;
    };
    auto text = [&](const char* key, std::string& into) {
        // An absent key is no error. The test must also come first, because operator[] on a const
        // JSON object requires the key to exist.
        if (!p.contains(key)) return;
        if (p[key].is_string())
            into = p[key].get<std::string>();
        else
            reject(std::string("\"") + key + "\" is not a string");
    };
    if (p.contains("platform")) {
        DevicePlatform platform;
        if (p["platform"].is_string() && platformFromName(p["platform"].get<std::string>(), platform))
            m_platform = platform;
        else
            reject("\"platform\" is not Android, iPhone, WindowsEditor or Desktop");
    }
    text("model", m_model);
    text("locale", m_locale);
    text("packageId", m_packageId);
    if (p.contains("screen")) {
        const auto& s = p["screen"];
        // The order matters: the sizes and types are checked before get<int>() reads them. [1080,
        // 2400] passes, while [1080.5, 2400] and [0, 2400] are refused; a side of exactly 16384 is
        // still allowed.
        if (s.is_array() && s.size() == 2 && s[0].is_number_integer() && s[1].is_number_integer() &&
            s[0].get<int>() > 0 && s[1].get<int>() > 0 && s[0].get<int>() <= kMaxScreenSide &&
            s[1].get<int>() <= kMaxScreenSide)
            m_screen = {s[0].get<int>(), s[1].get<int>()};
        else
            reject("\"screen\" is not [width, height] in pixels");
    }
    if (p.contains("displayScale")) {
        if (p["displayScale"].is_number() && p["displayScale"].get<float>() > 0.0f)
            m_displayScale = p["displayScale"].get<float>();
        else
            reject("\"displayScale\" is not a positive number");
    }
    return ok;
}

// en_US gives en. Without an underscore find() returns npos, and substr then takes the whole
// locale.
std::string DeviceProfile::language() const { return m_locale.substr(0, m_locale.find('_')); }

std::string DeviceProfile::country() const {
    size_t u = m_locale.find('_');
    // For en_US the underscore is at 2, so the country starts at 3: US. The npos test is needed
    // because npos + 1 wraps to 0 and would return the whole locale.
    return u == std::string::npos ? std::string() : m_locale.substr(u + 1);
}

std::string DeviceProfile::nameOf(DevicePlatform p) {
    switch (p) {
    case DevicePlatform::Android: return "Android";
    case DevicePlatform::IPhone: return "iPhone";
    case DevicePlatform::WindowsEditor: return "WindowsEditor";
    case DevicePlatform::Desktop: return "Desktop";
    }
    return "Desktop";
}

// Uses the same keys as apply() reads. The screen comes out as an array, since the JSON library
// makes an object only from pairs that start with a string.
nlohmann::json DeviceProfile::toJson() const {
    return {{"platform", platformName()}, {"model", m_model},       {"screen", {m_screen.x, m_screen.y}},
            {"displayScale", m_displayScale}, {"locale", m_locale}, {"packageId", m_packageId}};
}

} // namespace plat
