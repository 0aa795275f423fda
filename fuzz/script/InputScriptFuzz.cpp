// --script files: InputScript::parse on any text, then a script that parsed is fed to an engine
// with a canvas and a button, frame by frame up to its last command (at most a few seconds of
// frames: the later ones run the same code). Every malformed line must be an error naming its
// line; every accepted script must replay without a crash.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzGame.h"
#include "platform/base/Log.h"
#include "platform/content/Template.h"
#include "platform/input/InputScript.h"
#include "platform/runtime/Engine.h"
#include "platform/widgets/Screen.h"

namespace {

const nlohmann::json& canvasTree() {
    static const nlohmann::json tree = nlohmann::json::parse(R"({
      "name": "Canvas", "components": [{"type": "UICanvas"}],
      "children": [{"name": "Button", "components": [
        {"type": "UIRect", "fields": {"AnchoredPosition": [100, -200], "SizeDelta": [100, 60]}},
        {"type": "UIImage"}, {"type": "UIButton"}]}]})");
    return tree;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pipette::fuzz::registerGame();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    auto script = plat::InputScript::parse(text, "fuzz.script", errors);
    if (!script) {
        if (errors.empty()) std::abort(); // a refused script says why
        for (const std::string& e : errors)
            if (e.rfind("fuzz.script:", 0) != 0) std::abort();
        return 0;
    }
    if (!errors.empty()) std::abort();
    const auto& commands = script->commands();
    if (!std::is_sorted(commands.begin(), commands.end(),
                        [](const auto& a, const auto& b) { return a.frame < b.frame; }))
        std::abort();

    plat::Engine engine;
    pipette::fuzz::stepLikeHeadless(engine);
    engine.service<plat::Screen>().setSize(720, 1280);
    if (auto canvas = plat::Template::fromJson(canvasTree(), "fuzz canvas")) canvas->instantiate(engine);
    script->attach(engine);
    const int frames = std::min(script->lastFrame() + 1, 240);
    for (int f = 0; f < frames; ++f) engine.runFrame();
    return 0;
}
