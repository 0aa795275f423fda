/*
 * Turns script text into commands sorted by frame and replays them as pointer and back-button
 * input. parse splits a click or a tap into a press and a release one frame apart, attach
 * registers a feeder with the router, and feed runs the commands of the frame it is given. The
 * point found for a tap's press waits in a list outside the script until its release. Copies share
 * the failure count, so the original can report what the attached copy met.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/input/BackButton.h"
#include "platform/input/PointerRouter.h"
#include "platform/runtime/Engine.h"
#include "platform/widgets/UIRect.h"

namespace plat {
namespace {
// The whole word must be a number: "12" passes, while "12x" leaves end at the x and fails. strtol
// clamps a value that overflows, and the caller's range check then rejects it.
bool parseInt(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return *end == '\0';
}

bool parseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // strtof also reads "nan" and "inf" and turns an overflow into infinity; isfinite keeps those
    // out of pointer positions.
    return *end == '\0' && std::isfinite(out);
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Keeps frames well inside an int, with room for the extra frame that a click or a tap adds for
// its release.
constexpr long kMaxFrame = 100000000;
} // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& source,
                                              std::vector<std::string>& errors) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // The caller's list may already hold errors, so failure is judged by whether it grew, not by
    // whether it is empty.
    size_t errorsBefore = errors.size();
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> w = words(line);
        // Looking at the first word, not the first character, makes an indented # a comment too.
        if (w.empty() || w[0][0] == '#') continue;
        auto fail = [&](const std::string& problem) {
            errors.push_back(source + ":" + std::to_string(number) + ": " + problem);
        };
        long frame = 0;
        if (!parseInt(w[0], frame) || frame < 1 || frame > kMaxFrame) {
            fail("expected a frame number from 1, got \"" + w[0] + "\"");
            continue;
        }
        if (w.size() < 2) {
            fail("missing an action after the frame (down, up, drag, click, tap or back)");
            continue;
        }
        const std::string& action = w[1];
        Command c;
        c.frame = static_cast<int>(frame);
        c.line = number;
        if (action == "tap") {
            if (w.size() != 3) {
                fail("tap takes one object path (no spaces)");
                continue;
            }
            c.kind = Kind::TapDown;
            c.path = w[2];
            script.m_commands.push_back(c);
            // A tap on frame 10 becomes TapDown on 10 and TapUp on 11. The release needs no point
            // of its own, since feed remembers the one its press used.
            Command upCmd = c;
            upCmd.kind = Kind::TapUp;
            upCmd.frame = c.frame + 1;
            script.m_commands.push_back(upCmd);
            continue;
        }
        if (action == "back") {
            if (w.size() != 2) {
                fail("back takes nothing after it");
                continue;
            }
            c.kind = Kind::Back;
            script.m_commands.push_back(c);
            continue;
        }
        if (action != "down" && action != "up" && action != "drag" && action != "click") {
            fail("unknown action \"" + action + "\" (expected down, up, drag, click, tap or back)");
            continue;
        }
        if (w.size() != 4 || !parseFloat(w[2], c.position.x) || !parseFloat(w[3], c.position.y)) {
            fail(action + " takes two numbers: x y");
            continue;
        }
        if (action == "click") {
            // One command is reused for both halves: "5 click 100 200" stores a Down on frame 5
            // and an Up on frame 6, both at (100, 200).
            c.kind = Kind::Down;
            script.m_commands.push_back(c);
            c.kind = Kind::Up;
            c.frame += 1;
            script.m_commands.push_back(c);
            continue;
        }
        c.kind = action == "down" ? Kind::Down : action == "up" ? Kind::Up : Kind::Drag;
        script.m_commands.push_back(c);
    }
    if (errors.size() != errorsBefore) return std::nullopt;
    // Releases are stored right after their presses, so a click on 5 followed by a down on 5 gives
    // frames 5, 6, 5. The binary search in feed and lastFrame() both need them in order, and a
    // stable sort keeps file order within a frame.
    std::stable_sort(script.m_commands.begin(), script.m_commands.end(),
                     [](const Command& a, const Command& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& file) {
    auto text = Resources::readFile(file);
    if (!text) {
        Log::error("cannot read the input script " + file);
        return std::nullopt;
    }
    std::vector<std::string> errors;
    auto script = parse(*text, file, errors);
    for (const std::string& e : errors) Log::error("input script " + e);
    return script;
}

// Runs just the commands whose frame equals the given one, so a frame that is skipped is not made
// up later, and a second call for the same frame repeats its commands.
void InputScript::feed(Engine& engine, PointerRouter& router, int frame, std::vector<glm::vec2>& pendingTaps) const {
    auto first = std::lower_bound(m_commands.begin(), m_commands.end(), frame,
                                  [](const Command& c, int f) { return c.frame < f; });
    for (auto it = first; it != m_commands.end() && it->frame == frame; ++it) {
        switch (it->kind) {
        case Kind::Down: router.down(it->position); break;
        case Kind::Up: router.up(it->position); break;
        case Kind::Drag: router.drag(it->position); break;
        case Kind::Back: engine.service<BackButton>().press(); break;
        case Kind::TapDown: {
            SceneObject* o = engine.find(it->path);
            UIRect* r = o ? o->getComponent<UIRect>() : nullptr;
            if (!r) {
                Log::error("input script line " + std::to_string(it->line) + ": no UI element " + it->path +
                           " on frame " + std::to_string(frame));
                ++*m_failedSteps;
                // NaN keeps this tap's place in the list, so that its TapUp consumes this entry
                // and not the point of another tap.
                pendingTaps.push_back(glm::vec2(NAN));
                break;
            }
            glm::vec2 p = r->screenCenter();
            pendingTaps.push_back(p);
            router.down(p);
            break;
        }
        case Kind::TapUp: {
            // Releases where its own press went down, even if the element moved meanwhile.
            if (pendingTaps.empty()) break;
            // Each release trails its press by exactly one frame, so releases come in the order of
            // the presses and the oldest point is the right one. Two taps on frame 10 store points
            // A and B; on frame 11 the first TapUp takes A and the second takes B.
            glm::vec2 p = pendingTaps.front();
            pendingTaps.erase(pendingTaps.begin());
            if (!std::isnan(p.x)) router.up(p);
            break;
        }
        }
    }
}

bool InputScript::allStepsDone() const {
    if (*m_failedSteps == 0) return true;
    Log::error("input script: " + std::to_string(*m_failedSteps) + " step(s) could not be carried out");
    return false;
}

void InputScript::attach(Engine& engine) const {
    // The script and the tap list are held by shared pointers because the router calls a copy of
    // its feeders each frame. A list captured by value would be filled in that copy and lost
    // before the release.
    auto self = std::make_shared<InputScript>(*this);
    auto taps = std::make_shared<std::vector<glm::vec2>>();
    Engine* e = &engine;
    PointerRouter& router = engine.service<PointerRouter>();
    router.addFeeder([self, taps, e](PointerRouter& r, int frame) { self->feed(*e, r, frame, *taps); });
}

} // namespace plat
