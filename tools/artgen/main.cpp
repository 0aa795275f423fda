// artgen: the generated props of the play scene.
//
//   artgen [--out CONTENT_DIR]
//
// Writes the four picture frames (Frame/Frame1..4 with their meshes and materials), the table top
// (Meshes/Table, Templates/Table) and the dropper model (Meshes/Dropper/*, Templates/DropperModel,
// Templates/DropFailIndicator). The output depends on nothing but this code.
#include <iostream>
#include <string>

#include "artgen/ArtWriter.h"
#include "artgen/DropperBuilder.h"
#include "artgen/FrameBuilder.h"
#include "artgen/TableBuilder.h"

#ifndef PIPETTE_CONTENT_DIR
#define PIPETTE_CONTENT_DIR "content"
#endif

namespace {
using artgen::ArtWriter;
using contentkit::Json;
using contentkit::TemplateJson;

glm::vec4 rgba(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

void frames(ArtWriter& w) {
    w.mesh("Meshes/Frames/Backing", artgen::FrameBuilder::backing());
    w.material("Materials/FrameBacking", "Lit", rgba(245, 240, 228));
    for (const artgen::FrameBuilder::Style& style : artgen::FrameBuilder::styles()) {
        Json root = TemplateJson::node(style.name);
        Json children = Json::array();
        for (const artgen::FrameBuilder::Part& part : style.parts) {
            std::string id = style.name + "_" + part.name;
            w.mesh("Meshes/Frames/" + id, artgen::FrameBuilder::sweep(part.profile));
            Json floats = Json::object();
            if (part.reflectivity > 0.0f) floats["_Reflectivity"] = part.reflectivity;
            w.material("Materials/" + id, "Lit", part.colour, floats);
            children.push_back(ArtWriter::meshObject(part.name, "Meshes/Frames/" + id, "Materials/" + id));
        }
        children.push_back(ArtWriter::meshObject("Backing", "Meshes/Frames/Backing", "Materials/FrameBacking"));
        root["components"] = Json::array();
        root["children"] = children;
        w.objectTree("Frame/" + style.name, root);
    }
}

void table(ArtWriter& w) {
    w.mesh("Meshes/Table", artgen::TableBuilder::table());
    w.material("Materials/Table", "Lit", rgba(196, 148, 102));
    Json root = ArtWriter::meshObject("Table", "Meshes/Table", "Materials/Table");
    w.objectTree("Templates/Table", root);
}

Json skinned(const std::string& name, const std::string& mesh, const std::string& material, float weight, glm::dvec3 pos) {
    Json n = TemplateJson::node(name, pos);
    n["components"] = Json::array({TemplateJson::component(
        "SkinnedMeshDrawer", Json{{"mesh", mesh}, {"material", material}, {"blendShapeWeights", Json::array({weight})}})});
    n["children"] = Json::array();
    return n;
}

void dropper(ArtWriter& w) {
    using artgen::DropperBuilder;
    w.mesh("Meshes/Dropper/Glass", DropperBuilder::glass());
    w.mesh("Meshes/Dropper/Rubber", DropperBuilder::rubber());
    w.mesh("Meshes/Dropper/Blob", DropperBuilder::blob());
    w.mesh("Meshes/Dropper/Indicator", DropperBuilder::ring(0.09f, 0.13f));
    w.mesh("Meshes/Dropper/FailIndicator", DropperBuilder::ring(0.12f, 0.2f));
    const Json seeThrough = {{"blend", "alpha"}, {"depthWrite", false}};
    w.material("Materials/DropperGlass", "Lit", rgba(220, 238, 255, 0.35f), Json{{"_Reflectivity", 0.5}}, seeThrough);
    w.material("Materials/DropperRubber", "Lit", rgba(216, 69, 58));
    w.material("Materials/DropperPaint", "Lit", rgba(255, 255, 255));
    w.material("Materials/DropperIndicator", "Unlit", rgba(255, 255, 255, 0.7f), Json::object(), seeThrough);
    w.material("Materials/DropperFailIndicator", "Unlit", rgba(232, 60, 60, 0.85f), Json::object(), seeThrough);

    // The dip moves the anchor's local x to 0 and back, so the anchor hangs under a pivot turned
    // 90 degrees about z (its x axis points up) and the body turns back upright. At rest the tip
    // floats kRest above the table; dipped it touches the picture.
    const double kRest = 0.7;
    // The model is drawn larger than its modelled size so the three blobs read at a glance on a
    // small screen; it grows about its tip, which stays where the dip puts it.
    const double kBodyScale = 1.8;
    Json body = TemplateJson::node("Body", {-(kBodyScale - 1.0) * DropperBuilder::kTipY, 0.0, 0.0}, {0, 0, -90});
    body["scale"] = Json::array({kBodyScale, kBodyScale, kBodyScale});
    Json parts = Json::array();
    parts.push_back(ArtWriter::meshObject("Glass", "Meshes/Dropper/Glass", "Materials/DropperGlass"));
    // The bulb points up at the camera, so grown with the tube it would hide the wells beneath the
    // pipette at rest; it is drawn smaller, still seated on the collar.
    const double kBulbScale = 0.7;
    Json bulb = skinned("Rubber", "Meshes/Dropper/Rubber", "Materials/DropperRubber", 0.0f,
                        {0.0, (1.0 - kBulbScale) * DropperBuilder::kRubberSeatY, 0.0});
    bulb["scale"] = Json::array({kBulbScale, kBulbScale, kBulbScale});
    parts.push_back(bulb);
    for (int i = 0; i < 3; ++i)
        parts.push_back(skinned("Content" + std::to_string(i), "Meshes/Dropper/Blob", "Materials/DropperPaint", 100.0f,
                                {0.0, DropperBuilder::kSlotY[i], 0.0}));
    body["components"] = Json::array();
    body["children"] = parts;
    Json anchor = TemplateJson::node("PippetAnchor", {kRest, 0.0, 0.0});
    anchor["components"] = Json::array();
    anchor["children"] = Json::array({body});
    Json pivot = TemplateJson::node("Pivot", glm::dvec3(0.0), {0, 0, 90});
    pivot["components"] = Json::array();
    pivot["children"] = Json::array({anchor});

    Json indicator = ArtWriter::meshObject("DropIndicator", "Meshes/Dropper/Indicator", "Materials/DropperIndicator", {0, 0.012, 0});
    Json fail = ArtWriter::meshObject("DropFailIndicator", "Meshes/Dropper/FailIndicator", "Materials/DropperFailIndicator", {0, 0.014, 0});
    fail["active"] = false;
    Json root = TemplateJson::node("DropperModel");
    root["components"] = Json::array();
    root["children"] = Json::array({pivot, indicator, fail});
    w.objectTree("Templates/DropperModel", root);

    Json spawned = ArtWriter::meshObject("DropFailIndicator", "Meshes/Dropper/FailIndicator", "Materials/DropperFailIndicator");
    w.objectTree("Templates/DropFailIndicator", spawned);
}
} // namespace

int main(int argc, char** argv) {
    std::string out = PIPETTE_CONTENT_DIR;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::cerr << "usage: artgen [--out CONTENT_DIR]\n";
            return 2;
        }
    }
    ArtWriter w(out);
    frames(w);
    table(w);
    dropper(w);
    std::cout << "artgen: " << w.written() << " files written to " << out << "\n";
    return w.failures() ? 1 : 0;
}
