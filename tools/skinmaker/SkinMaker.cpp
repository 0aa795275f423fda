// Writes the skin catalogue content from the designs in CarDesign.cpp:
//   Table/skin.0.json                the skin table (record 0 unlocked)
//   cars/CarNN.json                  each car's model template, one child object per part
//   cars/CarNN/<Part>.mesh.json      its meshes; cars/CarNN/<Paint|Accent...>.mat.json its own materials
//   cars/Shared/<Name>.mat.json      materials every car shares (glass, tyres, lights...)
//   CarSkinIcon/CarNN.png            each car's icon
// Usage: skinmaker <content folder>. The output is the same on every run.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "CarDesign.h"
#include "CarModel.h"
#include "IconPainter.h"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json; // members in the order written, name first

namespace {

constexpr int kIconSize = 256;

// Four decimals keep float noise out of the files: 0.1f widened to double is 0.100000001..., and
// is written as 0.1.
double rounded(float v) { return std::round(double(v) * 10000.0) / 10000.0; }

// Flattens the points to x, y, z in a row, so point i starts at element 3 * i while the mesh's
// indices still count whole points.
json numbers(const std::vector<glm::vec3>& points) {
    json a = json::array();
    for (glm::vec3 p : points) {
        a.push_back(rounded(p.x));
        a.push_back(rounded(p.y));
        a.push_back(rounded(p.z));
    }
    return a;
}

// The parent folders are made first because opening a stream does not create them. A failed write
// is reported here and returned, so callers only need to collect the result.
bool write(const fs::path& file, const json& j, bool compact = false) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::trunc);
    out << (compact ? j.dump() : j.dump(2)) << "\n";
    if (!out) std::fprintf(stderr, "skinmaker: cannot write %s\n", file.string().c_str());
    return static_cast<bool>(out);
}

// Alpha is fixed at 1, because a part's color carries no transparency.
json material(glm::vec3 c) { return {{"shader", "Lit"}, {"color", {rounded(c.r), rounded(c.g), rounded(c.b), 1.0}}}; }

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: skinmaker <content folder>\n");
        return 2;
    }
    const fs::path content = argv[1];
    // Cleared by a failed write but never a reason to stop: the remaining files are still
    // attempted, and the exit code tells at the end.
    bool ok = true;
    json table = json::array();
    std::set<std::string> sharedWritten;
    const IconPainter painter(kIconSize);
    const auto designs = CarDesign::catalogue();

    for (size_t i = 0; i < designs.size(); ++i) {
        const CarDesign& d = designs[i];
        // Built once and used for both the mesh files and the icon, so the two show the same
        // geometry.
        const CarModel car(d);
        const std::string folder = "cars/" + d.name;
        json children = json::array();
        for (const auto& part : car.parts()) {
            // An empty part gets no mesh file, no material and no child object.
            if (part.mesh.empty()) continue;
            const std::string mesh = folder + "/" + part.name;
            // Relative to the content folder and without an extension; the template refers to this
            // form, and the suffix is added only when writing.
            const std::string mat = (part.sharedMaterial ? std::string("cars/Shared/") : folder + "/") + part.material;
            ok &= write(content / (mesh + ".mesh.json"),
                        {{"vertices", numbers(part.mesh.positions)},
                         {"normals", numbers(part.mesh.normals)},
                         {"indices", part.mesh.indices}},
                        true);
            // insert reports true only the first time a path is seen, so a shared material is
            // written once and takes its colour from the first car that uses it. A car's own
            // material is written for each part that names it, the last one winning.
            if (!part.sharedMaterial || sharedWritten.insert(mat).second)
                ok &= write(content / (mat + ".mat.json"), material(part.color));
            children.push_back({{"name", part.name},
                                {"components",
                                 {{{"type", "MeshHolder"}, {"fields", {{"mesh", mesh}}}},
                                  {{"type", "MeshDrawer"}, {"fields", {{"material", mat}}}}}}});
        }
        ok &= write(content / (folder + ".json"), {{"name", d.name}, {"components", json::array()}, {"children", children}});
        // writePng does not create folders, so this has to come before it.
        fs::create_directories(content / "CarSkinIcon");
        const std::string icon = (content / "CarSkinIcon" / (d.name + ".png")).string();
        if (!painter.writePng(car, icon)) {
            std::fprintf(stderr, "skinmaker: cannot write %s\n", icon.c_str());
            ok = false;
        }
        // Ids are the position in the catalogue plus one: the first design is skin 1 and the only
        // one unlocked. Inserting a design in the middle would renumber those after it.
        table.push_back({{"SkinId", int(i) + 1},
                         {"Prefab", d.name},
                         {"Path", folder},
                         {"Icon", d.name},
                         {"Invaild", false},
                         {"IsUnlock", i == 0}});
    }
    ok &= write(content / "Table/skin.0.json", table);
    std::printf("skinmaker: %zu skins written to %s\n", designs.size(), content.string().c_str());
    // 1 means at least one write failed; 2, returned above, means wrong arguments.
    return ok ? 0 : 1;
}
