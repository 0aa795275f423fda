// Stored values as a later run finds them in the player's store: the input is a list of entries,
// one a line, "<kind><key>=<value>" with kind i (int), f (float) or s (text), put into the store
// of a fresh engine. Then everything that reads the store at start reads it as the game does: the
// profile (every int, bool and text attribute and the level number), the skin manager (the
// selection and the stored unlock list, "3|12|-7"), the app-start counter and the last login
// time; and the values are written back, as each attribute saves what it read, and dumped as the
// state dump shows them. A value the game never wrote must not crash any of them.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzGame.h"
#include "core/play/GameManager.h"
#include "device/notifications/MobileNotifications.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "platform/base/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/store/KeyValueStore.h"
#include "rewards/skins/SkinManager.h"

namespace {

struct StoredEntry {
    char kind;
    std::string key;
    std::string value;
};

std::vector<StoredEntry> readEntries(const uint8_t* data, size_t size) {
    std::vector<StoredEntry> entries;
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const size_t eq = line.find('=');
        if (line.size() < 2 || eq == std::string::npos || eq < 1) continue;
        entries.push_back({line[0], line.substr(1, eq - 1), line.substr(eq + 1)});
    }
    return entries;
}

// As the store reads a wider number from its file: clamped to the int range.
int clampedInt(const std::string& text) {
    long long v = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pipette::fuzz::registerGame();
    plat::Engine engine; // its store stays in memory: nothing here needs the disk
    pipette::fuzz::stepLikeHeadless(engine);
    plat::KeyValueStore& store = engine.service<plat::KeyValueStore>();
    for (const StoredEntry& e : readEntries(data, size)) {
        if (e.kind == 'i')
            store.setInt(e.key, clampedInt(e.value));
        else if (e.kind == 'f')
            store.setFloat(e.key, std::strtof(e.value.c_str(), nullptr));
        else
            store.setString(e.key, e.value);
    }

    pipette::Game::ResetServices();
    pipette::User& user = pipette::Game::User();
    user.LevelNum(user.LevelNum());
    pipette::Game::SkinManager().Init();
    (void)pipette::Game::SkinManager().GetCurrSkinInfo();
    plat::SceneObject* services = engine.createObject("Services");
    services->addComponent<pipette::GameManager>();
    auto* notifications = services->addComponent<pipette::MobileNotifications>();
    engine.runFrame(); // the counter counts this start
    const plat::LocalDateTime now = engine.time().now();
    const plat::LocalDateTime last = notifications->Test(now);
    if (last.month < 1 || last.month > 12 || last.day < 1 || last.day > 31) std::abort(); // a real date or now
    // The state dump's store section, written as the session writes it, must read back whatever the
    // values hold (a 1 MB text, NaN, bytes that are not UTF-8).
    const std::string dumped = store.dump().dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!nlohmann::json::parse(dumped, nullptr, false).is_object()) std::abort();
    pipette::Game::ResetServices();
    return 0;
}
