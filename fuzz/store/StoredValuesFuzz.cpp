// Stored values as a later run finds them in the player's store: the input is a list of entries,
// one a line, "<kind><key>=<value>" with kind i (int), f (float) or s (text), written into the
// store of a fresh data folder before the real game starts headless and plays five seconds. Every
// attribute kind (ints, bools, texts), the stored lists ("3|12|-7") and the last login time are
// read as the game reads them at start; a value the game never wrote must not crash it.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "FuzzGame.h"
#include "platform/runtime/Engine.h"
#include "platform/store/KeyValueStore.h"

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
    static const pipette::fuzz::FuzzFolder folder;
    const std::vector<StoredEntry> entries = readEntries(data, size);
    auto game = pipette::fuzz::startGame(pipette::AppOptions{}, folder.file("data"), [&entries](plat::Engine& engine) {
        plat::KeyValueStore& store = engine.service<plat::KeyValueStore>();
        for (const StoredEntry& e : entries) {
            if (e.kind == 'i')
                store.setInt(e.key, clampedInt(e.value));
            else if (e.kind == 'f')
                store.setFloat(e.key, std::strtof(e.value.c_str(), nullptr));
            else
                store.setString(e.key, e.value);
        }
    });
    for (int frame = 0; frame < 300; ++frame) game->runFrame();
    return 0;
}
