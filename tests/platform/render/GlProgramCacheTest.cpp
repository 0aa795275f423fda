/*
 * Checks that linked GL programs are kept as files in a folder and reused by later contexts, and
 * that a bad file or folder costs no more than linking again. Each build opens a display with the
 * cache folder, builds the same program, draws with it, reads one pixel and closes the display, so
 * whatever the next build reuses must come from disk. The static counters tell a load from a
 * store, while the pixel shows that the program works either way. Tests damage, age or block the
 * files between builds and compare the counters with a snapshot taken before.
 */
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/base/Log.h"
#include "platform/render/Display.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlProgramCache.h"
#include "support/TempFolder.h"

using namespace plat;

namespace {

// A triangle over the whole surface in the colour of a uniform: no vertex arrays needed.
const char* kVertex = "#version 300 es\n"
                      "void main() {\n"
                      "    vec2 p = vec2(float(gl_VertexID & 1) * 4.0 - 1.0, float(gl_VertexID & 2) * 2.0 - 1.0);\n"
                      "    gl_Position = vec4(p, 0.0, 1.0);\n"
                      "}\n";
// GLSL ES gives fragment shaders no default float precision, so the precision line is required for
// this to compile.
const char* kFragment = "#version 300 es\n"
                        "precision mediump float;\n"
                        "uniform vec4 u_tint;\n"
                        "out vec4 color;\n"
                        "void main() { color = u_tint * vec4(0.5, 1.0, 0.25, 1.0); }\n";

// Lines above info: a start with binaries or without reads the same.
int complaints(const LogCapture& log) {
    int n = 0;
    // The comparison adds 0 or 1, so n counts the lines that are neither info nor debug.
    for (const LogCapture::Line& l : log.lines()) n += l.level != LogLevel::Info && l.level != LogLevel::Debug;
    return n;
}

struct ProgramCacheTest : ::testing::Test {
    pipette::test::TempFolder data;
    // Built from data, which must therefore stay declared above it. This is just a path: one test
    // creates the folder itself, and another puts a plain file in its place.
    std::string folder = data.file("programs");

    std::unique_ptr<Display> open(const std::string& cache) {
        DisplayOptions o;
        o.offscreen = true;
        o.width = 8;
        o.height = 8;
        o.programCache = cache;
        return Display::open(o);
    }

    // Builds the program in a display of its own and returns the colour it draws.
    glm::u8vec4 buildAndDraw(const std::string& cache) {
        // Declared before the program so that it is destroyed after it, while the program's GL
        // context still exists.
        auto display = open(cache);
        EXPECT_NE(display, nullptr);
        // ASSERT macros cannot be used in a function that returns a value, so a failed open is
        // reported above and leaves here.
        if (!display) return {};
        GlProgram program;
        EXPECT_TRUE(program.build(kVertex, kFragment, "Test"));
        EXPECT_TRUE(program.valid());
        EXPECT_NE(program.uniform("u_tint"), nullptr);
        program.use();
        // Multiplied by the shader's constant this is (0.5, 0.5, 0.25, 1), which reads back as
        // 128, 128, 64, 255.
        program.set("u_tint", glm::vec4(1.0f, 0.5f, 1.0f, 1.0f));
        // With no buffers bound, vertex numbers 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), a
        // triangle that covers the whole clip square.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        return display->readPixels().at(4, 4);
    }

