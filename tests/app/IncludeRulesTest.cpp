// Which folder of src/ may include which. Each subsystem folder may include the folders of the
// subsystems it builds on, and nothing else; the engine layer includes no game folder; SDL and
// SQLite appear only in the engine layer, GL only behind its wrapper, the GUI library only in the
// developer overlay and its GL half. A stray include fails here
// with the file, the line and the rule it breaks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The one table of the house: a subsystem folder and the game folders it builds on. Every folder
// builds on the engine layer; app assembles the game and may include everything; nothing includes
// app.
const std::map<std::string, std::set<std::string>>& allowedFolders() {
    static const std::map<std::string, std::set<std::string>> table = {
        {"platform", {}},
        {"framework", {"core", "rewards"}},  // the screen manager knows the play controller and the screens
        {"core", {"framework", "device", "analytics", "rewards", "ads"}},
        {"device", {"framework"}},
        {"analytics", {"framework"}},
        {"rewards", {"core", "framework", "device", "analytics", "ads"}},
        {"ads", {"core", "framework", "analytics"}},
        {"app", {"framework", "core", "device", "analytics", "rewards", "ads"}},
    };
    return table;
}

// The ad types belong to the mediator, but the analytics wrapper reports ad events in them.
bool isAdTypeException(const std::string& from, const std::string& include) {
    static const std::regex adTypes(R"(ads/mediator/(AdType|Advertiser|AdPlacement)\.h)");
    return from == "analytics" && std::regex_match(include, adTypes);
}

// A call of a GL entry point (glDrawArrays, glGetError...) written outside the wrapper folder.
struct GlCall {
    std::string file;
    int line = 0;
};

struct Include {
    std::string file;  // relative to src/
    int line = 0;
    std::string path;  // as written
    bool angled = false;
};

std::string topFolder(const std::string& path) { return path.substr(0, path.find('/')); }

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Empty when the include is allowed, otherwise the rule it breaks.
std::string check(const Include& inc) {
    const std::string from = topFolder(inc.file);
    if (inc.angled) {
        const bool sdl = startsWith(inc.path, "SDL");
        const bool sqlite = startsWith(inc.path, "sqlite3");
        const bool gl = startsWith(inc.path, "GLES") || startsWith(inc.path, "EGL") ||
                        startsWith(inc.path, "KHR") || startsWith(inc.path, "GL/");
        if ((sdl || sqlite || gl) && from != "platform") return "SDL, GL and SQLite belong to the engine layer";
        if (gl && !startsWith(inc.file, "platform/render/gl/")) return "GL is reached only through platform/render/gl";
        const bool gui = startsWith(inc.path, "imgui") || startsWith(inc.path, "imstb");
        if (gui && !startsWith(inc.file, "platform/debug/") && !startsWith(inc.file, "platform/render/gl/"))
            return "the GUI library is reached only through the developer overlay (platform/debug)";
        return {};
    }
    const auto& table = allowedFolders();
    const auto fromRule = table.find(from);
    if (fromRule == table.end()) return "a file outside the known folders of src";
    const std::string to = topFolder(inc.path);
    if (inc.path.find('/') == std::string::npos || table.find(to) == table.end())
        return "includes something outside src (a tool's sources, or a path not rooted at src)";
    if (to == from || to == "platform") return {};
    if (to == "app") return "nothing includes the app";
    if (fromRule->second.count(to) || isAdTypeException(from, inc.path)) return {};
    if (from == "platform") return "the engine layer includes no game folder";
    return from + " does not build on " + to;
}

struct Sources {
    std::vector<Include> includes;
    std::vector<GlCall> glCalls;
};

bool isGlCall(std::string line) {
    static const std::regex call(R"((^|[^\w.:>])gl[A-Z]\w*\s*\()");
    line = line.substr(0, line.find("//"));
    return std::regex_search(line, call);
}

