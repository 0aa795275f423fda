/*
 * Turns the command line into an AppOptions or one line of error text. parse walks the arguments
 * once, left to right; its small lambdas fetch and check an option's value and move the index past
 * it, and the first error ends the walk. Settings that depend on several options are settled after
 * the loop, so the order of the flags does not matter to them. An empty result means success;
 * App::main prints any other to stderr and returns 2.
 */
#include "app/AppOptions.h"

#include <cstdlib>
#include <fstream>

namespace pipette {
namespace {
// Accepts a whole decimal number from lo to hi, both included, and leaves out untouched on
// failure. strtoll allows leading blanks and a sign, so "+7" passes, while "7x" stops at the x and
// is refused.
bool toInt(const std::string& s, long long lo, long long hi, long long& out) {
    // strtoll gives 0 for an empty string with end at the terminator, so without this test ""
    // would count as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    // On overflow strtoll returns the largest or smallest long long, which lies outside the ranges
    // parse uses, so the range test catches it without a look at errno.
    if (*end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool readable(const std::string& path) {
    std::ifstream in(path);
    return static_cast<bool>(in);
}
} // namespace

// The list is kept by hand, apart from the chain of comparisons in parse, so a new or changed
// option has to be edited in both places.
std::string AppOptions::usage() {
    return "usage: pipette [options]\n"
           "  (no options)           play in a window\n"
           "  --headless             no window; deterministic frames of 1/60 s\n"
           "  --render MODE          offscreen (GL into an offscreen surface) or none (logic only)\n"
           "  --frames N             headless: step N frames, then stop\n"
           "  --seed N               seed the random generators so a run repeats\n"
           "  --script FILE          replay timed input, one command a line:\n"
           "                           <frame> down|up|drag|click X Y   at screen pixels, from the bottom-left\n"
           "                                                          corner with y up\n"
           "                           <frame> tap PATH                 the centre of a UI element\n"
           "                           <frame> back                     the back button\n"
           "                         e.g. \"30 click 20 40\" clicks 20 px from the left, 40 px from the\n"
           "                         bottom, on frame 30; \"90 tap UIRoot/GameScreen/BottomBar/BtnReset\"\n"
           "                         resets the level; a tap whose element is missing fails the run\n"
           "                         (exit 1) once it has played out\n"
           "  --autoplay N           let the bot solve N levels through the real tap path\n"
           "  --shop-visit           first let the bot visit the skin shop: buy, pick a skin, close\n"
           "  --offers POLICY        the bot's answer to video offers: accept, decline or random (by --seed)\n"
           "  --level K              start from level K\n"
           "  --screenshot FILE      write a PNG of what the player sees\n"
           "  --at-frame N           ... at frame N (default: the last frame run; in a window without\n"
           "                         --frames, the first)\n"
           "  --dump-state FILE      write scene, store and analytics log as JSON at the end\n"
           "  --data-dir DIR         the player's data folder (default $XDG_DATA_HOME/pipette)\n"
           "  --content DIR          the content folder\n"
           "  --sdk-profile FILE     behaviour of the simulated outside services\n"
           "  --device FILE          device profile (platform, model, screen, locale, package id)\n"
           "  --ad-inspector         start with the ads inspector open (F9 opens and closes it)\n"
           "  --kill-at-frame N      headless: die at the start of frame N without any clean-up, as a\n"
           "                         phone kills an app (for crash tests)\n"
           "  --log-level LEVEL      debug, info (the default), warn or error: the lowest level that\n"
           "                         goes to stderr and pipette.log\n"
           "  --version              the version of this build\n"
           "  --help                 this list\n";
}

// Fills o as it goes, so after an error o holds whatever was read before it. When an option with a
// value is repeated, the last one wins.
std::string AppOptions::parse(const std::vector<std::string>& args, AppOptions& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        // Bound to this element, so it still names the option in error texts after value has moved
        // i on to the next argument.
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like: "--screenshot --headless" stores
        // "--headless" as the file name. Advancing i keeps the loop from reading the value again
        // as an option.
        auto value = [&](std::string& into) -> std::string {
            if (i + 1 >= args.size()) return a + " needs a value";
            into = args[++i];
            return {};
        };
        // Callers narrow the result to int or unsigned only after an empty error, and the limits
        // they pass fit those types. A new limit must fit its target too, or the cast would change
        // the number.
        auto number = [&](long long lo, long long hi, long long& into) -> std::string {
            std::string v;
            if (auto e = value(v); !e.empty()) return e;
            if (!toInt(v, lo, hi, into)) return a + ": not a number in range: " + v;
            return {};
        };
        // For files that are read, so a mistyped path stops the run before it starts. The output
        // options --screenshot and --dump-state use value instead, since their files need not
        // exist yet.
        auto file = [&](std::string& into) -> std::string {
            if (auto e = value(into); !e.empty()) return e;
            if (!readable(into)) return a + ": cannot read " + into;
            return {};
        };
        std::string err;
        long long n = 0;
        // Only sets a flag and lets the walk go on, so "--help --foo" reports the unknown option
        // instead of printing the list.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--log-level") {
            std::string l;
            // The order of the && matters: when the value is missing, err already says so, and
            // parseLevel must not run on the empty string and replace that message. --offers
            // relies on the same order.
            if ((err = value(l)).empty() && !plat::Log::parseLevel(l, o.logLevel))
                err = "--log-level: expected debug, info, warn or error, got " + l;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--render") {
            std::string m;
            err = value(m);
            if (err.empty()) {
                // RenderMode::Window has no word here; after the loop it stands for no --render
                // given.
                if (m == "offscreen")
                    o.render = RenderMode::Offscreen;
                else if (m == "none")
                    o.render = RenderMode::None;
                else
                    err = "--render: expected offscreen or none, got " + m;
            }
        } else if (a == "--frames") {
            if ((err = number(0, 100000000, n)).empty()) o.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            // The upper limit is 2^32 - 1, the largest 32-bit unsigned value.
            if ((err = number(0, 4294967295LL, n)).empty()) o.seed = static_cast<unsigned>(n);
        } else if (a == "--script") {
            err = file(o.script);
        } else if (a == "--autoplay") {
            if ((err = number(1, 100000, n)).empty()) o.autoplay = static_cast<int>(n);
        } else if (a == "--shop-visit") {
            o.shopVisit = true;
        } else if (a == "--offers") {
            std::string p;
            if ((err = value(p)).empty() && !BotHand::parsePolicy(p, o.offers))
                err = "--offers: expected accept, decline or random, got " + p;
        } else if (a == "--level") {
            if ((err = number(1, 1000000, n)).empty()) o.level = static_cast<int>(n);
        } else if (a == "--screenshot") {
            err = value(o.screenshot);
        } else if (a == "--at-frame") {
            if ((err = number(0, 100000000, n)).empty()) o.atFrame = static_cast<int>(n);
        } else if (a == "--dump-state") {
            err = value(o.dumpState);
        } else if (a == "--data-dir") {
            // Not checked here: App::main hands a non-empty folder to DataFolder::prepare, which
            // reports why it cannot be used.
            err = value(o.dataDir);
        } else if (a == "--content") {
            err = value(o.contentDir);
        } else if (a == "--sdk-profile") {
            err = file(o.sdkProfile);
        } else if (a == "--device") {
            err = file(o.device);
        } else if (a == "--ad-inspector") {
            o.adInspector = true;
        } else if (a == "--kill-at-frame") {
            // Starts at 1, whereas --at-frame also accepts 0.
            if ((err = number(1, 100000000, n)).empty()) o.killAtFrame = static_cast<int>(n);
        } else {
            err = "unknown option " + a + " (see --help)";
        }
        if (!err.empty()) return err;
    }
    // A headless screenshot needs pixels; otherwise headless runs skip GL unless asked.
    if (o.headless && o.render == RenderMode::Window)
        o.render = o.screenshot.empty() ? RenderMode::None : RenderMode::Offscreen;
    // Choosing a render mode implies running without a window: "--render none" alone sets
    // headless, and App::main then picks HeadlessRunner. An explicit mode is kept even with
    // --screenshot, because the step above replaces only RenderMode::Window.
    if (!o.headless && o.render != RenderMode::Window) o.headless = true;
    return {};
}

} // namespace pipette
