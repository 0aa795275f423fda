// Content JSON as the game reads it: the parser itself (no exception may escape, whatever the
// bytes), a written document reads back the same, the same bytes as a content file through
// Resources (text, JSON and template resources), and the document as each content type written
// in JSON (clips, controllers, curves, meshes, materials). A bad file is an error line, never a crash.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimClip.h"
#include "platform/anim/AnimController.h"
#include "platform/anim/Curve.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/runtime/Engine.h"

namespace {

// One content folder for the whole run; every input overwrites the same file in it, which the
// content types that want their own extension see through links.
struct ContentFolder {
    ContentFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pipette-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
        for (const char* alias : {"Doc.mat.json", "Doc.mesh.json"})
            std::filesystem::create_symlink("Doc.json", path + "/" + alias);
    }
    ~ContentFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

const std::string& contentFolder() {
    static const ContentFolder folder;
    return folder.path;
}

// Reads a document the way content code walks records: members by name, strings, numbers.
void walk(const nlohmann::json& j, int depth) {
    if (depth > 32) return;
    if (j.is_object()) {
        auto name = j.find("name");
        if (name != j.end() && name->is_string()) (void)name->get<std::string>();
        for (auto it = j.begin(); it != j.end(); ++it) walk(it.value(), depth + 1);
    } else if (j.is_array()) {
        for (const auto& e : j) walk(e, depth + 1);
    } else if (j.is_number()) {
        (void)j.get<double>();
    } else if (j.is_string()) {
        (void)j.get_ref<const std::string&>();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::Log::setQuiet(true);
    nlohmann::json parsed = nlohmann::json::parse(data, data + size, nullptr, false);
    if (!parsed.is_discarded()) {
        walk(parsed, 0);
        std::string written = parsed.dump();
        nlohmann::json again = nlohmann::json::parse(written, nullptr, false);
        if (again.is_discarded() || again != parsed) std::abort(); // what we write must read back the same
    }

    std::ofstream(contentFolder() + "/Doc.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    plat::Engine engine;
    plat::Resources& resources = engine.service<plat::Resources>();
    resources.setRoot(contentFolder());
    auto text = resources.readText("Doc");
    // The file is read whole, as it is where it is UTF-8 and repaired where it is not.
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    if (!text || *text != plat::Utf8::repaired(raw)) std::abort();
    auto json = resources.readJson("Doc");
    if (json.has_value() == parsed.is_discarded()) std::abort(); // the same verdict as the parser
    // Every content type written in JSON, loaded as the game loads it.
    (void)resources.load<plat::Template>("Doc");
    (void)resources.load<plat::AnimClip>("Doc");
    (void)resources.load<plat::AnimController>("Doc");
    (void)resources.load<plat::Mesh>("Doc");
    (void)resources.load<plat::Material>("Doc");
    if (json) (void)plat::Curve::fromJson(*json, "Doc"); // curves are fields: any JSON value may reach them
    return 0;
}