Sources readSources(const fs::path& srcRoot) {
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    Sources all;
    for (const auto& entry : fs::recursive_directory_iterator(srcRoot)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string file = fs::relative(entry.path(), srcRoot).generic_string();
        const bool glWrapper = startsWith(file, "platform/render/gl/");
        std::ifstream in(entry.path());
        std::string text;
        int lineNo = 0;
        while (std::getline(in, text)) {
            ++lineNo;
            std::smatch m;
            if (std::regex_search(text, m, directive))
                all.includes.push_back({file, lineNo, m[2].str(), m[1].str() == "<"});
            else if (!glWrapper && isGlCall(text))
                all.glCalls.push_back({file, lineNo});
        }
    }
    return all;
}

TEST(IncludeRules, EveryIncludeInSrcIsAllowed) {
    const fs::path src = fs::path(PIPETTE_TEST_SOURCE_DIR) / ".." / "src";
    const Sources sources = readSources(src);
    ASSERT_GT(sources.includes.size(), 100u) << "no sources found under " << src;
    std::string report;
    for (const Include& inc : sources.includes) {
        const std::string broken = check(inc);
        if (!broken.empty())
            report += "src/" + inc.file + ":" + std::to_string(inc.line) + ": " + inc.path + ": " + broken + "\n";
    }
    for (const GlCall& call : sources.glCalls)
        report += "src/" + call.file + ":" + std::to_string(call.line) + ": a GL call outside platform/render/gl\n";
    EXPECT_TRUE(report.empty()) << report;
}

TEST(IncludeRules, GlCallsAreToldFromLookalikes) {
    EXPECT_TRUE(isGlCall("    glDrawArrays(GL_TRIANGLES, 0, n);"));
    EXPECT_TRUE(isGlCall("if (x) glBindTexture (GL_TEXTURE_2D, id);"));
    EXPECT_FALSE(isGlCall("gl::Buffer::bind(); glm::vec3 v = glm::normalize(w);"));
    EXPECT_FALSE(isGlCall("device.glState(); atlas.glyphAt(c);"));
    EXPECT_FALSE(isGlCall("  // glFinish() would stall here"));
}

TEST(IncludeRules, TheCheckTellsAllowedFromStray) {
    struct Case {
        const char* file;
        const char* include;
        bool angled;
        bool allowed;
    };
    const Case cases[] = {
        {"core/play/GamePlay.cpp", "framework/ui/UIManager.h", false, true},
        {"core/play/GamePlay.cpp", "core/dropper/Dropper.h", false, true},
        {"framework/ui/UIManager.cpp", "rewards/results/SuccScreen.h", false, true},
        {"analytics/wrapper/GAWrapper.h", "ads/mediator/AdType.h", false, true},
        {"analytics/wrapper/GAWrapper.h", "ads/mediator/Ads.h", false, false},
        {"device/audio/AudioManager.cpp", "rewards/skins/SkinManager.h", false, false},
        {"ads/mediator/Ads.cpp", "rewards/hall/MainScreen.h", false, false},
        {"platform/runtime/Engine.cpp", "core/play/GamePlay.h", false, false},
        {"platform/runtime/Engine.cpp", "platform/render/Camera.h", false, true},
        {"app/AutoplayBot.cpp", "levelsolver/LevelSolver.h", false, false},
        {"app/AutoplayBot.cpp", "core/solver/LevelSolver.h", false, true},
        {"rewards/hall/MainScreen.cpp", "app/GameSession.h", false, false},
        {"core/level/Level.cpp", "Level.h", false, false},
        {"platform/render/gl/GlBuffer.cpp", "GLES3/gl3.h", true, true},
        {"platform/render/RenderPass.cpp", "GLES3/gl3.h", true, false},
        {"platform/render/Window.cpp", "SDL.h", true, true},
        {"rewards/hall/MainScreen.cpp", "SDL.h", true, false},
        {"core/play/GamePlay.cpp", "sqlite3.h", true, false},
        {"core/play/GamePlay.cpp", "vector", true, true},
        {"platform/debug/DevOverlay.cpp", "imgui.h", true, true},
        {"platform/render/gl/GlDevOverlayRenderer.cpp", "imgui.h", true, true},
        {"ads/inspector/AdsInspectorView.cpp", "imgui.h", true, false},
        {"platform/render/UIPainter.cpp", "imgui.h", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check({c.file, 1, c.include, c.angled}).empty(), c.allowed) << c.file << " -> " << c.include;
}

} // namespace