    std::vector<std::filesystem::path> files() const {
        std::vector<std::filesystem::path> out;
        std::error_code ec;
        // The error code form yields an empty list when the folder does not exist, where the plain
        // form would throw.
        for (const auto& e : std::filesystem::directory_iterator(folder, ec)) out.push_back(e.path());
        return out;
    }
};

TEST_F(ProgramCacheTest, AProgramLinkedOnceIsTakenFromItsBinaryByTheNextContext) {
    const glm::u8vec4 expected(128, 128, 64, 255);
    // The counters run on across displays and tests, so checks are made against this snapshot, not
    // against zero.
    GlProgramCache::Counts before = GlProgramCache::counts();
    EXPECT_EQ(buildAndDraw(folder), expected);
    EXPECT_EQ(GlProgramCache::counts().stored, before.stored + 1);
    EXPECT_EQ(GlProgramCache::counts().loaded, before.loaded);
    ASSERT_EQ(files().size(), 1u);

    // The second context finds the file: one more load, and no further store.
    EXPECT_EQ(buildAndDraw(folder), expected);
    EXPECT_EQ(GlProgramCache::counts().loaded, before.loaded + 1);
    EXPECT_EQ(GlProgramCache::counts().stored, before.stored + 1);

    // Without a folder nothing is read or written.
    EXPECT_EQ(buildAndDraw(""), expected);
    EXPECT_EQ(GlProgramCache::counts().loaded, before.loaded + 1);
    EXPECT_EQ(GlProgramCache::counts().stored, before.stored + 1);
}

TEST_F(ProgramCacheTest, ADamagedBinaryIsLinkedAgainAndKeptAnewWithoutALine) {
    const glm::u8vec4 expected(128, 128, 64, 255);
    using Damage = std::function<void(const std::filesystem::path&)>;
    // Reads the whole file, lets change edit the bytes and writes them back. The inner block
    // closes the input before the same file is opened again and truncated.
    auto rewrite = [](const std::filesystem::path& f, const std::function<void(std::string&)>& change) {
        std::string bytes;
        {
            std::ifstream in(f, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        change(bytes);
        std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
    };
    // The cases spoil the file's length, its first bytes or its content. Flipping one bit in the
    // middle keeps the size the same, so a length check alone would not notice it.
    const std::pair<const char*, Damage> cases[] = {
        {"empty", [&](const auto& f) { rewrite(f, [](std::string& b) { b.clear(); }); }},
        {"cut in the header", [&](const auto& f) { rewrite(f, [](std::string& b) { b.resize(10); }); }},
        {"cut in the binary", [&](const auto& f) { rewrite(f, [](std::string& b) { b.resize(b.size() - 7); }); }},
        {"a byte more", [&](const auto& f) { rewrite(f, [](std::string& b) { b.push_back('x'); }); }},
        {"a byte changed", [&](const auto& f) { rewrite(f, [](std::string& b) { b[b.size() / 2] ^= 0x20; }); }},
        {"another magic", [&](const auto& f) { rewrite(f, [](std::string& b) { b[0] = 'Q'; }); }},
        {"a huge length", [&](const auto& f) { rewrite(f, [](std::string& b) { b[11] = '\x7f'; }); }},
        {"an unknown format", [&](const auto& f) { rewrite(f, [](std::string& b) { b[4] ^= 0x55; }); }},
    };
    for (const auto& [what, damage] : cases) {
        // Starting without a folder means the first build stores exactly one file, the one that
        // files().front() then damages.
        std::filesystem::remove_all(folder);
        EXPECT_EQ(buildAndDraw(folder), expected) << what;
        ASSERT_EQ(files().size(), 1u) << what;
        damage(files().front());
        // Taken after the first build, so the single store expected below is the one that replaces
        // the damaged file.
        GlProgramCache::Counts before = GlProgramCache::counts();
        LogCapture log;
        EXPECT_EQ(buildAndDraw(folder), expected) << what;
        EXPECT_EQ(GlProgramCache::counts().loaded, before.loaded) << what;
        EXPECT_EQ(GlProgramCache::counts().stored, before.stored + 1) << what;
        EXPECT_EQ(complaints(log), 0) << what;
        // A third build shows the replacement is usable, since it is loaded and not linked again.
        EXPECT_EQ(buildAndDraw(folder), expected) << what;
        EXPECT_EQ(GlProgramCache::counts().loaded, before.loaded + 1) << what << ": kept anew";
    }
}

TEST_F(ProgramCacheTest, TheFolderKeepsTheNewestBinariesAndNoCutWrites) {
    std::filesystem::create_directories(folder);
    for (int i = 0; i < 70; ++i) {
        std::string name = data.file("programs/stale" + std::to_string(i) + ".bin");
        std::ofstream(name) << "left by sources changed since";
        // Ages run from 1 hour for stale0 to 70 hours for stale69, which fixes the order in which
        // files are dropped.
        std::filesystem::last_write_time(name, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1 + i));
    }
    std::ofstream(data.file("programs/notes.txt")) << "not a binary";
    std::ofstream(data.file("programs/0123456789abcdef.bin.4242.new")) << "a write cut by a kill";
    GlProgramCache::Counts before = GlProgramCache::counts();
    EXPECT_EQ(buildAndDraw(folder), glm::u8vec4(128, 128, 64, 255));
    // The new binary makes 71, of which the 64 newest stay, so the seven oldest, stale63 to
    // stale69, are removed.
    EXPECT_EQ(files().size(), 64u + 1u); // the notes stay, the cut write goes
    EXPECT_FALSE(std::filesystem::exists(data.file("programs/stale69.bin"))) << "the oldest went";
    EXPECT_TRUE(std::filesystem::exists(data.file("programs/stale0.bin")));
    // Building once more tells whether the trimming spared the binary just stored: a load means it
    // did.
    EXPECT_EQ(buildAndDraw(folder), glm::u8vec4(128, 128, 64, 255));
    EXPECT_EQ(GlProgramCache::counts().loaded, before.loaded + 1) << "the new one stayed";
}

TEST_F(ProgramCacheTest, AFolderThatCannotBeWrittenOnlyCostsTheLinking) {
    // A plain file at this path keeps the folder from being created, so nothing can be stored or
    // found there.
    std::ofstream(folder) << "a file where the folder would be";
    GlProgramCache::Counts before = GlProgramCache::counts();
    LogCapture log;
    EXPECT_EQ(buildAndDraw(folder), glm::u8vec4(128, 128, 64, 255));
    // The second build has to link again as well, and still draws the right colour without a
    // warning.
    EXPECT_EQ(buildAndDraw(folder), glm::u8vec4(128, 128, 64, 255));
    EXPECT_EQ(GlProgramCache::counts().loaded, before.loaded);
    EXPECT_EQ(GlProgramCache::counts().stored, before.stored);
    EXPECT_EQ(complaints(log), 0);
}

} // namespace
