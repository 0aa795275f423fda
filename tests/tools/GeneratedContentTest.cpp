/*
 * Checks the game's content files as plain data, without starting an engine. One test reruns the
 * art and sound generators into a scratch folder and compares the results with the content folder.
 * The others read the content folder directly: they follow templates to their meshes and
 * materials, check the dropper's blend shapes, and decode WAV headers and samples.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "support/FileText.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
namespace {
const std::string kContent = PIPETTE_CONTENT_DIR;

using pipette::test::readFile;

// Parsing with exceptions off turns malformed text into a discarded value, which is_object()
// rejects, so callers can report the file by name.
nlohmann::json readJson(const fs::path& file) { return nlohmann::json::parse(readFile(file), nullptr, false); }

// Every "mesh" and "material" path in an object tree, with the object it sits on.
void collectResources(const nlohmann::json& node, std::vector<std::pair<std::string, std::string>>& out) {
    // The empty-array default lets a node without components, or below without children, pass as a
    // leaf.
    for (const auto& c : node.value("components", nlohmann::json::array()))
        for (const char* key : {"mesh", "material"})
            if (c.contains("fields") && c["fields"].contains(key) && !c["fields"][key].get<std::string>().empty())
                out.push_back({key, c["fields"][key].get<std::string>()});
    for (const auto& ch : node.value("children", nlohmann::json::array())) collectResources(ch, out);
}

// Runs a generator into a scratch folder and returns every file it wrote, relative to it.
std::set<std::string> generate(const std::string& command, const fs::path& dir) {
    fs::create_directories(dir);
    const pipette::test::CommandResult run = pipette::test::runCommand(command + " --out " + dir.string());
    // A non-fatal check: after a failed run the files written so far are still returned and
    // compared.
    EXPECT_EQ(run.exitCode, 0) << command << "\n" << run.output;
    // Paths are kept relative to the output folder so the same name can be looked up under the
    // content folder.
    std::set<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files.insert(fs::relative(e.path(), dir).string());
    return files;
}
} // namespace

TEST(GeneratedContent, ArtAndSoundsMatchTheirGenerators) {
    // Generated files are committed; rerunning the generators must reproduce them byte for byte.
    pipette::test::TempFolder folder;
    const fs::path dir = folder.path();
    std::set<std::string> art = generate(PIPETTE_ARTGEN, dir / "art");
    // The loop below passes trivially on an empty set, so the count catches a generator that wrote
    // little or nothing.
    EXPECT_GE(art.size(), 30u);
    for (const std::string& f : art)
        EXPECT_EQ(readFile(dir / "art" / f), readFile(kContent + "/" + f)) << f << " is out of date: run tools/regenerate-content";
    std::set<std::string> sounds = generate(PIPETTE_SOUNDGEN, dir / "sound");
    EXPECT_EQ(sounds.size(), 9u);
    for (const std::string& f : sounds)
        EXPECT_EQ(readFile(dir / "sound" / f), readFile(kContent + "/AudioClip/" + f)) << f << " is out of date";
}

TEST(GeneratedContent, TemplatesReferToWellFormedMeshesAndMaterials) {
    std::vector<fs::path> trees;
    for (int i = 1; i <= 4; ++i) trees.push_back(kContent + "/Frame/Frame" + std::to_string(i) + ".json");
    for (const char* t : {"DropperModel", "DropFailIndicator", "Table"}) trees.push_back(kContent + "/Templates/" + t + ".json");
    for (const fs::path& t : trees) {
        nlohmann::json tree = readJson(t);
        ASSERT_TRUE(tree.is_object()) << t;
        std::vector<std::pair<std::string, std::string>> refs;
        collectResources(tree, refs);
        EXPECT_FALSE(refs.empty()) << t;
        for (const auto& [kind, path] : refs) {
            fs::path file = kContent + "/" + path + (kind == "mesh" ? ".mesh.json" : ".mat.json");
            nlohmann::json j = readJson(file);
            ASSERT_TRUE(j.is_object()) << t << " refers to " << file;
            if (kind == "material") {
                EXPECT_TRUE(j["shader"] == "Lit" || j["shader"] == "Unlit" || j["shader"] == "Region") << file;
                EXPECT_EQ(j["color"].size(), 4u) << file;
                continue;
            }
            size_t verts = j["vertices"].size();
            EXPECT_GT(verts, 0u) << file;
            // Vertices are a flat list of x, y, z: 24 vertices make 72 numbers, with 72 for
            // normals and 48 for uvs at two each.
            EXPECT_EQ(verts % 3, 0u) << file;
            EXPECT_EQ(j["normals"].size(), verts) << file;
            EXPECT_EQ(j["uvs"].size(), verts / 3 * 2) << file;
            EXPECT_EQ(j["indices"].size() % 3, 0u) << file;
            // Indices count whole vertices, not numbers, so with 72 numbers the highest valid
            // index is 23.
            for (const auto& i : j["indices"]) EXPECT_LT(i.get<size_t>(), verts / 3) << file;
            // A mesh without blend shapes yields null here, and looping over null does nothing.
            for (const auto& shape : j["blendShapes"]) {
                EXPECT_EQ(shape["vertices"].size(), verts) << file;
                EXPECT_EQ(shape["normals"].size(), verts) << file;
            }
        }
    }
}

TEST(GeneratedContent, DropperPartsHaveTheBlendShapesTheDropperAnimates) {
    // Blob blend shape 0 empties a blob; the bulb's blend shape 0 squeezes it.
    for (const char* mesh : {"Blob", "Rubber"}) {
        nlohmann::json j = readJson(kContent + "/Meshes/Dropper/" + mesh + ".mesh.json");
        ASSERT_EQ(j["blendShapes"].size(), 1u) << mesh;
        // The largest change along a single axis, in either direction, since the shape's vertices
        // are offsets from the base mesh.
        double moved = 0.0;
        for (const auto& d : j["blendShapes"][0]["vertices"]) moved = std::max(moved, std::fabs(d.get<double>()));
        EXPECT_GT(moved, 0.03) << mesh << " blend shape 0 should visibly change the mesh";
    }
    nlohmann::json model = readJson(kContent + "/Templates/DropperModel.json");
    // The blobs hang under the first child three levels down; the name check stops the test if the
    // tree is arranged differently.
    const nlohmann::json& body = model["children"][0]["children"][0]["children"][0];
    ASSERT_EQ(body["name"], "Body");
    int blobs = 0;
    for (const auto& part : body["children"])
        if (part["name"].get<std::string>().rfind("Content", 0) == 0) {
            ++blobs;
            // The weights are read from the part's first component, so the order of components in
            // the template matters here.
            EXPECT_EQ(part["components"][0]["fields"]["blendShapeWeights"][0], 100) << "blobs start empty";
        }
    EXPECT_EQ(blobs, 3);
}

TEST(GeneratedContent, SoundsAreMono16BitAt44100) {
    for (const char* name : {"pop_in", "pop_out", "ink_goal", "level_complete", "\xE6\x8C\x89\xE9\x92\xAE", "page_slide",
                             "car_select", "skin_unlock_select", "car_reward_get"}) {
        // u8path takes the name as UTF-8, which the one non-ASCII name in the list needs.
        std::string wav = readFile(fs::u8path(kContent + "/AudioClip/" + name + ".wav"));
        // The fixed offsets below assume a 44-byte header with the samples straight after it; this
        // check also keeps those reads in range.
        ASSERT_GT(wav.size(), 44u) << name;
        // WAV numbers are little-endian. The casts to unsigned char stop bytes from 0x80 up from
        // being sign-extended: 0x44 then 0xAC gives 0xAC44, which is 44100.
        auto u16 = [&](size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(wav[at]) | static_cast<unsigned char>(wav[at + 1]) << 8); };
        auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(u16(20), 1u) << name << ": PCM";
        EXPECT_EQ(u16(22), 1u) << name << ": mono";
        EXPECT_EQ(u32(24), 44100u) << name;
        EXPECT_EQ(u16(34), 16u) << name;
        // The data size must cover the rest of the file, so a truncated file or a chunk after the
        // samples fails.
        EXPECT_EQ(u32(40), wav.size() - 44) << name;
        int peak = 0;
        // The sample is widened to int before abs, so -32768 becomes 32768 and counts as clipping
        // below.
        for (size_t i = 44; i + 1 < wav.size(); i += 2) peak = std::max(peak, std::abs(static_cast<int16_t>(u16(i))));
        EXPECT_GT(peak, 8000) << name << " is nearly silent";
        EXPECT_LT(peak, 32767) << name << " clips";
    }
}
