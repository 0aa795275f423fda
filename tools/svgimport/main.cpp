// svgimport: an SVG picture in, a level source out.
//
//   svgimport --name NAME [--taps T] [--seed N] [--source TEXT] [--licence TEXT] PICTURE.svg [OUT.json]
//
// The picture's filled shapes become regions (see PictureRegions), and the puzzle designer picks
// a start whose shortest solution is as close to T taps as it can find (8 unless told). The level
// source goes to OUT.json or stdout, with the picture's origin and licence recorded in it; the
// level maker then builds it like any other. Exits 1 with the reason when the picture is refused.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "svgimport/PictureRegions.h"
#include "svgimport/PuzzleDesigner.h"

int main(int argc, char** argv) {
    std::string name, source, licence, in, out;
    svgimport::PuzzleDesigner::Target target;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool value = i + 1 < argc;
        if (a == "--name" && value) name = argv[++i];
        else if (a == "--source" && value) source = argv[++i];
        else if (a == "--licence" && value) licence = argv[++i];
        else if (a == "--taps" && value) target.taps = std::atoi(argv[++i]);
        else if (a == "--seed" && value) target.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (!a.empty() && a[0] != '-' && in.empty()) in = a;
        else if (!a.empty() && a[0] != '-' && out.empty()) out = a;
        else {
            std::cerr << "usage: svgimport --name NAME [--taps T] [--seed N] [--source TEXT] [--licence TEXT] PICTURE.svg [OUT.json]\n";
            return 2;
        }
    }
    if (name.empty() || in.empty()) {
        std::cerr << "svgimport: --name and a picture are needed\n";
        return 2;
    }
    std::ifstream f(in, std::ios::binary);
    std::stringstream text;
    text << f.rdbuf();
    if (!f) {
        std::cerr << in << ": cannot be read\n";
        return 1;
    }
    svgimport::PictureRegions picture;
    svgimport::PuzzleDesigner::Design design;
    std::string error;
    if (!picture.build(text.str(), error) || !svgimport::PuzzleDesigner::design(picture, name, target, design, error)) {
        std::cerr << in << ": " << error << "\n";
        return 1;
    }
    if (!source.empty()) design.source["source"] = source;
    if (!licence.empty()) design.source["licence"] = licence;
    std::cerr << name << ": " << picture.regions().size() << " regions (" << picture.droppedSmall() << " too small dropped), "
              << picture.palette().size() << " colours, " << design.solution.taps.size() << " taps, "
              << design.solution.statesVisited << " states, dropper depth " << design.solution.maxDropperDepth << "\n";
    std::string json = design.source.dump(1) + "\n";
    if (out.empty()) {
        std::cout << json;
        return 0;
    }
    std::ofstream o(out, std::ios::binary);
    o << json;
    return o ? 0 : 1;
}
